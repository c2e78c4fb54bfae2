"""The level editor's look: its layout file, button pictures, side panels and
the chip-creator marker drawn on creator cells.

Fixed by the editor's code: the board is centred on (512, 420) (a loaded level
on (512, 370)); the text panel writes "URL:" and "TIME:" at (620, 10) and
(620, 25); the pickers' first cells are centred on (900, 60) tiles,
(900, 200) brushes, (900, 250) bonus chips, 42 px apart, three a row, and
(905, 410) chips, 31.5 px apart, four a row; "used:" is written at (940, 720).
The buttons stand in a column on the left, clear of a 10x10 board.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from palette import *  # noqa: E402
from options import pill  # noqa: E402

OUT = "gfx/gui/editor/"
FONT = "../../fonts/bluehigh.ttf"


def button_png(name, w, h, top, bottom):
    surf, ctx = canvas(w, h)
    pill(ctx, 3, 2, w - 6, h - 3, top, bottom, lw=3)
    save_png(surf, OUT + name)


def card_png(name, w, h):
    """A cream card with a stitched edge, slightly see-through so the
    background still shows what the level will sit on."""
    surf, ctx = canvas(w, h)
    rounded_rect(ctx, 4, 6, w - 8, h - 10, 20)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.25))
    ctx.fill()
    rounded_rect(ctx, 2, 2, w - 8, h - 10, 20)
    fill_stroke(ctx, vgrad(2, h - 8, [(0, with_alpha(hexrgb("#FFF8E8"), 0.93)),
                                      (1, with_alpha(hexrgb("#FCE8C4"), 0.93))]), 4)
    ctx.set_source_rgba(*with_alpha(FUR_DARK, 0.5))
    ctx.set_line_width(2)
    ctx.set_dash([7, 6])
    rounded_rect(ctx, 10, 10, w - 24, h - 26, 14)
    ctx.stroke()
    ctx.set_dash([])
    save_png(surf, OUT + name)


def creator_png():
    """Drawn over a creator cell, above its chip: a sunny badge with a down
    arrow at the top of the cell (new chips drop in from there) and dashed
    corners around the cell; the chip underneath stays in sight."""
    s = 56
    surf, ctx = canvas(s, s)
    ctx.set_source_rgba(*SUN_DEEP)
    ctx.set_line_width(3)
    for (x, y, dx, dy) in ((3, 3, 1, 1), (s - 3, 3, -1, 1), (3, s - 3, 1, -1), (s - 3, s - 3, -1, -1)):
        ctx.move_to(x, y + dy * 11)
        ctx.line_to(x, y)
        ctx.line_to(x + dx * 11, y)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(s / 2, 13, 10.5, 0, 2 * math.pi)
    fill_stroke(ctx, vgrad(2, 24, [(0, hexrgb("#FFF3B0")), (1, SUN)]), 2.5)
    ctx.move_to(s / 2 - 6, 10)
    ctx.line_to(s / 2 + 6, 10)
    ctx.line_to(s / 2, 19)
    ctx.close_path()
    fill_stroke(ctx, CORAL_DEEP, 1.5)
    ctx.set_source_rgba(*CORAL_DEEP)
    ctx.rectangle(s / 2 - 2.5, 4, 5, 7)
    ctx.fill()
    save_png(surf, OUT + "chip-creator.png")


# ------------------------------------------------------------------ layout

ENTRIES = []


def font(name, size):
    ENTRIES.append("FONT %s {\n    URL = %s\n    SIZE = %d\n}\n" % (name, FONT, size))


def anim(name, gfx, x, y):
    ENTRIES.append('ANIM %s {\n    GFX = %s\n    POSITION = "%d %d"\n    SCHEMAT = "[NORMAL 1000 LOOP] 0"\n}\n'
                   % (name, gfx, x, y))


def text(name, x, y, txt, fnt="head", rgb="107 66 38", width=None, align=None, shadow="255 255 255"):
    pos = "%d %d" % (x, y) if width is None else "%d %d %d" % (x, y, width)
    lines = ['TEXT %s {' % name, '    POSITION = "%s"' % pos]
    if align:
        lines.append("    ALIGN = %s" % align)
    lines += ["    FONT = %s" % fnt, '    RGB = "%s"' % rgb]
    if shadow:
        lines.append('    SHADOW = "%s"' % shadow)
    lines += ['    TXT = "%s"' % txt, "}\n"]
    ENTRIES.append("\n".join(lines))


def button(name, gfx, x, y, txt, fnt="button"):
    ENTRIES.append("\n".join([
        "BUTTON %s {" % name, "    TYP = TEXT_SPEC_BUTTON2", "    GFX = %s" % gfx,
        '    POSITION = "%d %d"' % (x, y), "    FONT = %s" % fnt, '    TXT = "%s"' % txt,
        '    RGB = "255 255 255"', '    OUTLINE = "74 44 23"', '    ADDDIM = "0 -2"', "}\n"]))


def layout():
    font("head", 17)
    font("button", 18)
    font("small", 14)
    anim("leftCard", "panel-left.png", -4, 44)
    L = 90           # centre of the left column
    text("fileHead", 12, 60, "LEVEL FILE")
    button("NEW", "btn-half.png", 50, 96, "New  (N)")
    button("LOAD", "btn-half.png", 131, 96, "Load")
    button("SAVE", "btn-half.png", 50, 134, "Save")
    button("EXIT", "btn-exit.png", 131, 134, "Quit")
    text("boardHead", 12, 164, "BOARD")
    button("RANDOM", "btn-wide.png", L, 198, "Random chips  (R)")
    text("gridHint", 86, 222, "add  remove", fnt="small", width=96, align="CENTER", shadow=None)
    for i, (side, label) in enumerate((("UP", "Top row"), ("DOWN", "Bottom row"),
                                       ("LEFT", "Left column"), ("RIGHT", "Right column"))):
        y = 256 + i * 36
        text("label" + side, 12, y - 10, label, fnt="small")
        button("ADD" + side, "btn-add.png", 112, y, "+")
        button("REMOVE" + side, "btn-remove.png", 154, y, "-")
    text("matchHead", 12, 394, "MATCH TYPE")
    button("SWAP", "btn-wide.png", L, 430, "Swap")
    button("CHAIN", "btn-wide.png", L, 468, "Chain")
    button("GROUP", "btn-wide.png", L, 506, "Group")
    text("timeHead", 12, 538, "TIME  (10 s steps)")
    button("minus", "btn-remove.png", 32, 572, "-")
    button("plus", "btn-add.png", 148, 572, "+")
    text("timeHint", 52, 562, "less   more", fnt="small", width=76, align="CENTER", shadow=None)
    text("backHead", 12, 604, "BACKGROUND")
    button("prevback", "btn-small.png", 32, 638, "<")
    button("nextback", "btn-small.png", 148, 638, ">")
    text("backHint", 52, 628, "prev    next", fnt="small", width=76, align="CENTER", shadow=None)
    keys = ["Left / Right: quest levels", "X: replace one chip kind", "Space: show ready matches",
            "Esc: quit (asks first)"]
    for i, k in enumerate(keys):
        text("keys%d" % i, 12, 668 + i * 17, k, fnt="small", shadow=None)
    # the pickers' names, beside their first rows
    for name, y, label in (("tilesHead", 60, "Floor"), ("brushHead", 200, "Creator,"),
                           ("brushHead2", 216, "chains"), ("bonusHead", 250, "Bonus"),
                           ("bonusHead2", 266, "chips"), ("chipsHead", 410, "Chips")):
        text(name, 818, y - 9, label, fnt="small")
    text("paintHint", 818, 502, "Left click: paint", fnt="small", shadow=None)
    text("peelHint", 818, 519, "Right click: peel", fnt="small", shadow=None)
    text("listHint", 818, 536, "Red: in the level", fnt="small", shadow=None)
    with open(res_path(OUT + "editor.gui"), "w") as f:
        f.write("\n".join(ENTRIES))


def main():
    button_png("btn-wide.png", 164, 36, hexrgb("#9ED8F5"), hexrgb("#4FA6D6"))
    button_png("btn-half.png", 78, 36, hexrgb("#9ED8F5"), hexrgb("#4FA6D6"))
    button_png("btn-exit.png", 78, 36, hexrgb("#FFC3B8"), CORAL_DEEP)
    button_png("btn-add.png", 40, 34, hexrgb("#B6EC98"), GRASS_DARK)
    button_png("btn-remove.png", 40, 34, hexrgb("#FFC3B8"), CORAL_DEEP)
    button_png("btn-small.png", 40, 34, hexrgb("#FFE79A"), SUN_DEEP)
    card_png("panel-left.png", 194, 724)
    creator_png()
    layout()


if __name__ == "__main__":
    main()
