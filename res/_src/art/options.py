"""Options overlay: panel, switches, buttons, slider knob and bar fill, and the
layout file gfx/gui/options/options.gui that places them.

The game fixes some geometry itself: the bar fill is drawn with its top-left
at (378, 218) for music and (378, 298) for sound, the knob centre runs from
x = 380 to 671 at y = 224 / 305, and the area x 620..660, y 360..415 swallows
clicks (no widget may sit there). Everything else is ours, and is laid out
here so that the pictures and the layout file always agree.
"""
import math

from palette import *

OUT = "gfx/gui/options/"

# panel picture: its top-left corner on screen, and its size
PX, PY, PW, PH = 172, 0, 680, 724
CARD = (192, 74, 640, 638)            # x, y, w, h of the cream card on screen
RIBBON_Y = (44, 112)                  # title ribbon, top and bottom
MUSIC_Y, SOUND_Y = 225, 305           # bar centre lines (fill 14 px high from 218 / 298)
BAR_X0, BAR_W, BAR_H = 378, 296, 14
GROOVE = (370, 682)                   # groove ends, x
ROWS = (394, 454, 514)                # full screen, widescreen, custom cursor
SWITCH_X = 726                        # switch centres (clear of the 620..660 help spot)
NAV_Y, NAV_L, NAV_R = 584, 384, 640
OK_Y = 656
MINUS_X, PLUS_X = 338, 716
FONT = "../../fonts/Bookman.ttf"
TXT = "../../../txt/options.txt"
LINES = {"title": 1, "music": 2, "sound": 3, "full": 4, "wide": 5, "cursor": 6, "on": 7,
         "off": 8, "ok": 9, "credits": 10, "gallery": 11, "restart": 12, "menu": 13}


# ------------------------------------------------------------------ icons

def icon_note(ctx, cx, cy, s=1.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.move_to(-6, 8)
    ctx.line_to(-6, -12)
    ctx.line_to(12, -16)
    ctx.line_to(12, 4)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.set_line_width(6)
    ctx.move_to(-6, -12)
    ctx.line_to(12, -16)
    ctx.stroke()
    ellipse(ctx, -11, 9, 7, 5.5, -0.4)
    ellipse(ctx, 7, 5, 7, 5.5, -0.4)
    fill_stroke(ctx, CORAL, 3)
    ctx.restore()


def icon_speaker(ctx, cx, cy, s=1.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.move_to(-14, -5)
    ctx.line_to(-7, -5)
    ctx.line_to(3, -13)
    ctx.line_to(3, 13)
    ctx.line_to(-7, 5)
    ctx.line_to(-14, 5)
    ctx.close_path()
    fill_stroke(ctx, SKY, 3)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(3)
    for r in (7, 13):
        ctx.new_sub_path()
        ctx.arc(4, 0, r, -0.8, 0.8)
        ctx.stroke()
    ctx.restore()


def icon_screen(ctx, cx, cy, wide=False):
    w = 34 if wide else 26
    rounded_rect(ctx, cx - w / 2, cy - 12, w, 20, 4)
    fill_stroke(ctx, SKY, 3)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.move_to(cx - w / 2 + 5, cy - 6)
    ctx.line_to(cx - w / 2 + 10, cy - 6)
    ctx.set_line_width(2.5)
    ctx.stroke()
    rounded_rect(ctx, cx - 8, cy + 11, 16, 5, 2)
    fill_stroke(ctx, FUR_DARK, 2.5)
    if not wide:
        # corner marks: the picture fills the whole screen
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.set_line_width(2.4)
        ctx.set_line_join(cairo.LINE_JOIN_MITER)
        for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            x, y = cx + sx * 7.5, cy - 2 + sy * 4.5
            ctx.move_to(x - sx * 4, y)
            ctx.line_to(x, y)
            ctx.line_to(x, y - sy * 3)
        ctx.stroke()
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)


def icon_pointer(ctx, cx, cy):
    from cursor import make_cursor
    img = make_cursor(scale=4).resize((30, 30), Image.LANCZOS)
    surf = cairo.ImageSurface.create_for_data(bytearray(_premul_bgra(img)), cairo.FORMAT_ARGB32,
                                              30, 30)
    ctx.set_source_surface(surf, cx - 12, cy - 13)
    ctx.paint()


def _premul_bgra(img):
    r, g, b, a = img.split()
    from PIL import ImageChops
    r = ImageChops.multiply(r, a)
    g = ImageChops.multiply(g, a)
    b = ImageChops.multiply(b, a)
    return Image.merge("RGBA", (b, g, r, a)).tobytes()


def icon_star(ctx, cx, cy):
    star(ctx, cx, cy, 14, fill=SUN, lw=3)


def icon_gallery(ctx, cx, cy):
    rounded_rect(ctx, cx - 14, cy - 12, 28, 24, 4)
    fill_stroke(ctx, CREAM, 3)
    heart(ctx, cx, cy + 1, 16, fill=CORAL, lw=2.5)


def icon_restart(ctx, cx, cy):
    # a round "go again" arrow, clockwise
    a0, a1, r = -0.9, 3.9, 10
    for col, lw in ((OUTLINE, 8.5), (WHITE, 4)):
        ctx.set_source_rgba(*col)
        ctx.set_line_width(lw)
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, a0, a1)
        ctx.stroke()
    ex, ey = cx + r * math.cos(a1), cy + r * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)          # clockwise tangent
    nx, ny = math.cos(a1), math.sin(a1)           # outward normal
    ctx.move_to(ex + tx * 8, ey + ty * 8)
    ctx.line_to(ex + nx * 7 - tx * 2, ey + ny * 7 - ty * 2)
    ctx.line_to(ex - nx * 7 - tx * 2, ey - ny * 7 - ty * 2)
    ctx.close_path()
    fill_stroke(ctx, WHITE, 2.5)


