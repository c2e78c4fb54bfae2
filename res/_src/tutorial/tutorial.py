#!/usr/bin/env python3
"""The tutorial tips: their four backgrounds, the OK button and the layout
gfx/gui/tutorial/tutorial.gui.

    /usr/bin/python3 res/_src/tutorial/tutorial.py

Places fixed by the game (the pictures are drawn to fit them):
- a background is drawn centred on the tip; the title and the text are
  written in gold (247, 222, 113) with a soft black shadow, centred in a
  column 90 px narrower than the picture, the block 20 px above the centre;
- the OK button is moved to the tip's centre x, 35 px above the picture's
  bottom edge, so it sits on the lower rim;
- until a tip has been shown the button waits off the screen.
The arrows (arrow.png, arrow2.png) are drawn by res/_src/game/hud.py.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "game"))

from common import *  # noqa: E402,F401,F403
from hud import match_scene  # noqa: E402

OUT = "gfx/gui/tutorial/"
OPTIONS_TXT = "../../../txt/options.txt"

# (file, width, height, badge)
BACKS = [("back.png", 500, 208, "paw"),
         ("back-normal.png", 600, 260, "pup"),
         ("back-chain.png", 600, 208, "chain"),
         ("back-group.png", 600, 208, "group")]
OK_W, OK_H = 170, 58


def badge(ctx, kind, cx, cy, r):
    """The round cream badge in the top-left corner, with its little picture."""
    top, bottom = {"paw": (hexrgb("#FFE99A"), SUN_DEEP), "pup": (hexrgb("#BDE6FB"), hexrgb("#4FA3D6")),
                   "chain": (hexrgb("#FFF0A8"), SUN_DEEP), "group": (hexrgb("#FFC3B8"), CORAL_DEEP)}[kind]
    disc(ctx, cx, cy, r, vgrad(cy - r, cy + r, [(0, top), (1, bottom)]), 4, (2, 3))
    ctx.new_sub_path()
    ctx.arc(cx, cy, r - 7, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()
    if kind == "paw":
        paw_print(ctx, cx, cy + 2, r * 1.05, fill=PINK, lw=2.5)
    elif kind == "pup":
        s = r * 1.7 / 400.0
        ctx.save()
        ctx.translate(cx - 200 * s, cy - 150 * s - 2)
        ctx.scale(s, s)
        puppy_head(ctx, GOLDEN_PUP, lw=12)
        ctx.restore()
    else:
        match_scene(ctx, kind, cx, cy - 1, r * 0.78)


def make_back(w, h, kind):
    surf, ctx = canvas(w, h)
    # cream rim with its stitching, a chocolate board for the gold letters
    card(ctx, 6, 6, w - 18, h - 20, r=34)
    choc_board(ctx, 20, 20, w - 46, h - 48, r=24)
    # a few friendly bits on the rim, away from the letters and the button
    star(ctx, w - 34, 26, 13, fill=SUN, lw=2.5)
    star(ctx, w - 58, 18, 8, fill=SUN, lw=2)
    heart(ctx, w - 36, h - 40, 24, fill=CORAL, lw=2.5, angle=0.25)
    bone(ctx, 48, h - 34, 46, 13, angle=-0.2, lw=3)
    badge(ctx, kind, 44, 44, 34 if w < 560 else 40)
    return to_pil(surf)


def layout():
    return "\n".join([
        font_block("button", 30),
        labelled("ok", "btn_ok.png", -400, -400, "[%s|9]" % OPTIONS_TXT, "button", add="16 -3"),
    ])


def main():
    for name, w, h, kind in BACKS:
        save_png(make_back(w, h, kind), OUT + name)
    save_png(pill_button(OK_W, OK_H, PILL_GREEN, lambda c, x, y: icon_check(c, x, y, 0.85), 32),
             OUT + "btn_ok.png")
    write_text(OUT + "tutorial.gui", layout())


if __name__ == "__main__":
    main()
