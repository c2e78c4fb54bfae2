"""Front-end dialogs: the yes/no and information pop-ups, the name entry, the
quest-continue dialog, the mode selection and the profile manager, with
their layout files.

Fixed by the game: the pop-up panels are centred on (512, 384) and the
message's top is 354 - height/2; the name is drawn centred on x = 512 at
y = 325 in the 28-pixel face; the mode-selection panel is centred on
(512, 384) and spins in; the profile manager's panel has its top-left at
(290, 140), its rows are centred on x = 490 from y = 191, 24 pixels apart,
11 rows, in gold letters (so the list sits on a dark board).
"""
import math

from palette import *
from mainmenu import make_button
from options import block, pill

FONT = "../../fonts/Bookman.ttf"


def card(ctx, x, y, w, h, r=34, top=hexrgb("#FFF8E8"), bottom=hexrgb("#FCE8C4"), stitch=True):
    rounded_rect(ctx, x + 6, y + 10, w, h, r)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.3))
    ctx.fill()
    rounded_rect(ctx, x, y, w, h, r)
    fill_stroke(ctx, vgrad(y, y + h, [(0, top), (1, bottom)]), 6)
    if stitch:
        ctx.set_source_rgba(*with_alpha(FUR_DARK, 0.5))
        ctx.set_line_width(2.5)
        ctx.set_dash([8, 7])
        rounded_rect(ctx, x + 12, y + 12, w - 24, h - 24, r - 10)
        ctx.stroke()
        ctx.set_dash([])


def corner_paws(ctx, x, y, w, h):
    ctx.save()
    rounded_rect(ctx, x, y, w, h, 34)
    ctx.clip()
    for (px, py, a) in ((x + 40, y + 44, -0.4), (x + w - 44, y + h - 46, 0.5), (x + w - 60, y + 50, 0.3),
                        (x + 50, y + h - 50, -0.2)):
        paw_print(ctx, px, py, 30, fill=with_alpha(FUR, 0.25), outline=None, angle=a)
    ctx.restore()


def icon_check(ctx, cx, cy):
    for col, lw in ((OUTLINE, 11), (WHITE, 6)):
        ctx.set_source_rgba(*col)
        ctx.set_line_width(lw)
        ctx.move_to(cx - 11, cy)
        ctx.line_to(cx - 3, cy + 9)
        ctx.line_to(cx + 12, cy - 9)
        ctx.stroke()


def icon_cross(ctx, cx, cy):
    for col, lw in ((OUTLINE, 11), (WHITE, 6)):
        ctx.set_source_rgba(*col)
        ctx.set_line_width(lw)
        ctx.move_to(cx - 9, cy - 9)
        ctx.line_to(cx + 9, cy + 9)
        ctx.move_to(cx + 9, cy - 9)
        ctx.line_to(cx - 9, cy + 9)
        ctx.stroke()


def icon_button(w, h, top, bottom, icon, icon_x=30):
    surf, ctx = canvas(w, h)
    pill(ctx, 3, 3, w - 6, h - 4, top, bottom)
    icon(ctx, icon_x, 3 + (h - 10) / 2)
    return to_pil(surf)


GREEN = (hexrgb("#B6EC98"), GRASS_DARK)
RED = (hexrgb("#FFC3B8"), CORAL_DEEP)
BLUE = (hexrgb("#A8DDF7"), hexrgb("#4FA3D6"))
YELLOW = (hexrgb("#FFE99A"), SUN_DEEP)
BROWN = "107 66 38"
WHITE_RGB = "255 255 255"


def labelled(name, gfx, x, y, txt, font="button", rgb=WHITE_RGB, outline=BROWN, add="14 -3", visible=None):
    e = [("TYP", "TEXT_SPEC_BUTTON2"), ("GFX", gfx), ("POSITION", "%d %d" % (x, y)), ("FONT", font),
         ("TXT", txt), ("RGB", rgb), ("OUTLINE", outline), ("ADDDIM", add)]
    return block("BUTTON", name, e)


def text(name, x, y, w, txt, font, rgb=BROWN, shadow=WHITE_RGB, align="CENTER"):
    return block("TEXT", name, [("POSITION", "%d %d %d" % (x, y, w)), ("ALIGN", align), ("FONT", font),
                                ("RGB", rgb), ("SHADOW", shadow), ("TXT", txt)])