def icon_house(ctx, cx, cy):
    ctx.move_to(cx - 14, cy - 1)
    ctx.line_to(cx, cy - 14)
    ctx.line_to(cx + 14, cy - 1)
    ctx.line_to(cx + 10, cy - 1)
    ctx.line_to(cx + 10, cy + 13)
    ctx.line_to(cx - 10, cy + 13)
    ctx.line_to(cx - 10, cy - 1)
    ctx.close_path()
    fill_stroke(ctx, CREAM, 3)
    rounded_rect(ctx, cx - 4, cy + 3, 8, 10, 2)
    fill_stroke(ctx, CORAL, 2)


# ------------------------------------------------------------------ panel

def make_panel():
    surf, ctx = canvas(PW, PH)
    ctx.translate(-PX, -PY)
    cx0, cy0, cw, ch = CARD
    # shadow, card, stitching
    rounded_rect(ctx, cx0 + 8, cy0 + 12, cw, ch, 40)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.35))
    ctx.fill()
    rounded_rect(ctx, cx0, cy0, cw, ch, 40)
    card = ctx.copy_path()
    fill_stroke(ctx, vgrad(cy0, cy0 + ch, [(0, hexrgb("#FFF8E8")), (1, hexrgb("#FCE8C4"))]), 7)
    ctx.save()
    ctx.append_path(card)
    ctx.clip()
    for i, (x, y, a) in enumerate(((236, 150, -0.4), (790, 170, 0.5), (240, 606, 0.3),
                                   (792, 610, -0.3), (520, 360, 0.0), (300, 700, 0.6),
                                   (740, 700, -0.5))):
        paw_print(ctx, x, y, 34, fill=with_alpha(FUR, 0.22), outline=None, angle=a)
    ctx.restore()
    ctx.set_source_rgba(*with_alpha(FUR_DARK, 0.55))
    ctx.set_line_width(3)
    ctx.set_dash([9, 8])
    rounded_rect(ctx, cx0 + 12, cy0 + 12, cw - 24, ch - 24, 30)
    ctx.stroke()
    ctx.set_dash([])

    # volume box
    rounded_rect(ctx, 224, 150, 576, 190, 24)
    fill_stroke(ctx, vgrad(150, 340, [(0, hexrgb("#E6F5FD")), (1, hexrgb("#D2EDFB"))]), 4,
                with_alpha(OUTLINE, 0.85))
    icon_note(ctx, 392, 194)
    icon_speaker(ctx, 392, 274)
    for yc in (MUSIC_Y, SOUND_Y):
        x0, x1 = GROOVE
        rounded_rect(ctx, x0, yc - 11, x1 - x0, 22, 11)
        fill_stroke(ctx, vgrad(yc - 11, yc + 11, [(0, hexrgb("#C9A27C")), (1, hexrgb("#E9CFAF"))]),
                    3.5)
        ctx.set_source_rgba(0.3, 0.18, 0.1, 0.25)
        ctx.set_line_width(3)
        ctx.move_to(x0 + 10, yc - 7)
        ctx.line_to(x1 - 10, yc - 7)
        ctx.stroke()

    # toggle rows
    for i, yc in enumerate(ROWS):
        rounded_rect(ctx, 224, yc - 26, 576, 52, 20)
        col = hexrgb("#FFFFFF", 0.6) if i % 2 == 0 else hexrgb("#FFE9B0", 0.55)
        fill_stroke(ctx, col, 3, with_alpha(FUR_DARK, 0.45))
    icon_screen(ctx, 254, ROWS[0] + 1)
    icon_screen(ctx, 254, ROWS[1] + 1, wide=True)
    icon_pointer(ctx, 254, ROWS[2])
    # dotted divider with a heart, above the navigation buttons
    ctx.set_source_rgba(*with_alpha(FUR_DARK, 0.7))
    ctx.set_line_width(3)
    ctx.set_dash([2, 9])
    ctx.move_to(240, 546)
    ctx.line_to(490, 546)
    ctx.move_to(534, 546)
    ctx.line_to(784, 546)
    ctx.stroke()
    ctx.set_dash([])
    heart(ctx, 512, 546, 20, fill=PINK, lw=3)

    # title ribbon
    ry0, ry1 = RIBBON_Y
    rw = 300
    for side in (-1, 1):
        ex = 512 + side * (rw / 2 - 14)
        ctx.move_to(ex, ry0 + 14)
        ctx.line_to(ex + side * 66, ry0 + 14)
        ctx.line_to(ex + side * 46, (ry0 + ry1) / 2 + 8)
        ctx.line_to(ex + side * 66, ry1 + 6)
        ctx.line_to(ex, ry1 + 6)
        ctx.close_path()
        fill_stroke(ctx, CORAL_DEEP, 6)
        ctx.move_to(ex, ry1 + 6)
        ctx.line_to(ex - side * 14, ry1 - 2)
        ctx.line_to(ex, ry1 - 2)
        ctx.close_path()
        fill_stroke(ctx, hexrgb("#B84D44"), 4)
    ctx.move_to(512 - rw / 2, ry0)
    ctx.curve_to(462, ry0 - 8, 562, ry0 - 8, 512 + rw / 2, ry0)
    ctx.line_to(512 + rw / 2, ry1 - 2)
    ctx.curve_to(562, ry1 - 10, 462, ry1 - 10, 512 - rw / 2, ry1 - 2)
    ctx.close_path()
    fill_stroke(ctx, vgrad(ry0, ry1, [(0, hexrgb("#FFA596")), (1, CORAL)]), 6)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(2.5)
    ctx.set_dash([6, 6])
    ctx.move_to(512 - rw / 2 + 10, ry0 + 7)
    ctx.curve_to(472, ry0 - 1, 552, ry0 - 1, 512 + rw / 2 - 10, ry0 + 7)
    ctx.move_to(512 - rw / 2 + 10, ry1 - 9)
    ctx.curve_to(552, ry1 - 17, 472, ry1 - 17, 512 + rw / 2 - 10, ry1 - 9)
    ctx.stroke()
    ctx.set_dash([])

    # a puppy peeking over the top-right corner, a bone and hearts at the top-left
    ctx.save()
    ctx.translate(700, 2)
    ctx.scale(0.36, 0.36)
    ctx.translate(0, -20)
    puppy_head(ctx, GOLDEN_PUP, lw=11, eyes="open")
    ctx.restore()
    for px in (740, 800):
        ellipse(ctx, px, 80, 20, 13)
        fill_stroke(ctx, hexrgb("#F2C27B"), 5)
        ctx.set_source_rgba(*OUTLINE)
        ctx.set_line_width(3)
        for t in (-6, 6):
            ctx.move_to(px + t, 82)
            ctx.line_to(px + t, 92)
        ctx.stroke()
    bone(ctx, 262, 72, 80, 20, angle=-0.25, lw=5)
    heart(ctx, 216, 44, 30, fill=PINK, lw=4, angle=-0.3)
    heart(ctx, 312, 34, 20, fill=CORAL, lw=3.5, angle=0.3)
    return to_pil(surf)


