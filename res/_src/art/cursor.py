"""The mouse cursor: a puppy-paw pointer.

Loaded as loadCursor("paw", "gfx/gui/cursor.png", 1, 1, 1, 0): one frame (the
whole picture is the single cell), hot spot at pixel (1, 1), so the pointer's
tip sits on that pixel.
"""
import math

from palette import *

SIZE = 40


def tangent_points(p, c, r):
    """The two points where lines from p touch the circle (c, r)."""
    dx, dy = p[0] - c[0], p[1] - c[1]
    d = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    b = math.acos(r / d)
    return a + b, a - b


def make_cursor(scale=4):
    s = scale
    surf, ctx = canvas(SIZE * s, SIZE * s)
    ctx.scale(s, s)
    tip = (2.0, 2.0)
    c, r = (22.0, 23.0), 13.5
    a1, a2 = tangent_points(tip, c, r)
    # soft drop shadow
    ctx.save()
    ctx.translate(1.6, 2.0)
    ctx.move_to(*tip)
    ctx.arc(c[0], c[1], r, a1, a2 + 2 * math.pi)
    ctx.close_path()
    ctx.set_source_rgba(0.25, 0.15, 0.08, 0.35)
    ctx.fill()
    ctx.restore()
    # body: a teardrop from the tip into a round paw
    ctx.move_to(*tip)
    ctx.arc(c[0], c[1], r, a1, a2 + 2 * math.pi)
    ctx.close_path()
    body = ctx.copy_path()
    fill_stroke(ctx, vgrad(0, 36, [(0, CREAM), (0.45, FUR_LIGHT), (1, FUR)]), 2.6)
    # shine along the upper edge
    ctx.save()
    ctx.append_path(body)
    ctx.clip()
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(1.6)
    ctx.move_to(5.5, 7.5)
    ctx.line_to(11.5, 11)
    ctx.stroke()
    ctx.restore()
    # the paw print on the round end
    paw_print(ctx, c[0] + 0.5, c[1] + 0.8, 18.5, fill=PINK, outline=OUTLINE, lw=1.15,
              angle=-0.72)
    img = to_pil(surf)
    return img.resize((SIZE, SIZE), Image.LANCZOS)


if __name__ == "__main__":
    save_png(make_cursor(), "gfx/gui/cursor.png")
