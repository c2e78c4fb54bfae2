#!/usr/bin/env python3
"""Draws the pictures of the visual effects and writes their table.

    /usr/bin/python3 res/_src/effects/effects.py

Writes:
  data/particles.dat                 the particle picture table (entries 0..7)
  gfx/particles/0.png .. 7.png       sparks, flame, firework spark, paw, blasts, chain piece
  gfx/particles/cyfry/0..9.png, plus.png   score digits (golden)
  gfx/particles/cyfry1/0..9.png      the second digit set (sky blue)
  gfx/captions/eng/*.png             the ten caption pictures
Sparks, flame and firework spark are white: the game tints them.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from palette import *  # noqa: E402,F401,F403

# ------------------------------------------------------------------ particles

PARTICLES = [
    "gfx/particles/0.png",   # round glowing spark
    "gfx/particles/1.png",   # four-point twinkle
    "gfx/particles/2.png",   # flame puff
    "gfx/particles/3.png",   # firework spark
    "gfx/particles/4.png",   # little paw print
    "gfx/particles/5.png",   # small blast ring
    "gfx/particles/6.png",   # piece of a broken chain
    "gfx/particles/7.png",   # big cartoon blast
]


def soft_dot(size, core=0.25):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ctx.set_source(rgrad(c, c, 0, c, [(0, (1, 1, 1, 1)), (core, (1, 1, 1, 0.95)),
                                      (0.6, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    return surf


def twinkle(size):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ctx.set_source(rgrad(c, c, 0, c * 0.6, [(0, (1, 1, 1, 0.8)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    sparkle(ctx, c, c, c * 0.95, WHITE)
    ctx.save()
    ctx.translate(c, c)
    ctx.rotate(math.pi / 4)
    ctx.translate(-c, -c)
    sparkle(ctx, c, c, c * 0.5, (1, 1, 1, 0.85))
    ctx.restore()
    return surf


def flame(size):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ctx.move_to(c, size * 0.06)
    ctx.curve_to(c + size * 0.22, size * 0.3, c + size * 0.42, size * 0.5, c + size * 0.3, size * 0.78)
    ctx.curve_to(c + size * 0.2, size * 0.96, c - size * 0.2, size * 0.96, c - size * 0.3, size * 0.78)
    ctx.curve_to(c - size * 0.42, size * 0.5, c - size * 0.1, size * 0.35, c, size * 0.06)
    ctx.close_path()
    ctx.set_source(rgrad(c, size * 0.7, 0, size * 0.5, [(0, (1, 1, 1, 1)), (0.55, (1, 1, 1, 0.8)),
                                                         (1, (1, 1, 1, 0.15))]))
    ctx.fill()
    return surf


def firework_spark(size):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ctx.set_source(rgrad(c, c, 0, c, [(0, (1, 1, 1, 1)), (0.3, (1, 1, 1, 0.9)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    star(ctx, c, c, c * 0.55, fill=WHITE, lw=0, outline=None, points=5, inner=0.5)
    return surf


def paw(size):
    surf, ctx = canvas(size, size)
    paw_print(ctx, size / 2.0, size / 2.0 + 2, size * 0.8, fill=WHITE, outline=None, lw=0)
    return surf


def ring(size):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ctx.set_source(rgrad(c, c, c * 0.35, c, [(0, (1, 1, 1, 0)), (0.55, (1, 1, 1, 0.95)),
                                             (0.8, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    return surf


def chain_piece(size):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    ctx.save()
    ctx.translate(c, c)
    ctx.rotate(-0.5)
    rounded_rect(ctx, -size * 0.36, -size * 0.2, size * 0.72, size * 0.4, size * 0.2)
    ctx.restore()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(size * 0.2)
    ctx.stroke_preserve()
    ctx.set_source(vgrad(0, size, [(0, hexrgb("#F4F1EA")), (1, hexrgb("#A9A49A"))]))
    ctx.set_line_width(size * 0.11)
    ctx.stroke()
    return surf


def big_blast(size):
    surf, ctx = canvas(size, size)
    c = size / 2.0
    pts = []
    for i in range(24):
        a = i * math.pi / 12
        rr = c * (0.92 if i % 2 == 0 else 0.62)
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    smooth_closed(ctx, pts, 0.35)
    fill_stroke(ctx, rgrad(c, c, 0, c, [(0, hexrgb("#FFFFFF")), (0.35, hexrgb("#FFF3B0")),
                                        (0.7, SUN), (1, SUN_DEEP)]), size * 0.03)
    ctx.new_sub_path()
    ctx.arc(c, c, c * 0.36, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    for k in range(6):
        a = k * math.pi / 3 + 0.3
        sparkle(ctx, c + c * 0.55 * math.cos(a), c + c * 0.55 * math.sin(a), c * 0.12, WHITE)
    return surf


def particles():
    makers = [(soft_dot, 32), (twinkle, 32), (flame, 24), (firework_spark, 16),
              (paw, 24), (ring, 64), (chain_piece, 20), (big_blast, 96)]
    for path, (maker, size) in zip(PARTICLES, makers):
        save_png(maker(size), path)
    lines = ["particles {", "\ti = %d" % (len(PARTICLES) - 1)]
    for k, p in enumerate(PARTICLES):
        lines.append('\tp%d = "%s"' % (k, p))
    lines.append("}")
    with open(res_path("data/particles.dat"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# --------------------------------------------------------------------- digits

def glyph(text, w, h, fill, size):
    surf, ctx = canvas(w, h)
    cartoon_text(ctx, text, w / 2.0, h * 0.8, size, fill, lw=size * 0.17, shadow=False)
    return surf


def digits():
    gold = vgrad(0, 52, [(0, hexrgb("#FFF3B0")), (0.5, SUN), (1, SUN_DEEP)])
    blue = vgrad(0, 52, [(0, SKY_LIGHT), (1, SKY)])
    for d in range(10):
        save_png(glyph(str(d), 40, 52, gold, 46), "gfx/particles/cyfry/%d.png" % d)
        save_png(glyph(str(d), 40, 52, blue, 46), "gfx/particles/cyfry1/%d.png" % d)
    save_png(glyph("+", 40, 52, gold, 46), "gfx/particles/cyfry/plus.png")


# ------------------------------------------------------------------- captions

CAPTIONS = [
    ("excellent.png", "Excellent!", (SUN, SUN_DEEP)),
    ("great.png", "Great!", (hexrgb("#B8F09A"), GRASS_DARK)),
    ("spectacular.png", "Spectacular!", (hexrgb("#FFC2CE"), CORAL_DEEP)),
    ("terrific.png", "Terrific!", (SKY_LIGHT, hexrgb("#3FA2DA"))),
    ("go.png", "Go!", (hexrgb("#B8F09A"), GRASS_DARK)),
    ("level_complited.png", "Level complete!", (SUN, SUN_DEEP)),
    ("noMatch.png", "No more moves", (hexrgb("#E2D6FA"), LILAC)),
    ("ready.png", "Ready?", (SKY_LIGHT, hexrgb("#3FA2DA"))),
    ("times_up.png", "Time's up!", (hexrgb("#FFC2B8"), CORAL_DEEP)),
    ("matched.png", "in a row!", (hexrgb("#FFF3B0"), SUN_DEEP)),
]


def caption(text, top, bottom, size=64):
    probe, pctx = canvas(10, 10)
    pctx.select_font_face(FONT_ROUND, 0, 1)
    pctx.set_font_size(size)
    ext = pctx.text_extents(text)
    w = int(ext.width + size * 1.2)
    h = int(size * 1.5)
    surf, ctx = canvas(w, h)
    grad = vgrad(h * 0.15, h * 0.85, [(0, hexrgb("#FFFFFF")), (0.25, top), (1, bottom)])
    cartoon_text(ctx, text, w / 2.0, h * 0.72, size, grad, lw=size * 0.18)
    # two little paw prints tucked at the ends, as on the rest of the game's titles
    paw_print(ctx, size * 0.32, h * 0.28, size * 0.36, fill=PINK, lw=2, angle=-0.4)
    paw_print(ctx, w - size * 0.32, h * 0.28, size * 0.36, fill=PINK, lw=2, angle=0.4)
    return surf


# The chain length is drawn before "matched.png" at 1.3 times its size, with the
# caption's centre 100 px after the last digit: it must stay under about 165 px
# wide to clear the digits.
SMALL = {"matched.png": 28}


def captions():
    for name, text, (top, bottom) in CAPTIONS:
        save_png(caption(text, top, bottom, SMALL.get(name, 64)), "gfx/captions/eng/" + name)


if __name__ == "__main__":
    particles()
    digits()
    captions()