# ------------------------------------------------------------------ widgets

def pill(ctx, x, y, w, h, top, bottom, lw=5):
    # a glossy candy pill with a darker lip underneath
    rounded_rect(ctx, x, y + 4, w, h - 4, (h - 4) / 2)
    fill_stroke(ctx, mix(bottom, OUTLINE, 0.35), lw)
    rounded_rect(ctx, x, y, w, h - 6, (h - 6) / 2)
    fill_stroke(ctx, vgrad(y, y + h - 6, [(0, top), (1, bottom)]), lw)
    ctx.save()
    rounded_rect(ctx, x + h * 0.25, y + 5, w - h * 0.5, (h - 6) * 0.34, (h - 6) * 0.17)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    ctx.restore()


def make_switch(on):
    w, h = 120, 54
    surf, ctx = canvas(w, h)
    if on:
        pill(ctx, 4, 4, w - 8, h - 6, hexrgb("#B6EC98"), GRASS_DARK)
        kx = w - 4 - 23
    else:
        pill(ctx, 4, 4, w - 8, h - 6, hexrgb("#FFC3B8"), CORAL_DEEP)
        kx = 4 + 23
    ky = 4 + (h - 12) / 2
    ctx.new_sub_path()
    ctx.arc(kx, ky + 1, 19, 0, 2 * math.pi)
    fill_stroke(ctx, vgrad(ky - 19, ky + 19, [(0, WHITE), (1, CREAM)]), 4.5)
    paw_print(ctx, kx, ky + 1, 20, fill=PINK if on else with_alpha(FUR, 0.9), lw=1.8)
    return to_pil(surf)


