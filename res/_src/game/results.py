#!/usr/bin/env python3
"""The level-won and level-lost screens, the credits background and the dog
detail pop-up: their panels, icons and layout files.

    /usr/bin/python3 res/_src/game/results.py

Places fixed by the game (the panels are drawn to fit them):
- won: panel centred on (512, 400), spinning in; title centred on x 512 from
  y 180; summary labels end at x 540 and values start at x 564, lines between
  y 218 and 390; the pieces line at y 470 and its note at y 505;
- lost: panel centred on (512, 370); the message wraps in the box x 360..665
  from y 80, in gold letters of 36 px;
- credits: background at (0, 0), the lines centred on x 640 in gold;
- dog detail: panel centred on (512, 384), the dog's name centred on x 512
  from y 90 in gold, the dressed-up dog centred on (512, 324).
"""
import math

from common import *  # noqa: F401,F403
from hud import tile_icon, piece_icon, piece_path

WIN = "gfx/gui/winScreen/"
LOSE = "gfx/gui/loseScreen/"
CRED = "gfx/gui/credits/"
DOG = "gfx/gui/showDog/"
OPTIONS_TXT = "../../../txt/options.txt"

# won screen panel: size and centre
WIN_W, WIN_H, WIN_C = 540, 660, (512, 400)
WIN_OK = (512, 604)
# lost screen panel
LOSE_W, LOSE_H, LOSE_C = 460, 600, (512, 370)
LOSE_BTN_Y = 604
LOSE_BTN_X = (410, 614)
# dog detail panel
DOG_W, DOG_H, DOG_C = 520, 640, (512, 384)
DOG_OK = (512, 566)
DOG_CARD_BOTTOM = 626   # the card ends just under the OK button


def on_panel(c, size, x, y):
    """Screen point -> point on a centred panel picture."""
    return x - (c[0] - size[0] / 2), y - (c[1] - size[1] / 2)


# ---------------------------------------------------------------- won

def make_win_panel():
    w, h = WIN_W, WIN_H
    surf, ctx = canvas(w, h)
    P = lambda x, y: on_panel(WIN_C, (w, h), x, y)  # noqa: E731
    x0, y0 = 14, 70                   # the card's top edge is at y 140 on screen
    card(ctx, x0, y0, w - 28, 520, r=44)
    # the dark board for the title and the summary lines: its stitching
    # (7 px in) runs below the last line's letters (y 390, 26 px high)
    bx, by = P(272, 160)
    choc_board(ctx, bx, by, 480, 280, r=26)
    # the pieces box, a little apart
    px, py = P(300, 452)
    rounded_rect(ctx, px, py, 424, 86, 22)
    fill_stroke(ctx, vgrad(py, py + 86, [(0, hexrgb("#2F6F6A")), (1, hexrgb("#1F4E4A"))]), 5)
    stitch_rr(ctx, px + 7, py + 7, 410, 72, 16, col=(1, 1, 1, 0.3), lw=2, dash=(6, 6))
    for (sx, sy) in ((px + 26, py + 22), (px + 400, py + 64)):
        sparkle(ctx, sx, sy, 6, (1, 1, 1, 0.5))
    # rosette at the top with a peeking puppy and stars
    peeking_pup(ctx, w / 2, y0 + 4, 150, coat=TAN_PUP)
    for side in (-1, 1):
        star(ctx, w / 2 + side * 120, y0 + 2, 20, fill=SUN, lw=3.5, angle=side * 0.2)
        star(ctx, w / 2 + side * 170, y0 + 22, 12, fill=SUN, lw=2.5, angle=-side * 0.3)
    # bottom corners: a bone and a ball
    bone(ctx, x0 + 62, y0 + 478, 70, 18, angle=-0.3, lw=4)
    ball(ctx, w - x0 - 54, y0 + 472, 20, lw=3.5)
    return to_pil(surf)


def make_win_back():
    """podkladka.png: loaded by the won screen but never drawn."""
    surf, ctx = canvas(64, 64)
    rounded_rect(ctx, 4, 4, 56, 56, 14)
    fill_stroke(ctx, CHOC, 3)
    return to_pil(surf)


def make_puzel():
    """The pieces icon, light so the game's yellow tint shows as yellow."""
    s = 40
    surf, ctx = canvas(s, s)
    piece_icon(ctx, s / 2, s / 2 + 1, 34, WHITE, hexrgb("#E6E6E6"), lw=3)
    return to_pil(surf)