def fonts(*pairs):
    return [block("FONT", n, [("URL", FONT), ("SIZE", s)]) for n, s in pairs]


def write(rel, blocks):
    with open(res_path(rel), "w", encoding="latin-1", newline="\n") as f:
        f.write("\n".join(blocks))


# ------------------------------------------------------------------ pop-up

POP_W, POP_H = 560, 330


def make_popup_panel(info):
    surf, ctx = canvas(POP_W + 40, POP_H + 60)
    ox, oy = 20, 30
    card(ctx, ox, oy, POP_W, POP_H)
    corner_paws(ctx, ox, oy, POP_W, POP_H)
    if info:
        # a puppy sits where the no button would be
        puppy(ctx, ox + POP_W - 150, oy + POP_H - 150, 150, coat=SPOTTY_PUP, lw=10)
        star(ctx, ox + 40, oy + 6, 22, lw=3.5)
    else:
        # a puppy peeks over the top, wondering
        ctx.save()
        ctx.rectangle(0, 0, POP_W + 40, oy + 8)
        ctx.clip()
        ctx.translate(ox + POP_W / 2 - 70, oy - 62)
        ctx.scale(0.35, 0.35)
        puppy_head(ctx, GOLDEN_PUP, lw=11)
        ctx.restore()
        for px in (ox + POP_W / 2 - 40, ox + POP_W / 2 + 40):
            ellipse(ctx, px, oy + 4, 22, 13)
            fill_stroke(ctx, hexrgb("#F2C27B"), 5)
    return to_pil(surf)


def popup_layout():
    t = "../../../txt/popup.txt"
    return fonts(("msg", 28), ("button", 28)) + [
        text("t1", 292, 340, 440, " ", "msg"),
        labelled("yes", "btn_yes.png", 422, 492, "[%s|5]" % t, add="16 -3"),
        labelled("no", "btn_no.png", 602, 492, "[%s|6]" % t, add="16 -3"),
    ]


# -------------------------------------------------------------- name entry

ENT_X, ENT_Y, ENT_W, ENT_H = 262, 196, 500, 290


def make_enter_panel():
    surf, ctx = canvas(ENT_W + 20, ENT_H + 30)
    card(ctx, 4, 4, ENT_W, ENT_H, top=hexrgb("#E6F5FD"), bottom=hexrgb("#D2EDFB"))
    corner_paws(ctx, 4, 4, ENT_W, ENT_H)
    # the name field: the name is written centred on x 512, from y 325, in
    # letters 28 pixels high (up to 15 of them), descenders included
    fx, fy = 512 - 150 - ENT_X + 4, 316 - ENT_Y + 4
    rounded_rect(ctx, fx, fy, 300, 50, 16)
    fill_stroke(ctx, hexrgb("#6B4226"), 4, OUTLINE_DARK)
    ctx.set_source_rgba(1, 1, 1, 0.12)
    rounded_rect(ctx, fx + 8, fy + 5, 284, 12, 6)
    ctx.fill()
    # a puppy holding the pencil, at the left: below the name field, left of
    # the Cancel button (x 410 on screen) and inside the stitched border
    px, py, ps = 26, ENT_H - 108, 96
    puppy(ctx, px, py, ps, coat=TAN_PUP, lw=10)
    ctx.save()
    ctx.translate(px + ps * 0.8, py + ps * 0.5)
    ctx.scale(ps / 130, ps / 130)
    ctx.rotate(-0.9)
    rounded_rect(ctx, -6, -40, 12, 60, 3)
    fill_stroke(ctx, SUN, 3)
    ctx.move_to(-6, 20)
    ctx.line_to(6, 20)
    ctx.line_to(0, 32)
    ctx.close_path()
    fill_stroke(ctx, FUR_LIGHT, 3)
    ctx.restore()
    return to_pil(surf)


def enter_layout():
    t = "../../../txt/popup.txt"
    return fonts(("prompt", 30), ("button", 28)) + [
        block("ANIM", "panel", [("GFX", "panel.png"), ("POSITION", "%d %d" % (ENT_X - 4, ENT_Y - 4)),
                                ("SCHEMAT", "[NORMAL 1000 LOOP] 0")]),
        text("text", 312, 236, 400, " ", "prompt"),
        labelled("ok", "btn_ok.png", 656, 424, "[%s|7]" % t, add="16 -3"),
        labelled("cancel", "btn_cancel.png", 488, 424, "[%s|12]" % t, add="16 -3"),
    ]