def make_round(sign):
    s = 48
    surf, ctx = canvas(s, s)
    ctx.new_sub_path()
    ctx.arc(24, 26, 20, 0, 2 * math.pi)
    fill_stroke(ctx, mix(hexrgb("#4FA3D6"), OUTLINE, 0.3), 4)
    ctx.new_sub_path()
    ctx.arc(24, 23, 20, 0, 2 * math.pi)
    fill_stroke(ctx, vgrad(3, 43, [(0, hexrgb("#A8DDF7")), (1, hexrgb("#4FA3D6"))]), 4)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ellipse(ctx, 20, 12, 10, 5, -0.3)
    ctx.fill()
    for col, lw in ((OUTLINE, 10), (WHITE, 5)):
        ctx.set_source_rgba(*col)
        ctx.set_line_width(lw)
        ctx.move_to(15, 23)
        ctx.line_to(33, 23)
        if sign == "+":
            ctx.move_to(24, 14)
            ctx.line_to(24, 32)
        ctx.stroke()
    return to_pil(surf)


def make_button(w, h, top, bottom, icon=None, icon_x=None):
    surf, ctx = canvas(w, h)
    pill(ctx, 3, 3, w - 6, h - 4, top, bottom)
    if icon:
        icon(ctx, icon_x, 3 + (h - 10) / 2)
    return to_pil(surf)


