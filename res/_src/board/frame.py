#!/usr/bin/env python3
"""Draws the board frame pieces: a wooden rail with paw studs that runs round
the board and its holes.

    /usr/bin/python3 res/_src/board/frame.py

Writes gfx/frame/<name>.png for every piece of data/frames.dat. Each piece is
FRAME_IMG pixels square, centred on a frame cell (a hole or the ring round
the board) and drawn from the rail's distance to the neighbouring board
tiles, so that pieces of neighbouring cells meet without a seam:
  edge (dx, dy)      the rail along the side of the tile in direction (dx, dy),
                     drawn exactly over its own cell's span along the side;
  outer (dx, dy)     the rounded rail round the corner of a diagonal tile;
  inner IN (dx, dy)  the rail where the sides of two tiles meet in a corner;
                     drawn after the edges, it covers both over the corner.
Every piece also laps LIP pixels over its tile with a chocolate outline.
"""
import math

from PIL import Image

from board import *  # noqa: F401,F403
from board import CELL, FRAME_IMG, FRAME_PIECES, frame_path

HALF = CELL / 2.0
LIP = 3.0        # outline lapping over the tile
BAND = 14.5      # rail width from the tile's side into the hole
ROUND = 24.0     # radius of the rounded inner corners
SS = 4           # supersamples per pixel side


def rgb(c):
    return (c[0], c[1], c[2])


def lerp(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


BROWN = rgb(OUTLINE)
LIGHT = rgb(hexrgb("#F6D3A1"))
BODY_NEAR = rgb(hexrgb("#E2AE72"))
BODY_FAR = rgb(hexrgb("#C98A4B"))


def profile(d):
    """Colour of the rail at distance d from the tile's side, or None."""
    if d < -LIP or d > BAND:
        return None
    if d < 0:
        return BROWN
    if d < 2.5:
        return LIGHT
    if d < BAND - 3.0:
        return lerp(BODY_NEAR, BODY_FAR, (d - 2.5) / (BAND - 5.5))
    return BROWN


def edge_d(dx, dy):
    def f(x, y):
        if dx != 0:
            if abs(y) > HALF:
                return None
            return HALF - dx * x
        if abs(x) > HALF:
            return None
        return HALF - dy * y
    return f


def outer_d(dx, dy):
    # The diagonal tile's corner is (HALF*dx, HALF*dy); draw only inside our cell.
    def f(x, y):
        if abs(x) > HALF or abs(y) > HALF:
            return None
        return math.hypot(HALF - dx * x, HALF - dy * y)
    return f


def inner_d(dx, dy):
    def f(x, y):
        a = HALF - dx * x
        b = HALF - dy * y
        if a > ROUND or b > ROUND or abs(x) > HALF + LIP or abs(y) > HALF + LIP:
            return None
        m = min(a, b)
        if m < 1.0:
            return m if (a >= -LIP and b >= -LIP) else None
        return max(1.0, ROUND - math.hypot(ROUND - a, ROUND - b))
    return f


def render(dist):
    img = Image.new("RGBA", (FRAME_IMG, FRAME_IMG), (0, 0, 0, 0))
    px = img.load()
    c = FRAME_IMG / 2.0
    for j in range(FRAME_IMG):
        for i in range(FRAME_IMG):
            r = g = b = a = 0.0
            for sj in range(SS):
                for si in range(SS):
                    x = i + (si + 0.5) / SS - c
                    y = j + (sj + 0.5) / SS - c
                    d = dist(x, y)
                    col = None if d is None else profile(d)
                    if col is not None:
                        r += col[0]
                        g += col[1]
                        b += col[2]
                        a += 1
            if a:
                px[i, j] = (int(round(r / a * 255)), int(round(g / a * 255)),
                            int(round(b / a * 255)), int(round(a / (SS * SS) * 255)))
    return img


def stud(img, dx, dy):
    """A cream paw print in the middle of an edge piece's rail."""
    surf, ctx = canvas(FRAME_IMG, FRAME_IMG)
    c = FRAME_IMG / 2.0
    off = HALF - (BAND - 3.0 + 2.5) / 2.0
    x = c + dx * off
    y = c + dy * off
    paw_print(ctx, x, y + 0.5, 9.5, fill=CREAM, outline=with_alpha(OUTLINE, 0.7), lw=0.9)
    img.alpha_composite(to_pil(surf))
    return img


def main():
    for _, name, dx, dy, typ in FRAME_PIECES:
        if dx == 0 and dy == 0:
            img = Image.new("RGBA", (FRAME_IMG, FRAME_IMG), (0, 0, 0, 0))
        elif typ == "IN":
            img = render(inner_d(dx, dy))
        elif dx != 0 and dy != 0:
            img = render(outer_d(dx, dy))
        else:
            img = stud(render(edge_d(dx, dy)), dx, dy)
        save_png(img, frame_path(name))


if __name__ == "__main__":
    main()
