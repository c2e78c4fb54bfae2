#!/usr/bin/env python3
"""Draws the board floors, their fragment sheets, the chain overlays, the
puzzle-chip glows and the pick cursor.

    /usr/bin/python3 res/_src/board/tiles.py

Writes:
  gfx/tiles/floor0..3.png       the standard set (hole, plain, breakable, double breakable)
  gfx/tiles/set2/floor0..3.png  the alternative set of data/tiles1.dat
  gfx/tiles/tile2.png, tile3.png  42x42 sheets the breaking floors fall apart into
  gfx/tiles/chain.png, chain2.png single and double chain overlays
  gfx/poswiata-1.png, poswiata-2.png  the two counter-rotating puzzle-chip glows
  gfx/select.png                the pick cursor: 5 rows of 5 frames
"""
import math

from board import *  # noqa: F401,F403
from board import CELL, CHIP, FRAGMENT, GLOW, SELECT_FRAME, TILE_KINDS

# Floor colours per set: (grout, face top, face bottom) for kinds 1, 2, 3.
FLOORS = {
    "gfx/tiles/": {
        1: ("#EBD7B3", "#FFFBF1", "#FCEBCB"),
        2: ("#E3AF50", "#FFEFBA", "#FFD982"),
        3: ("#B07A45", "#F1D2AA", "#DDAA74"),
    },
    "gfx/tiles/set2/": {
        1: ("#C3E3B8", "#F6FFF1", "#E1F5D7"),
        2: ("#8CC6E6", "#E4F5FF", "#C4E8FB"),
        3: ("#A08CCB", "#F0E9FC", "#D9CCF4"),
    },
}


def crack(ctx, pts, s, width):
    ctx.move_to(*[v * s for v in pts[0]])
    for p in pts[1:]:
        ctx.line_to(p[0] * s, p[1] * s)
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.75))
    ctx.set_line_width(width * s)
    ctx.stroke()


def floor(size, kind, colours):
    """One floor picture, size pixels square, drawn in a 56-unit space."""
    surf, ctx = canvas(size, size)
    s = size / 56.0
    if kind == 0:
        rounded_rect(ctx, 4 * s, 4 * s, 48 * s, 48 * s, 9 * s)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.fill_preserve()
        ctx.set_dash([5 * s, 4 * s])
        ctx.set_source_rgba(*with_alpha(OUTLINE, 0.55))
        ctx.set_line_width(2 * s)
        ctx.stroke()
        return surf
    grout, top, bottom = (hexrgb(c) for c in colours[kind])
    ctx.rectangle(0, 0, size, size)
    ctx.set_source_rgba(*grout)
    ctx.fill()
    rounded_rect(ctx, 2 * s, 2 * s, 52 * s, 52 * s, 8 * s)
    ctx.set_source(vgrad(2 * s, 54 * s, [(0, top), (1, bottom)]))
    ctx.fill()
    # bevel: light on the top left, shade on the bottom right
    ctx.save()
    rounded_rect(ctx, 2 * s, 2 * s, 52 * s, 52 * s, 8 * s)
    ctx.clip()
    ctx.set_line_width(3 * s)
    rounded_rect(ctx, 3.5 * s, 3.5 * s, 49 * s, 49 * s, 7 * s)
    ctx.set_source(cairo_lin(0, 0, size, size, [(0, (1, 1, 1, 0.85)), (0.5, (1, 1, 1, 0.0)),
                                                (0.5, (0, 0, 0, 0.0)), (1, with_alpha(grout, 0.8))]))
    ctx.stroke()
    ctx.restore()
    if kind == 3:
        # a second, raised layer: this floor takes two breaks
        rounded_rect(ctx, 10 * s, 10 * s, 36 * s, 36 * s, 6 * s)
        ctx.set_source_rgba(*with_alpha(grout, 0.55))
        ctx.set_line_width(2.2 * s)
        ctx.stroke()
        rounded_rect(ctx, 11 * s, 11 * s, 34 * s, 34 * s, 5 * s)
        ctx.set_source_rgba(1, 1, 1, 0.28)
        ctx.fill()
        for x, y in ((8, 8), (48, 8), (8, 48), (48, 48)):
            circle(ctx, x * s, y * s, 2.4 * s)
            ctx.set_source_rgba(*with_alpha(grout, 0.9))
            ctx.fill()
            circle(ctx, (x - 0.6) * s, (y - 0.6) * s, 1.0 * s)
            ctx.set_source_rgba(1, 1, 1, 0.8)
            ctx.fill()
    if kind == 2:
        crack(ctx, [(40, 3), (36, 12), (41, 18), (35, 26)], s, 1.9)
        crack(ctx, [(41, 18), (48, 22)], s, 1.2)
        crack(ctx, [(3, 40), (10, 37), (13, 44)], s, 1.3)
    return surf


def cairo_lin(x0, y0, x1, y1, stops):
    import cairo
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


# ---------------------------------------------------------------- chains