def make_knob():
    s = 44
    surf, ctx = canvas(s, s)
    ctx.new_sub_path()
    ctx.arc(23, 24, 18, 0, 2 * math.pi)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.35))
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(22, 22, 18, 0, 2 * math.pi)
    fill_stroke(ctx, rgrad(17, 16, 2, 22, [(0, WHITE), (1, CREAM)]), 4.5)
    paw_print(ctx, 22, 23, 21, fill=PINK, lw=1.8)
    return to_pil(surf)


def make_bar():
    surf, ctx = canvas(BAR_W, BAR_H)
    rounded_rect(ctx, 0, 0, BAR_W, BAR_H, BAR_H / 2)
    g = cairo.LinearGradient(0, 0, BAR_W, 0)
    g.add_color_stop_rgba(0, *PINK)
    g.add_color_stop_rgba(0.5, *SUN)
    g.add_color_stop_rgba(1, *GRASS)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    ctx.set_source(vgrad(0, BAR_H, [(0, (1, 1, 1, 0.55)), (0.45, (1, 1, 1, 0.1)),
                                    (1, (0.42, 0.26, 0.15, 0.25))]))
    ctx.paint()
    ctx.restore()
    return to_pil(surf)


# ------------------------------------------------------------------ layout

def ref(name):
    return "[%s|%d]" % (TXT, LINES[name])


def block(kind, name, entries):
    lines = ["%s %s {" % (kind, name)]
    for k, v in entries:
        lines.append('    %s = "%s"' % (k, v) if " " in str(v) or "[" in str(v) else
                     "    %s = %s" % (k, v))
    lines.append("}")
    return "\n".join(lines) + "\n"


BROWN = "107 66 38"
CREAM_RGB = "255 244 220"
WHITE_RGB = "255 255 255"