# ---------------------------------------------------------- quest continue

RES_X, RES_Y, RES_W, RES_H = 242, 160, 540, 420


def make_resume_panel():
    surf, ctx = canvas(RES_W + 20, RES_H + 30)
    card(ctx, 4, 4, RES_W, RES_H)
    corner_paws(ctx, 4, 4, RES_W, RES_H)
    # a map with a dotted trail and a paw at its end
    ctx.set_source_rgba(*with_alpha(FUR_DARK, 0.7))
    ctx.set_line_width(4)
    ctx.set_dash([3, 10])
    ctx.move_to(60, 370)
    ctx.curve_to(120, 300, 200, 400, 260, 330)
    ctx.stroke()
    ctx.set_dash([])
    paw_print(ctx, 276, 318, 30, fill=CORAL, lw=2.5)
    # right of the buttons' ends (x 642 on screen) and inside the stitched border
    puppy(ctx, RES_W - 128, RES_H - 124, 112, coat=GOLDEN_PUP, lw=10)
    return to_pil(surf)


def resume_layout():
    t = "../../../txt/resume.txt"
    return fonts(("title", 44), ("sub", 26), ("button", 28)) + [
        block("ANIM", "panel", [("GFX", "panel.png"), ("POSITION", "%d %d" % (RES_X - 4, RES_Y - 4)),
                                ("SCHEMAT", "[NORMAL 1000 LOOP] 0")]),
        text("title", 292, 190, 440, "[%s|1]" % t, "title", rgb="232 103 90"),
        text("sub", 292, 250, 440, "[%s|6]" % t, "sub"),
        labelled("resume", "btn_resume.png", 512, 330, "[%s|2]" % t, add="16 -3"),
        labelled("new", "btn_new.png", 512, 408, "[%s|3]" % t, add="16 -3"),
        labelled("exit", "btn_back.png", 512, 486, "[%s|5]" % t, add="16 -3"),
    ]


def icon_play(ctx, cx, cy):
    ctx.move_to(cx - 9, cy - 12)
    ctx.line_to(cx + 13, cy)
    ctx.line_to(cx - 9, cy + 12)
    ctx.close_path()
    fill_stroke(ctx, WHITE, 4)


def icon_star(ctx, cx, cy):
    star(ctx, cx, cy, 15, lw=3)


def icon_back(ctx, cx, cy):
    for col, lw in ((OUTLINE, 11), (WHITE, 6)):
        ctx.set_source_rgba(*col)
        ctx.set_line_width(lw)
        ctx.move_to(cx + 10, cy)
        ctx.line_to(cx - 10, cy)
        ctx.move_to(cx - 2, cy - 9)
        ctx.line_to(cx - 11, cy)
        ctx.line_to(cx - 2, cy + 9)
        ctx.stroke()


# ------------------------------------------------------------ mode selection

MODE_W, MODE_H = 620, 420
MODE_BACK_Y = 588   # straddles the panel's bottom edge (y 583), above the menu's buttons


def clock(ctx, cx, cy, r):
    for dx in (-0.7, 0.7):
        ctx.new_sub_path()
        ctx.arc(cx + dx * r, cy - r * 0.85, r * 0.3, 0, 2 * math.pi)
        fill_stroke(ctx, CORAL, 4)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill_stroke(ctx, WHITE, 5)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(5)
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.62)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.45, cy + r * 0.1)
    ctx.stroke()
    for i in range(12):
        a = i * math.pi / 6
        ctx.new_sub_path()
        ctx.arc(cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8, 2.5, 0, 2 * math.pi)
        ctx.fill()