def make_tiles():
    s = 30
    surf, ctx = canvas(s, s)
    tile_icon(ctx, s / 2, s / 2, 24, fill=vgrad(3, 27, [(0, WHITE), (1, hexrgb("#E4E4E4"))]), lw=2.4)
    return to_pil(surf)


def ok_layout(name, pos):
    """A layout with one green OK button (the word from the options texts)."""
    return "\n".join([
        font_block("button", 32),
        labelled(name, "btn_ok.png", pos[0], pos[1], "[%s|9]" % OPTIONS_TXT, "button", add="16 -3"),
    ])


# ---------------------------------------------------------------- lost

def make_lose_panel():
    w, h = LOSE_W, LOSE_H
    surf, ctx = canvas(w, h)
    P = lambda x, y: on_panel(LOSE_C, (w, h), x, y)  # noqa: E731
    x0, y0 = 12, 10
    card(ctx, x0, y0, w - 24, h - 26, r=40, top=hexrgb("#E6F5FD"), bottom=hexrgb("#CDE8F8"))
    # the message board: x 360..665 from y 80, room for three lines
    bx, by = P(340, 66)
    choc_board(ctx, bx, by, 344, 150, r=24)
    # a puppy beside a ringing alarm clock, on a little lawn
    gx, gy = w / 2, P(0, 500)[1]
    ctx.save()
    ellipse(ctx, gx, gy, 170, 30)
    fill_stroke(ctx, vgrad(gy - 30, gy + 30, [(0, GRASS), (1, GRASS_DARK)]), 4)
    for tx in (-130, -70, 60, 120):
        grass_tuft(ctx, gx + tx, gy - 8, 14)
    ctx.restore()
    puppy(ctx, gx - 170, gy - 220, 220, coat=SPOTTY_PUP, lw=9, eyes="open", tongue=False,
          tail_up=False)
    clock_icon(ctx, gx + 90, gy - 58, 62)
    # dashes of "ring ring" around the clock
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(4)
    for a in (-2.4, -2.0, -0.9, -0.5):
        cx, cy = gx + 90, gy - 70
        ctx.move_to(cx + 72 * math.cos(a), cy + 72 * math.sin(a))
        ctx.line_to(cx + 86 * math.cos(a), cy + 86 * math.sin(a))
    ctx.stroke()
    for (sx, sy) in ((44, 300), (w - 44, 280)):
        heart(ctx, sx, sy, 24, fill=PINK, lw=3)
    return to_pil(surf)


def clock_icon(ctx, cx, cy, r):
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx + side * r * 0.62, cy - r * 0.78)
        ctx.rotate(side * 0.5)
        ctx.new_sub_path()
        ctx.arc(0, 0, r * 0.3, math.pi, 2 * math.pi)
        ctx.close_path()
        fill_stroke(ctx, SUN, 4)
        ctx.restore()
        ctx.move_to(cx + side * r * 0.5, cy + r * 0.75)
        ctx.line_to(cx + side * r * 0.7, cy + r * 1.05)
        ctx.set_source_rgba(*OUTLINE)
        ctx.set_line_width(6)
        ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill_stroke(ctx, vgrad(cy - r, cy + r, [(0, hexrgb("#FF9C8E")), (1, CORAL_DEEP)]), 5)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.8, 0, 2 * math.pi)
    fill_stroke(ctx, rgrad(cx - 10, cy - 10, 2, r, [(0, WHITE), (1, CREAM)]), 4)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(5)
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.55)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.4, cy)
    ctx.stroke()
    for k in range(12):
        a = k * math.pi / 6
        ctx.new_sub_path()
        ctx.arc(cx + r * 0.66 * math.cos(a), cy + r * 0.66 * math.sin(a), 2.2, 0, 2 * math.pi)
    ctx.fill()


def lose_layout():
    t = "../../../txt/loseScreen.txt"
    return "\n".join([
        font_block("button", 26),
        labelled("RESTART", "btn_restart.png", LOSE_BTN_X[0], LOSE_BTN_Y, "[%s|2]" % t, "button",
                 add="18 -3"),
        labelled("MAINMENU", "btn_menu.png", LOSE_BTN_X[1], LOSE_BTN_Y, "[%s|3]" % t, "button",
                 add="18 -3"),
    ])