def layout():
    b = []
    b.append(block("FONT", "title", [("URL", FONT), ("SIZE", 46)]))
    b.append(block("FONT", "label", [("URL", FONT), ("SIZE", 28)]))
    b.append(block("FONT", "button", [("URL", FONT), ("SIZE", 26)]))
    b.append(block("FONT", "switch", [("URL", FONT), ("SIZE", 22)]))
    b.append(block("ANIM", "panel", [("GFX", "panel.png"), ("POSITION", "%d %d" % (PX, PY)),
                                      ("SCHEMAT", "[NORMAL 1000 LOOP] 0")]))
    # title, centred across the ribbon
    b.append(block("TEXT", "title", [("POSITION", "362 %d 300" % (RIBBON_Y[0] + 8)),
                                      ("ALIGN", "CENTER"), ("FONT", "title"),
                                      ("RGB", CREAM_RGB), ("SHADOW", BROWN),
                                      ("TXT", ref("title"))]))
    for name, key, y in (("musicLabel", "music", 194), ("soundLabel", "sound", 274)):
        b.append(block("TEXT", name, [("POSITION", "420 %d" % (y - 17)), ("FONT", "label"),
                                       ("RGB", BROWN), ("SHADOW", WHITE_RGB), ("TXT", ref(key))]))
    for name, key, y in (("fullLabel", "full", ROWS[0]), ("wideLabel", "wide", ROWS[1]),
                         ("cursorLabel", "cursor", ROWS[2])):
        b.append(block("TEXT", name, [("POSITION", "284 %d" % (y - 17)), ("FONT", "label"),
                                       ("RGB", BROWN), ("SHADOW", WHITE_RGB), ("TXT", ref(key))]))

    def simple(name, gfx, x, y):
        b.append(block("BUTTON", name, [("TYP", "SIMPLE_BUTTON"), ("GFX", gfx),
                                         ("POSITION", "%d %d" % (x, y))]))

    def labelled(name, gfx, x, y, key, font, rgb, outline, add="0 0"):
        b.append(block("BUTTON", name, [("TYP", "TEXT_SPEC_BUTTON2"), ("GFX", gfx),
                                         ("POSITION", "%d %d" % (x, y)), ("FONT", font),
                                         ("TXT", ref(key)), ("RGB", rgb), ("OUTLINE", outline),
                                         ("ADDDIM", add)]))

    simple("minus1", "minus.png", MINUS_X, MUSIC_Y)
    simple("plus1", "plus.png", PLUS_X, MUSIC_Y)
    simple("minus2", "minus.png", MINUS_X, SOUND_Y)
    simple("plus2", "plus.png", PLUS_X, SOUND_Y)
    for (on, off), y in ((("on", "off"), ROWS[0]), (("onW", "offW"), ROWS[1]),
                         (("onC", "offC"), ROWS[2])):
        labelled(on, "switch_on.png", SWITCH_X, y - 1, "on", "switch", WHITE_RGB, BROWN, "-17 -3")
        labelled(off, "switch_off.png", SWITCH_X, y - 1, "off", "switch", WHITE_RGB, BROWN, "17 -3")
    labelled("restart", "btn_restart.png", NAV_L, NAV_Y, "restart", "button", BROWN, CREAM_RGB,
             "16 -3")
    labelled("credits", "btn_credits.png", NAV_L, NAV_Y, "credits", "button", BROWN, CREAM_RGB,
             "16 -3")
    labelled("mainMenu", "btn_menu.png", NAV_R, NAV_Y, "menu", "button", BROWN, CREAM_RGB,
             "16 -3")
    labelled("gallery", "btn_gallery.png", NAV_R, NAV_Y, "gallery", "button", BROWN, CREAM_RGB,
             "16 -3")
    b.append(block("BUTTON", "ok", [("TYP", "TEXT_SPEC_BUTTON2"), ("GFX", "btn_ok.png"),
                                     ("POSITION", "512 %d" % OK_Y), ("FONT", "title"),
                                     ("TXT", ref("ok")), ("RGB", WHITE_RGB), ("OUTLINE", BROWN),
                                     ("ADDDIM", "0 -4")]))
    return "\n".join(b)


if __name__ == "__main__":
    save_png(make_panel(), OUT + "panel.png")
    save_png(make_switch(True), OUT + "switch_on.png")
    save_png(make_switch(False), OUT + "switch_off.png")
    save_png(make_round("+"), OUT + "plus.png")
    save_png(make_round("-"), OUT + "minus.png")
    yellow = (hexrgb("#FFE99A"), SUN_DEEP)
    save_png(make_button(232, 64, *yellow, icon=icon_star, icon_x=36), OUT + "btn_credits.png")
    save_png(make_button(232, 64, *yellow, icon=icon_gallery, icon_x=36), OUT + "btn_gallery.png")
    save_png(make_button(232, 64, hexrgb("#FFC3B8"), CORAL_DEEP, icon=icon_restart, icon_x=36),
             OUT + "btn_restart.png")
    save_png(make_button(232, 64, hexrgb("#A8DDF7"), hexrgb("#4FA3D6"), icon=icon_house,
                         icon_x=36), OUT + "btn_menu.png")
    save_png(make_button(180, 70, hexrgb("#B6EC98"), GRASS_DARK), OUT + "btn_ok.png")
    save_png(make_knob(), OUT + "suwak.png")
    save_png(make_bar(), OUT + "pasek.png")
    with open(res_path(OUT + "options.gui"), "w", encoding="latin-1", newline="\n") as f:
        f.write(layout())
