"""Shared helpers of the dog-stage, dog and gallery art: the landed palette and
shapes (res/_src/art/palette.py) and the game screens' cards, boards, pills and
layout writer (res/_src/game/common.py), so the new screens keep the same hand.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "game"))

from common import *  # noqa: E402,F401,F403


STORY = os.path.dirname(os.path.abspath(__file__))
PREVIEWS = os.path.join(STORY, "previews")

# Every dog picture: plain and costumed share this canvas, handle bottom centre.
DOG_W, DOG_H = 400, 360


def preview_path(name):
    os.makedirs(PREVIEWS, exist_ok=True)
    return os.path.join(PREVIEWS, name)


def scallop_path(ctx, pts, bumps, depth, tension=0.8):
    """A cloud-like outline around the smooth closed shape through pts:
    `bumps` round puffs bulging outward by `depth`."""
    dense = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3.0, p1[1] + (p2[1] - p0[1]) * tension / 3.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3.0, p2[1] - (p3[1] - p1[1]) * tension / 3.0)
        for k in range(12):
            t = k / 12.0
            a = (1 - t) ** 3
            b = 3 * (1 - t) ** 2 * t
            c = 3 * (1 - t) * t * t
            d = t ** 3
            dense.append((a * p1[0] + b * c1[0] + c * c2[0] + d * p2[0],
                          a * p1[1] + b * c1[1] + c * c2[1] + d * p2[1]))
    # even spacing by length
    seg = [math.hypot(dense[(i + 1) % len(dense)][0] - dense[i][0],
                      dense[(i + 1) % len(dense)][1] - dense[i][1]) for i in range(len(dense))]
    total = sum(seg)
    step = total / bumps
    picks, acc, target, i = [], 0.0, 0.0, 0
    while len(picks) < bumps and i < len(dense):
        if acc >= target:
            picks.append(dense[i])
            target += step
        acc += seg[i]
        i += 1
    # orientation, so "outward" is right for either winding
    area = sum(dense[i][0] * dense[(i + 1) % len(dense)][1] - dense[(i + 1) % len(dense)][0] * dense[i][1]
               for i in range(len(dense)))
    sgn = 1 if area > 0 else -1
    ctx.move_to(*picks[0])
    m = len(picks)
    for i in range(m):
        a, b = picks[i], picks[(i + 1) % m]
        dx, dy = b[0] - a[0], b[1] - a[1]
        nx, ny = dy * sgn, -dx * sgn
        ln = math.hypot(nx, ny) or 1
        nx, ny = nx / ln * depth, ny / ln * depth
        ctx.curve_to(a[0] + dx * 0.1 + nx, a[1] + dy * 0.1 + ny,
                     a[0] + dx * 0.9 + nx, a[1] + dy * 0.9 + ny, b[0], b[1])
    ctx.close_path()


def clip_fill(ctx, clip_path, draw):
    """Run draw() clipped to clip_path (a copied cairo path)."""
    ctx.save()
    ctx.new_path()
    ctx.append_path(clip_path)
    ctx.clip()
    draw()
    ctx.restore()


def stroke_path(ctx, path, lw, col=OUTLINE):
    ctx.new_path()
    ctx.append_path(path)
    ctx.set_source_rgba(*col)
    ctx.set_line_width(lw)
    ctx.stroke()


def poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