# ---------------------------------------------------------------- credits

def make_credits_back():
    """A starry evening: the names roll up the dark sky on the right, a
    puppy sleeps in its kennel at the left."""
    W, H = 1024, 768
    surf, ctx = canvas(W, H)
    ctx.set_source(vgrad(0, H, [(0, hexrgb("#1B2150")), (0.6, hexrgb("#33306E")),
                                (1, hexrgb("#5A3F7C"))]))
    ctx.paint()
    import random
    rnd = random.Random(7)
    for _ in range(160):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.8)
        r = rnd.choice((0.8, 1.0, 1.3, 1.8))
        ctx.new_sub_path()
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 0.9, rnd.uniform(0.35, 0.9))
        ctx.fill()
    for (x, y, r) in ((120, 90, 9), (330, 160, 6), (900, 60, 8), (960, 300, 6), (420, 60, 5)):
        sparkle(ctx, x, y, r * 1.6, (1, 0.97, 0.75, 0.95))
    # a smiling moon at the top left
    ctx.new_sub_path()
    ctx.arc(190, 170, 64, 0, 2 * math.pi)
    ctx.set_source(rgrad(190, 170, 60, 140, [(0, (1, 0.95, 0.7, 0.25)), (1, (1, 0.95, 0.7, 0))]))
    ctx.arc(190, 170, 140, 0, 2 * math.pi)
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(190, 170, 60, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(215, 150, 52, 0, 2 * math.pi)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source_rgba(1, 0.93, 0.6, 1)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # rolling hills with the kennel and the sleeping puppy
    hill(ctx, W, H, [(0, 600), (220, 560), (520, 640), (820, 610), (1024, 640)],
         hexrgb("#2F5A48"), lw=4, outline=hexrgb("#1B2E28"))
    hill(ctx, W, H, [(0, 660), (300, 640), (640, 700), (1024, 690)], hexrgb("#3D6E50"), lw=4,
         outline=hexrgb("#1B2E28"))
    kennel(ctx, 190, 560, 240)
    return to_pil(surf)


def kennel(ctx, cx, base, w):
    """A red kennel with a puppy asleep in its doorway."""
    h = w * 0.8
    x0 = cx - w / 2
    body = [(x0 + w * 0.08, base), (x0 + w * 0.08, base - h * 0.55), (cx, base - h),
            (x0 + w * 0.92, base - h * 0.55), (x0 + w * 0.92, base)]
    ctx.move_to(*body[0])
    for p in body[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    fill_stroke(ctx, vgrad(base - h, base, [(0, hexrgb("#D9645A")), (1, hexrgb("#9E3E37"))]), 6,
                OUTLINE_DARK)
    # roof
    for side in (-1, 1):
        ctx.move_to(cx, base - h - 12)
        ctx.line_to(cx + side * w * 0.56, base - h * 0.5)
        ctx.set_source_rgba(*OUTLINE_DARK)
        ctx.set_line_width(26)
        ctx.stroke()
        ctx.move_to(cx, base - h - 12)
        ctx.line_to(cx + side * w * 0.56, base - h * 0.5)
        ctx.set_source_rgba(*hexrgb("#6B4A8E"))
        ctx.set_line_width(18)
        ctx.stroke()
    # doorway with the sleeping puppy
    dw, dh = w * 0.44, h * 0.5
    ctx.move_to(cx - dw / 2, base)
    ctx.line_to(cx - dw / 2, base - dh + dw / 2)
    ctx.arc(cx, base - dh + dw / 2, dw / 2, math.pi, 2 * math.pi)
    ctx.line_to(cx + dw / 2, base)
    ctx.close_path()
    fill_stroke(ctx, hexrgb("#2A1A12"), 5, OUTLINE_DARK)
    ctx.save()
    ctx.translate(cx - 60, base - 98)
    ctx.scale(0.3, 0.3)
    puppy_head(ctx, TAN_PUP, lw=12, eyes="happy", tongue=False)
    ctx.restore()
    for px in (cx - 30, cx + 30):
        ellipse(ctx, px, base - 8, 20, 11)
        fill_stroke(ctx, FUR, 4)
    # sign over the door and the Zzz
    rounded_rect(ctx, cx - 40, base - h * 0.68, 80, 24, 6)
    fill_stroke(ctx, WOOD_LIGHT, 3, OUTLINE_DARK)
    heart(ctx, cx, base - h * 0.68 + 12, 16, fill=PINK, lw=2)
    ctx.select_font_face(FONT_ROUND, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    for k, (dx, dy, sz) in enumerate(((70, -120, 26), (96, -150, 32), (128, -186, 40))):
        ctx.set_font_size(sz)
        ctx.move_to(cx + dx, base + dy)
        ctx.text_path("z")
        fill_stroke(ctx, (1, 1, 1, 0.85), 2, with_alpha(OUTLINE_DARK, 0.6))


# ---------------------------------------------------------------- dog detail

def make_dog_panel():
    w, h = DOG_W, DOG_H
    surf, ctx = canvas(w, h)
    P = lambda x, y: on_panel(DOG_C, (w, h), x, y)  # noqa: E731
    card(ctx, 10, 10, w - 20, P(0, DOG_CARD_BOTTOM)[1] - 10, r=40)
    # the name plate: the name is written from y 90, centred on x 512
    nx, ny = P(302, 78)
    choc_board(ctx, nx, ny, 420, 60, r=20, paws=False)
    for side in (-1, 1):
        paw_print(ctx, w / 2 + side * 186, ny + 30, 26, fill=PINK, lw=2, angle=side * 0.3)
    # the portrait: a picture frame around (512, 324)
    fx, fy = P(302, 150)
    fw, fh = 420, 350
    rounded_rect(ctx, fx - 10, fy - 10, fw + 20, fh + 20, 26)
    fill_stroke(ctx, vgrad(fy, fy + fh, [(0, WOOD_LIGHT), (1, WOOD_DEEP)]), 5)
    rounded_rect(ctx, fx + 6, fy + 6, fw - 12, fh - 12, 18)
    fill_stroke(ctx, vgrad(fy, fy + fh, [(0, hexrgb("#DDF1FC")), (1, hexrgb("#FFF4DC"))]), 4)
    ctx.save()
    rounded_rect(ctx, fx + 6, fy + 6, fw - 12, fh - 12, 18)
    ctx.clip()
    ctx.set_source(rgrad(w / 2, fy + fh * 0.45, 10, fw * 0.6,
                         [(0, (1, 1, 1, 0.7)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    hill(ctx, w, fy + fh, [(fx, fy + fh - 50), (w / 2, fy + fh - 70), (fx + fw, fy + fh - 46)],
         with_alpha(GRASS, 0.8), lw=0, outline=None)
    ctx.restore()
    for (sx, sy, r) in ((fx + 4, fy + 2, 16), (fx + fw - 4, fy + fh - 2, 14)):
        star(ctx, sx, sy, r, fill=SUN, lw=3)
    heart(ctx, fx + fw - 2, fy + 4, 34, fill=CORAL, lw=3.5, angle=0.3)
    # a bone and a paw either side of the OK button
    ok_y = P(0, DOG_OK[1])[1]
    bone(ctx, fx + 30, ok_y, 60, 16, angle=-0.25, lw=4)
    paw_print(ctx, fx + fw - 30, ok_y, 30, fill=PINK, lw=2.5, angle=0.25)
    return to_pil(surf)


def main():
    from options import icon_restart, icon_house
    ok = pill_button(190, 66, PILL_GREEN, lambda c, x, y: icon_check(c, x, y, 0.9), 34)
    save_png(make_win_panel(), WIN + "panel.png")
    save_png(make_win_back(), WIN + "podkladka.png")
    save_png(make_puzel(), WIN + "puzel.png")
    save_png(make_tiles(), WIN + "tiles.png")
    save_png(ok, WIN + "btn_ok.png")
    write_text(WIN + "winScreen.gui", ok_layout("OK", WIN_OK))
    save_png(make_lose_panel(), LOSE + "panel.png")
    save_png(pill_button(196, 60, PILL_RED, icon_restart, 32), LOSE + "btn_restart.png")
    save_png(pill_button(196, 60, PILL_BLUE, icon_house, 32), LOSE + "btn_menu.png")
    write_text(LOSE + "loseScreen.gui", lose_layout())
    save_jpg(make_credits_back(), CRED + "back.jpg")
    save_png(make_dog_panel(), DOG + "panel.png")
    save_png(ok, DOG + "btn_ok.png")
    write_text(DOG + "showDog.gui", ok_layout("ok", DOG_OK))


if __name__ == "__main__":
    main()