def chain_line(ctx, x0, y0, x1, y1, links):
    ang = math.atan2(y1 - y0, x1 - x0)
    length = math.hypot(x1 - x0, y1 - y0)
    step = length / links
    for k in range(links):
        t = (k + 0.5) * step
        cx, cy = x0 + math.cos(ang) * t, y0 + math.sin(ang) * t
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(ang)
        if k % 2 == 0:
            ellipse(ctx, 0, 0, step * 0.72, 5.2)
            ctx.set_source_rgba(*OUTLINE)
            ctx.set_line_width(5.4)
            ctx.stroke_preserve()
            ctx.set_source_rgba(*SILVER)
            ctx.set_line_width(2.6)
            ctx.stroke()
            ellipse(ctx, -step * 0.15, -2.4, step * 0.3, 0.9)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.fill()
        else:
            rounded_rect(ctx, -step * 0.7, -2.6, step * 1.4, 5.2, 2.6)
            fill_stroke(ctx, vgrad(-3, 3, [(0, WHITE), (1, SILVER_DEEP)]), 1.6)
        ctx.restore()


def padlock(ctx, cx, cy, size, body=YELLOW):
    s = size / 20.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    def shackle(c):
        c.move_to(-6.5, 0)
        c.line_to(-6.5, -4)
        c.arc(0, -4, 6.5, math.pi, 2 * math.pi)
        c.line_to(6.5, 0)
    outlined_stroke(ctx, shackle, SILVER, 2.2, 5)
    # heart-shaped body
    heart(ctx, 0, 6, 22, fill=vgrad(-4, 14, [(0, hexrgb("#FFE9A0")), (1, YELLOW_DEEP)]), lw=2.2)
    circle(ctx, 0, 4.5, 1.8)
    ctx.set_source_rgba(*OUTLINE)
    ctx.fill()
    ctx.move_to(0, 5)
    ctx.line_to(0, 9)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.restore()


def chain_overlay(double):
    surf, ctx = canvas(CHIP, CHIP)
    m = 6
    chain_line(ctx, m, m, CHIP - m, CHIP - m, 6)
    if double:
        chain_line(ctx, CHIP - m, m, m, CHIP - m, 6)
    padlock(ctx, CHIP / 2, CHIP / 2 + 2, 22 if double else 19)
    return surf


# ---------------------------------------------------------------- glows

def glow(rays, width, core):
    surf, ctx = canvas(GLOW, GLOW)
    c = GLOW / 2.0
    r = GLOW / 2.0 - 1
    gold = hexrgb("#FFE27A")
    for k in range(rays):
        a = k * 2 * math.pi / rays
        ctx.move_to(c, c)
        ctx.line_to(c + r * math.cos(a - width), c + r * math.sin(a - width))
        ctx.line_to(c + r * math.cos(a + width), c + r * math.sin(a + width))
        ctx.close_path()
    ctx.set_source(rgrad(c, c, 4, r, [(0, with_alpha(gold, 0.75)), (0.45, with_alpha(gold, 0.38)),
                                      (1, with_alpha(gold, 0.0))]))
    ctx.fill()
    circle(ctx, c, c, r)
    ctx.set_source(rgrad(c, c, 0, r * core, [(0, (1, 0.97, 0.8, 0.7)), (1, (1, 0.9, 0.5, 0.0))]))
    ctx.fill()
    return surf


# ---------------------------------------------------------------- pick cursor

def select_frame(ctx, t):
    """One cursor frame centred on (0, 0); t in [0, 1) loops."""
    pulse = math.sin(2 * math.pi * t)
    h = 27.5 + 2.2 * pulse
    arm = 12
    # four rounded corner brackets
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        def bracket(c, sx=sx, sy=sy):
            c.move_to(sx * h, sy * (h - arm))
            c.line_to(sx * h, sy * h)
            c.line_to(sx * (h - arm), sy * h)
        outlined_stroke(ctx, bracket, YELLOW, 4, 8)
    # a soft ring of light and four sparkles circling round
    ctx.new_sub_path()
    ctx.arc(0, 0, 30, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 0.85, 0.18 + 0.1 * pulse)
    ctx.set_line_width(3)
    ctx.stroke()
    for k in range(4):
        a = 2 * math.pi * (t / 4.0 + k / 4.0) - math.pi / 4
        x, y = 31 * math.cos(a), 31 * math.sin(a)
        sparkle(ctx, x, y, 5.5 + 1.0 * pulse, (1, 1, 1, 0.95))
        sparkle(ctx, x, y, 3.0, with_alpha(YELLOW, 1.0))


def select_sheet():
    n = 5
    surf, ctx = canvas(SELECT_FRAME * n, SELECT_FRAME * n)
    for k in range(n * n):
        ctx.save()
        ctx.translate((k % n + 0.5) * SELECT_FRAME, (k // n + 0.5) * SELECT_FRAME)
        select_frame(ctx, k / float(n * n))
        ctx.restore()
    return surf


def main():
    for folder, colours in FLOORS.items():
        for tid, name, _ in TILE_KINDS:
            save_png(floor(CELL, tid, colours), folder + name + ".png")
    main_set = FLOORS["gfx/tiles/"]
    save_png(floor(FRAGMENT, 2, main_set), "gfx/tiles/tile2.png")
    save_png(floor(FRAGMENT, 3, main_set), "gfx/tiles/tile3.png")
    save_png(chain_overlay(False), "gfx/tiles/chain.png")
    save_png(chain_overlay(True), "gfx/tiles/chain2.png")
    save_png(glow(8, 0.16, 0.55), "gfx/poswiata-1.png")
    save_png(glow(14, 0.07, 0.35), "gfx/poswiata-2.png")
    save_png(select_sheet(), "gfx/select.png")


if __name__ == "__main__":
    main()
