"""Shared sizes and helpers for the board art and data.

The board's cell is CELL pixels square (written to data/settings.dat); every
picture that sits on a cell is drawn around that size. The landed palette and
shape helpers come from res/_src/art/palette.py.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from palette import *  # noqa: E402,F401,F403  (colours, shapes, canvas, save_png...)
import palette  # noqa: E402

BOARD_DIR = os.path.dirname(os.path.abspath(__file__))

CELL = 56            # board cell, pixels, both axes
CHIP = 60            # chip picture: the cell plus room for the picked wobble
FRAME_PAD = 6        # frame pieces reach this far past their cell on each side
FRAME_IMG = CELL + 2 * FRAME_PAD
SELECT_FRAME = 72    # one frame of the pick cursor strip (5 x 5 frames)
GLOW = 112           # puzzle chip glow pictures
FRAGMENT = 42        # floor fragment sheets: 6 x 6 cells of 7 pixels

# Extra colours of the board, in the same soft hand as the palette.
RED = hexrgb("#F0564C")
RED_DEEP = hexrgb("#C93A33")
YELLOW = hexrgb("#FFD34D")
YELLOW_DEEP = hexrgb("#F2AE1C")
PURPLE = hexrgb("#B58BEB")
PURPLE_DEEP = hexrgb("#8A5FCF")
BLUE = hexrgb("#5AAEF0")
BLUE_DEEP = hexrgb("#2F7FCB")
ORANGE = hexrgb("#F7A045")
ORANGE_DEEP = hexrgb("#D9782A")
PINKY = hexrgb("#FF8DBA")
PINKY_DEEP = hexrgb("#E0598F")
GREEN = hexrgb("#6CCB5A")
GREEN_DEEP = hexrgb("#3E9A3A")
TEAL = hexrgb("#3FCFC0")
TEAL_DEEP = hexrgb("#1E9E97")
NAVY = hexrgb("#4B5BC8")
NAVY_DEEP = hexrgb("#2E3A94")
SILVER = hexrgb("#D9DEE6")
SILVER_DEEP = hexrgb("#9AA3B2")
WOOD = hexrgb("#D6A066")
WOOD_LIGHT = hexrgb("#ECC08A")
WOOD_DEEP = hexrgb("#B47E48")


def unit_canvas(size, units=100.0):
    """A size x size canvas whose drawing space is units x units."""
    surf, ctx = canvas(size, size)
    ctx.scale(size / units, size / units)
    return surf, ctx


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def polygon(ctx, pts, fill, lw):
    """A closed outlined polygon through pts."""
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    fill_stroke(ctx, fill, lw)


def outlined_stroke(ctx, path_fn, colour, width, outline_width):
    """A line drawn twice: wide in chocolate, then narrower in its colour."""
    for w, col in ((outline_width, OUTLINE), (width, colour)):
        path_fn(ctx)
        ctx.set_source_rgba(*col)
        ctx.set_line_width(w)
        ctx.stroke()


def shine(ctx, cx, cy, rx, ry, angle=-0.5, a=0.7):
    ctx.set_source_rgba(1, 1, 1, a)
    ellipse(ctx, cx, cy, rx, ry, angle)
    ctx.fill()


# ---------------------------------------------------------------- catalogues
# Normal chip kinds: id, picture name, colour of its particles and flying
# resource. Each kind differs in colour AND outline shape.
CHIP_KINDS = [
    (1, "ball", (240, 86, 76)),       # red ball: a circle
    (2, "bone", (255, 211, 77)),      # yellow bone: long, with knobs
    (3, "paw", (181, 139, 235)),      # purple paw print: five pads
    (4, "bowl", (90, 174, 240)),      # blue food bowl: a wide cup
    (5, "biscuit", (247, 160, 69)),   # orange biscuit: a scalloped square
    (6, "heart", (255, 141, 186)),    # pink heart treat
    (7, "kennel", (108, 203, 90)),    # green kennel: a house
]
PUZZLE_KINDS = [
    (10, "jigsaw", (63, 207, 192)),   # teal jigsaw piece, collected at the bottom
]
# Bonus chip kinds: id, picture, type, strength, colour.
BONUS_KINDS = [
    (101, "crossfire1", "CROSSFIRE", 2, (255, 212, 94)),
    (102, "crossfire2", "CROSSFIRE", 3, (255, 196, 64)),
    (103, "crossfire3", "CROSSFIRE", 9, (255, 170, 40)),
    (104, "bomb1", "BOMB", 1, (120, 140, 240)),
    (105, "bomb2", "BOMB", 2, (100, 110, 230)),
    (106, "bomb3", "BOMB", 3, (80, 80, 210)),
    (107, "horizontal", "HORIZONTAL", 9, (108, 203, 90)),
    (108, "vertical", "VERTICAL", 9, (108, 203, 90)),
    (109, "shuffle", "SHUFFLE", 6, (255, 141, 186)),
]
# Tile kinds: id, picture name, breaks it takes.
TILE_KINDS = [(0, "floor0", 0), (1, "floor1", 0), (2, "floor2", 1), (3, "floor3", 2)]
TILE_SETS = {"tiles.dat": "gfx/tiles/", "tiles1.dat": "gfx/tiles/set2/"}
# Frame pieces: id, picture name, dx, dy, typ. Piece 0 starts every list and
# draws nothing.
FRAME_PIECES = [
    (0, "blank", 0, 0, ""),
    (1, "edge_l", -1, 0, ""), (2, "edge_r", 1, 0, ""),
    (3, "edge_t", 0, -1, ""), (4, "edge_b", 0, 1, ""),
    (5, "out_rb", 1, 1, ""), (6, "out_lb", -1, 1, ""),
    (7, "out_lt", -1, -1, ""), (8, "out_rt", 1, -1, ""),
    (9, "in_rb", 1, 1, "IN"), (10, "in_lb", -1, 1, "IN"),
    (11, "in_lt", -1, -1, "IN"), (12, "in_rt", 1, -1, "IN"),
]
BACKGROUNDS = [
    (1, "park"), (2, "garden"), (3, "beach"), (4, "snow"), (5, "livingroom"), (6, "meadow"),
]


def chip_path(name):
    return "gfx/chips/%s.png" % name


def bonus_path(name):
    return "gfx/chips/bonus/%s.png" % name


def frame_path(name):
    return "gfx/frame/%s.png" % name


def background_path(name):
    return "gfx/backgrounds/%s.jpg" % name
