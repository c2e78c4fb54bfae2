"""Shared helpers of the game-screen and result-screen art: the landed palette
and shapes (res/_src/art/palette.py), the options overlay's candy pill and
layout writer, the board's colours, and the cards the panels are built from.

Panel texts of these screens are drawn by the game in gold (247, 222, 113),
so every place a text lands on is a dark chocolate board.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.path.insert(0, os.path.join(HERE, "..", "board"))

from palette import *  # noqa: E402,F401,F403
from options import block, pill  # noqa: E402,F401
import board  # noqa: E402,F401
from board import (RED, RED_DEEP, YELLOW, YELLOW_DEEP, PURPLE, PURPLE_DEEP, BLUE, BLUE_DEEP,  # noqa: E402,F401
                   ORANGE, ORANGE_DEEP, PINKY, PINKY_DEEP, GREEN, GREEN_DEEP, TEAL, TEAL_DEEP,
                   WOOD, WOOD_LIGHT, WOOD_DEEP, circle, polygon, outlined_stroke, shine)

FONT = "../../fonts/Bookman.ttf"
BROWN = "107 66 38"
CREAM_RGB = "255 244 220"
WHITE_RGB = "255 255 255"

# The dark boards that carry gold text.
CHOC = hexrgb("#5A3620")
CHOC_LIGHT = hexrgb("#7A4A2C")
CHOC_DEEP = hexrgb("#3E2414")
CARD_TOP = hexrgb("#FFF8E8")
CARD_BOTTOM = hexrgb("#FCE8C4")

# Candy colours of the pills: (top, bottom)
PILL_GREEN = (hexrgb("#B6EC98"), GRASS_DARK)
PILL_RED = (hexrgb("#FFC3B8"), CORAL_DEEP)
PILL_BLUE = (hexrgb("#A8DDF7"), hexrgb("#4FA3D6"))
PILL_YELLOW = (hexrgb("#FFE99A"), SUN_DEEP)


def shadow_rr(ctx, x, y, w, h, r, dx=6, dy=10, a=0.3):
    rounded_rect(ctx, x + dx, y + dy, w, h, r)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, a))
    ctx.fill()


def stitch_rr(ctx, x, y, w, h, r, col=None, lw=2.5, dash=(8, 7)):
    ctx.set_source_rgba(*(col or with_alpha(FUR_DARK, 0.55)))
    ctx.set_line_width(lw)
    ctx.set_dash(list(dash))
    rounded_rect(ctx, x, y, w, h, r)
    ctx.stroke()
    ctx.set_dash([])


def disc(ctx, cx, cy, r, fill, lw, shadow=(1.5, 2.5)):
    """An outlined round with a soft shadow offset by shadow (dx, dy)."""
    ctx.new_sub_path()
    ctx.arc(cx + shadow[0], cy + shadow[1], r, 0, 2 * math.pi)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.3))
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill_stroke(ctx, fill, lw)


def card(ctx, x, y, w, h, r=34, top=CARD_TOP, bottom=CARD_BOTTOM, lw=6, stitch=True, shadow=True):
    """The cream card of the landed dialogs: shadow, gradient, outline, stitching."""
    if shadow:
        shadow_rr(ctx, x, y, w, h, r)
    rounded_rect(ctx, x, y, w, h, r)
    fill_stroke(ctx, vgrad(y, y + h, [(0, top), (1, bottom)]), lw)
    if stitch:
        stitch_rr(ctx, x + 12, y + 12, w - 24, h - 24, max(4, r - 10))


def choc_board(ctx, x, y, w, h, r=22, lw=5, paws=True, stitch=True):
    """A dark chocolate board (for gold lettering) with a soft top light."""
    rounded_rect(ctx, x, y, w, h, r)
    path = ctx.copy_path()
    fill_stroke(ctx, vgrad(y, y + h, [(0, CHOC_LIGHT), (0.5, CHOC), (1, CHOC_DEEP)]), lw)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.set_source(rgrad(x + w * 0.3, y, 4, max(w, h) * 0.8,
                         [(0, (1, 0.95, 0.8, 0.18)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    if paws:
        rnd = [(0.08, 0.2, -0.4), (0.92, 0.78, 0.5), (0.88, 0.18, 0.3), (0.1, 0.84, -0.2)]
        for fx, fy, a in rnd:
            paw_print(ctx, x + w * fx, y + h * fy, min(30, h * 0.3), fill=(1, 0.9, 0.7, 0.08),
                      outline=None, angle=a)
    ctx.restore()
    if stitch:
        stitch_rr(ctx, x + 7, y + 7, w - 14, h - 14, max(3, r - 6), col=(1, 0.9, 0.7, 0.35),
                  lw=2, dash=(6, 6))


def peeking_pup(ctx, cx, top, width, coat=GOLDEN_PUP, lw=11, clip_bottom=None):
    """A puppy head looking over an edge at y = top, its paws on the edge."""
    s = width / 400.0
    ctx.save()
    if clip_bottom is not None:
        ctx.rectangle(cx - width, top - width, width * 2, clip_bottom - (top - width))
        ctx.clip()
    ctx.translate(cx - 200 * s, top - 215 * s)
    ctx.scale(s, s)
    puppy_head(ctx, coat, lw=lw)
    ctx.restore()
    for px in (cx - width * 0.2, cx + width * 0.2):
        ellipse(ctx, px, top + 2, width * 0.11, width * 0.065)
        fill_stroke(ctx, coat.fur, max(3, lw * s * 3.2))
        ctx.set_source_rgba(*OUTLINE)
        ctx.set_line_width(max(2, lw * s * 2))
        for t in (-0.03, 0.03):
            ctx.move_to(px + width * t, top + 4)
            ctx.line_to(px + width * t, top + width * 0.05)
        ctx.stroke()


def pill_button(w, h, colours, icon=None, icon_x=None):
    surf, ctx = canvas(w, h)
    pill(ctx, 3, 3, w - 6, h - 4, *colours)
    if icon:
        icon(ctx, icon_x, 3 + (h - 10) / 2)
    return to_pil(surf)


def labelled(name, gfx, x, y, txt, font, rgb=WHITE_RGB, outline=BROWN, add="0 -3"):
    return block("BUTTON", name, [("TYP", "TEXT_SPEC_BUTTON2"), ("GFX", gfx),
                                  ("POSITION", "%d %d" % (x, y)), ("FONT", font), ("TXT", txt),
                                  ("RGB", rgb), ("OUTLINE", outline), ("ADDDIM", add)])


def font_block(name, size):
    return block("FONT", name, [("URL", FONT), ("SIZE", size)])


def write_text(rel, text):
    """A layout or language file: Latin-1, LF line ends, no byte-order mark."""
    data = text.encode("latin-1")
    assert b"\r" not in data
    with open(res_path(rel), "wb") as f:
        f.write(data)


# ------------------------------------------------------------------ icons

def icon_check(ctx, cx, cy, s=1.0):
    for col, lw in ((OUTLINE, 11 * s), (WHITE, 6 * s)):
        ctx.set_source_rgba(*col)
        ctx.set_line_width(lw)
        ctx.move_to(cx - 11 * s, cy)
        ctx.line_to(cx - 3 * s, cy + 9 * s)
        ctx.line_to(cx + 12 * s, cy - 9 * s)
        ctx.stroke()


def icon_restart(ctx, cx, cy):
    from options import icon_restart as r
    r(ctx, cx, cy)


def icon_house(ctx, cx, cy):
    from options import icon_house as h
    h(ctx, cx, cy)


def icon_menu(ctx, cx, cy):
    """Three short bars on a cream round: the in-game menu."""
    ctx.new_sub_path()
    ctx.arc(cx, cy, 15, 0, 2 * math.pi)
    fill_stroke(ctx, CREAM, 3)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(3.6)
    for dy in (-6, 0, 6):
        ctx.move_to(cx - 7, cy + dy)
        ctx.line_to(cx + 7, cy + dy)
    ctx.stroke()