def make_mode_panel():
    surf, ctx = canvas(MODE_W + 20, MODE_H + 30)
    card(ctx, 4, 4, MODE_W, MODE_H, top=hexrgb("#FFF8E8"), bottom=hexrgb("#FFE9B0"))
    corner_paws(ctx, 4, 4, MODE_W, MODE_H)
    # left: a racing puppy and a clock; right: a puppy napping on a cushion
    for x0, col in ((30, hexrgb("#FFE0D8")), (MODE_W / 2 + 14, hexrgb("#E2F6D8"))):
        rounded_rect(ctx, x0, 66, MODE_W / 2 - 44, 224, 24)
        fill_stroke(ctx, col, 4, with_alpha(FUR_DARK, 0.6))
    clock(ctx, 100, 136, 40)
    puppy(ctx, 140, 118, 150, coat=TAN_PUP, lw=10)
    ellipse(ctx, MODE_W * 0.75 + 8, 262, 100, 24)
    fill_stroke(ctx, LILAC, 5)
    puppy(ctx, MODE_W * 0.75 - 67, 118, 150, coat=SPOTTY_PUP, lw=10, eyes="happy")
    for i, (x, y) in enumerate(((MODE_W * 0.75 + 74, 120), (MODE_W * 0.75 + 94, 96))):
        ctx.select_font_face(FONT_ROUND, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(22 - i * 4)
        ctx.move_to(x, y)
        ctx.text_path("z")
        fill_stroke(ctx, SKY, 2.5)
    return to_pil(surf)


def mode_layout():
    t = "../../../txt/modeSelection.txt"
    left, right = 512 - MODE_W / 4 - 6, 512 + MODE_W / 4 + 6
    return fonts(("title", 38), ("desc", 20), ("button", 28)) + [
        text("title", 262, 176, 500, "[%s|1]" % t, "title", rgb="232 103 90"),
        labelled("timed", "btn_timed.png", left, 488, "[%s|2]" % t, add="26 -3"),
        labelled("relaxed", "btn_relaxed.png", right, 488, "[%s|3]" % t, add="20 -3"),
        text("timedInfo", int(left - 130), 522, 260, "[%s|4]" % t, "desc"),
        text("relaxedInfo", int(right - 130), 522, 260, "[%s|5]" % t, "desc"),
        # the way back to the main menu, on the panel's bottom edge
        labelled("back", "btn_back.png", 512, MODE_BACK_Y, "[%s|6]" % t, add="16 -3"),
    ]


# ---------------------------------------------------------- profile manager

PM_X, PM_Y, PM_W, PM_H = 290, 140, 444, 500


def make_manager_panel():
    surf, ctx = canvas(PM_W + 16, PM_H + 16)
    card(ctx, 4, 4, PM_W - 8, PM_H - 10)
    corner_paws(ctx, 4, 4, PM_W - 8, PM_H - 10)
    # the dark name board behind the gold rows (x 352..628, y 184..462 on screen)
    bx, by = 352 - PM_X, 184 - PM_Y
    rounded_rect(ctx, bx, by, 276, 280, 18)
    fill_stroke(ctx, vgrad(by, by + 280, [(0, hexrgb("#5A3A22")), (1, hexrgb("#3E2716"))]), 6, OUTLINE_DARK)
    ctx.set_source_rgba(1, 1, 1, 0.06)
    for r in range(0, 11, 2):
        ctx.rectangle(bx + 8, 191 - PM_Y + 24 * r, 260, 24)
    ctx.fill()
    # scroll groove for the arrows
    rounded_rect(ctx, 652 - PM_X, 200 - PM_Y, 36, 250, 18)
    fill_stroke(ctx, hexrgb("#F3DDB5"), 3.5, with_alpha(OUTLINE, 0.7))
    # a puppy with a name tag at the top-left corner
    ctx.save()
    ctx.translate(8, -12)
    ctx.scale(0.28, 0.28)
    puppy_head(ctx, SPOTTY_PUP, lw=11)
    ctx.restore()
    return to_pil(surf)


def make_arrow(up):
    s = 44
    surf, ctx = canvas(s, s)
    ctx.new_sub_path()
    ctx.arc(22, 24, 18, 0, 2 * math.pi)
    fill_stroke(ctx, mix(hexrgb("#4FA3D6"), OUTLINE, 0.3), 4)
    ctx.new_sub_path()
    ctx.arc(22, 21, 18, 0, 2 * math.pi)
    fill_stroke(ctx, vgrad(3, 39, [(0, hexrgb("#A8DDF7")), (1, hexrgb("#4FA3D6"))]), 4)
    d = -1 if up else 1
    ctx.move_to(12, 21 - d * 5)
    ctx.line_to(22, 21 + d * 6)
    ctx.line_to(32, 21 - d * 5)
    for col, lw in ((OUTLINE, 9), (WHITE, 4.5)):
        path = ctx.copy_path()
        ctx.set_source_rgba(*col)
        ctx.set_line_width(lw)
        ctx.stroke()
        ctx.append_path(path)
    ctx.new_path()
    return to_pil(surf)


def manager_layout():
    t = "../../../txt/popup.txt"
    return fonts(("title", 34), ("button", 22)) + [
        text("title", 340, 144, 300, "[%s|8]" % t, "title", rgb="232 103 90"),
        block("BUTTON", "UP", [("TYP", "SIMPLE_BUTTON"), ("GFX", "up.png"), ("POSITION", "670 224")]),
        block("BUTTON", "DOWN", [("TYP", "SIMPLE_BUTTON"), ("GFX", "down.png"), ("POSITION", "670 426")]),
        labelled("NEW", "btn_new.png", 375, 508, "[%s|9]" % t, add="0 -2"),
        labelled("RENAME", "btn_rename.png", 512, 508, "[%s|10]" % t, add="0 -2"),
        labelled("DELETE", "btn_delete.png", 649, 508, "[%s|11]" % t, add="0 -2"),
        labelled("OK", "btn_ok.png", 600, 578, "[%s|7]" % t, font="button", add="16 -2"),
        labelled("CANCEL", "btn_cancel.png", 424, 578, "[%s|12]" % t, font="button", add="16 -2"),
    ]


if __name__ == "__main__":
    save_png(make_popup_panel(False), "gfx/gui/popup/panel.png")
    save_png(make_popup_panel(True), "gfx/gui/popup/panel2.png")
    save_png(icon_button(156, 62, *GREEN, icon_check), "gfx/gui/popUp/btn_yes.png")
    save_png(icon_button(156, 62, *RED, icon_cross), "gfx/gui/popUp/btn_no.png")
    write("gfx/gui/popUp/popUp.gui", popup_layout())

    save_png(make_enter_panel(), "gfx/gui/enterText/panel.png")
    save_png(icon_button(156, 60, *GREEN, icon_check), "gfx/gui/enterText/btn_ok.png")
    save_png(icon_button(156, 60, *RED, icon_cross), "gfx/gui/enterText/btn_cancel.png")
    write("gfx/gui/enterText/enterText.gui", enter_layout())

    save_png(make_resume_panel(), "gfx/gui/resume/panel.png")
    save_png(icon_button(260, 64, *GREEN, icon_play, 36), "gfx/gui/resume/btn_resume.png")
    save_png(icon_button(260, 64, *YELLOW, icon_star, 36), "gfx/gui/resume/btn_new.png")
    save_png(icon_button(260, 64, *BLUE, icon_back, 36), "gfx/gui/resume/btn_back.png")
    write("gfx/gui/resume/resume_quest.gui", resume_layout())

    save_png(make_mode_panel(), "gfx/gui/modeSelection/panel.png")
    save_png(icon_button(250, 66, *RED, lambda c, x, y: clock(c, x, y + 2, 14), 34),
             "gfx/gui/modeSelection/btn_timed.png")
    save_png(icon_button(250, 66, *GREEN, lambda c, x, y: heart(c, x, y, 26, fill=PINK, lw=3), 34),
             "gfx/gui/modeSelection/btn_relaxed.png")
    save_png(icon_button(200, 60, *BLUE, icon_back, 32), "gfx/gui/modeSelection/btn_back.png")
    write("gfx/gui/modeSelection/modeSelection.gui", mode_layout())

    save_png(make_manager_panel(), "gfx/gui/profileManager/panel.png")
    save_png(make_arrow(True), "gfx/gui/profileManager/up.png")
    save_png(make_arrow(False), "gfx/gui/profileManager/down.png")
    save_png(make_button(128, 50, *YELLOW), "gfx/gui/profileManager/btn_new.png")
    save_png(make_button(128, 50, *BLUE), "gfx/gui/profileManager/btn_rename.png")
    save_png(make_button(128, 50, *RED), "gfx/gui/profileManager/btn_delete.png")
    save_png(icon_button(156, 58, *GREEN, icon_check), "gfx/gui/profileManager/btn_ok.png")
    save_png(icon_button(156, 58, *RED, icon_cross), "gfx/gui/profileManager/btn_cancel.png")
    write("gfx/gui/profileManager/profileManager.gui", manager_layout())
