#!/usr/bin/env python3
"""Draws the chips: seven puppy-world kinds, the jigsaw puzzle chip and the
bonus chips. Every picture is CHIP x CHIP pixels, drawn in a 100-unit space.

    /usr/bin/python3 res/_src/board/chips.py

Writes gfx/chips/<name>.png and gfx/chips/bonus/<name>.png.
"""
import math

import cairo

from board import *  # noqa: F401,F403
from board import BONUS_KINDS, CHIP, CHIP_KINDS, PUZZLE_KINDS, bonus_path, chip_path

LW = 5.0


def shaded(ctx, path_fn, top, bottom, lw=LW, light=(32, 28)):
    """Fills the path drawn by path_fn with a top-to-bottom gradient, a soft
    light from the upper left and a chocolate outline."""
    path_fn(ctx)
    path = ctx.copy_path()
    ctx.set_source(vgrad(10, 90, [(0, top), (1, bottom)]))
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.set_source(rgrad(light[0], light[1], 2, 60, [(0, (1, 1, 1, 0.45)), (0.6, (1, 1, 1, 0.0))]))
    ctx.paint()
    ctx.restore()
    ctx.append_path(path)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(lw)
    ctx.stroke()


def union_outlined(ctx, path_fn, fill, lw=LW):
    """Outlines the union of overlapping shapes: a wide stroke behind, the fill on top."""
    path_fn(ctx)
    path = ctx.copy_path()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(lw * 2)
    ctx.stroke()
    ctx.append_path(path)
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgba(*fill)
    ctx.fill()
    return path


# ---------------------------------------------------------------- normal kinds

def draw_ball(ctx):
    ball(ctx, 50, 51, 38, base=rgrad(38, 36, 4, 46, [(0, hexrgb("#FF8A7E")), (1, RED)]),
         stripe=YELLOW, lw=LW)
    ctx.save()
    circle(ctx, 50, 51, 35.5)
    ctx.clip()
    ctx.set_source(rgrad(62, 70, 10, 46, [(0, (0, 0, 0, 0)), (1, (0.5, 0.1, 0.05, 0.22))]))
    ctx.paint()
    ctx.restore()
    shine(ctx, 36, 34, 9, 5.5, -0.6, 0.8)


def draw_bone(ctx):
    bone(ctx, 50, 50, 62, 21, angle=-math.pi / 4,
         fill=vgrad(18, 84, [(0, hexrgb("#FFE487")), (1, YELLOW_DEEP)]), lw=LW)


def draw_paw(ctx):
    paw_print(ctx, 50, 55, 78, fill=vgrad(12, 86, [(0, hexrgb("#D2B5F5")), (1, PURPLE_DEEP)]), lw=LW)
    shine(ctx, 41, 58, 7, 4, -0.4, 0.55)
    shine(ctx, 36, 24, 3.2, 2.2, -0.3, 0.7)
    shine(ctx, 56, 24, 3.2, 2.2, -0.3, 0.7)


def draw_bowl(ctx):
    def body(c):
        c.move_to(10, 46)
        c.curve_to(12, 64, 18, 80, 26, 84)
        c.line_to(74, 84)
        c.curve_to(82, 80, 88, 64, 90, 46)
        c.close_path()
    # kibble heaped above the rim
    for x, y, r, col in ((34, 38, 8, FUR_DARK), (50, 32, 9, FUR), (66, 38, 8, FUR_DARK),
                         (42, 42, 7, FUR), (58, 42, 7, FUR_DARK)):
        circle(ctx, x, y, r)
        fill_stroke(ctx, col, LW * 0.7)
    shaded(ctx, body, hexrgb("#8FCBFA"), BLUE_DEEP, light=(36, 52))
    # rim
    ellipse(ctx, 50, 46, 41, 8)
    fill_stroke(ctx, hexrgb("#B4DEFC"), LW)
    # a little white bone on the front
    bone(ctx, 50, 66, 26, 8, fill=WHITE, lw=LW * 0.6)


def draw_biscuit(ctx):
    def shape(c):
        rounded_rect(c, 18, 18, 64, 64, 12)
        for k in range(4):
            t = 26 + k * 16
            for x, y in ((t, 18), (t, 82), (18, t), (82, t)):
                circle(c, x, y, 7)
    union_outlined(ctx, shape, vgrad(12, 88, [(0, hexrgb("#FFC27A")), (1, ORANGE_DEEP)]))
    ctx.save()
    rounded_rect(ctx, 24, 24, 52, 52, 9)
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.restore()
    for i in range(3):
        for j in range(3):
            circle(ctx, 36 + i * 14, 36 + j * 14, 3.2)
            ctx.set_source_rgba(*with_alpha(OUTLINE, 0.8))
            ctx.fill()
    shine(ctx, 30, 27, 7, 3.5, -0.5, 0.6)


def draw_heart(ctx):
    heart(ctx, 50, 54, 82, fill=vgrad(14, 88, [(0, hexrgb("#FFB3D1")), (1, PINKY_DEEP)]), lw=LW)
    # sugar sprinkles
    for x, y, a, col in ((40, 52, 0.6, WHITE), (58, 44, -0.5, YELLOW), (52, 64, 0.2, SKY_LIGHT),
                         (66, 56, 1.0, WHITE), (34, 40, -0.9, YELLOW), (46, 72, -0.3, WHITE)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        rounded_rect(ctx, -4, -1.4, 8, 2.8, 1.4)
        ctx.set_source_rgba(*col)
        ctx.fill()
        ctx.restore()


def draw_kennel(ctx):
    walls = lambda c: rounded_rect(c, 22, 44, 56, 42, 4)  # noqa: E731
    shaded(ctx, walls, hexrgb("#A6E58F"), GREEN_DEEP, light=(34, 50))
    # door
    ctx.move_to(38, 86)
    ctx.line_to(38, 66)
    ctx.arc(50, 66, 12, math.pi, 2 * math.pi)
    ctx.line_to(62, 86)
    ctx.close_path()
    fill_stroke(ctx, OUTLINE_DARK, LW * 0.8)
    # roof
    def roof(c):
        c.move_to(8, 52)
        c.line_to(50, 12)
        c.line_to(92, 52)
        c.line_to(84, 58)
        c.line_to(50, 26)
        c.line_to(16, 58)
        c.close_path()
    shaded(ctx, roof, hexrgb("#FF9D8F"), RED_DEEP, light=(44, 20))
    # name plate with a paw
    rounded_rect(ctx, 40, 36, 20, 12, 3)
    fill_stroke(ctx, CREAM, LW * 0.5)
    paw_print(ctx, 50, 42.5, 10, fill=OUTLINE, outline=OUTLINE, lw=0.1)


def jigsaw_path(ctx):
    ctx.move_to(26, 26)
    ctx.line_to(44, 26)
    ctx.arc(50, 18, 10, math.atan2(8, -6), math.atan2(8, 6) + 2 * math.pi)
    ctx.line_to(74, 26)
    ctx.line_to(74, 44)
    ctx.arc(82, 50, 10, math.atan2(-6, -8), math.atan2(6, -8))
    ctx.line_to(74, 74)
    ctx.line_to(56, 74)
    ctx.arc_negative(50, 66, 10, math.atan2(8, 6), math.atan2(8, -6) - 2 * math.pi)
    ctx.line_to(26, 74)
    ctx.line_to(26, 56)
    ctx.arc_negative(34, 50, 10, math.atan2(6, -8), math.atan2(-6, -8))
    ctx.close_path()


def draw_jigsaw(ctx):
    ctx.save()
    ctx.translate(50, 50)
    ctx.scale(1.14, 1.14)
    ctx.translate(-59, -41)
    shaded(ctx, jigsaw_path, hexrgb("#8FF0E4"), TEAL_DEEP, light=(36, 30))
    paw_print(ctx, 53, 46, 22, fill=CREAM, lw=1.8)
    ctx.restore()
    sparkle(ctx, 80, 78, 9, WHITE)
    sparkle(ctx, 20, 16, 6, hexrgb("#FFF3B0"))


# ---------------------------------------------------------------- bonus kinds

def badge(ctx, light, deep, ring):
    """The round glossy base of every bonus chip, with a bright ring."""
    circle(ctx, 50, 50, 39)
    fill_stroke(ctx, rgrad(40, 36, 4, 44, [(0, light), (1, deep)]), LW)
    circle(ctx, 50, 50, 32)
    ctx.set_source_rgba(*ring)
    ctx.set_line_width(3.5)
    ctx.stroke()
    # dashed sparkle ring
    ctx.save()
    ctx.set_dash([2.5, 6.5])
    circle(ctx, 50, 50, 36)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.set_line_width(2.2)
    ctx.stroke()
    ctx.restore()


def gloss(ctx):
    ctx.save()
    circle(ctx, 50, 50, 36.5)
    ctx.clip()
    ellipse(ctx, 44, 30, 26, 13, -0.25)
    ctx.set_source_rgba(1, 1, 1, 0.32)
    ctx.fill()
    ctx.restore()


def pips(ctx, n):
    """n little gold stars on the lower rim: the bonus's strength."""
    spots = {1: [90], 2: [70, 110], 3: [55, 90, 125]}[n]
    for deg in spots:
        a = math.radians(deg)
        star(ctx, 50 + 36 * math.cos(a), 50 + 36 * math.sin(a), 8, fill=YELLOW, lw=2.2, inner=0.45)


def arrow_poly(ctx, length, head, shaft, angle):
    """One arrow from the centre outwards, as a closed path."""
    pts = [(0, -shaft), (length - head, -shaft), (length - head, -head * 0.85), (length, 0),
           (length - head, head * 0.85), (length - head, shaft), (0, shaft)]
    ca, sa = math.cos(angle), math.sin(angle)
    ctx.move_to(50 + pts[0][0] * ca - pts[0][1] * sa, 50 + pts[0][0] * sa + pts[0][1] * ca)
    for x, y in pts[1:]:
        ctx.line_to(50 + x * ca - y * sa, 50 + x * sa + y * ca)
    ctx.close_path()


def arrows(ctx, angles, length=29, head=12, shaft=5, hub=True):
    def shape(c):
        for a in angles:
            arrow_poly(c, length, head, shaft, a)
        if hub:
            circle(c, 50, 50, shaft + 3)
    union_outlined(ctx, shape, WHITE, lw=3.2)


def draw_crossfire(ctx, level):
    badge(ctx, hexrgb("#FFF0A8"), YELLOW_DEEP, hexrgb("#FFFFFF"))
    gloss(ctx)
    arrows(ctx, [0, math.pi / 2, math.pi, 3 * math.pi / 2], length=25, head=11)
    circle(ctx, 50, 50, 6)
    ctx.set_source_rgba(*CORAL_DEEP)
    ctx.fill()
    pips(ctx, level)


def draw_bomb(ctx, level):
    badge(ctx, hexrgb("#CFE0FF"), hexrgb("#7C93E8"), hexrgb("#FFFFFF"))
    gloss(ctx)
    # fuse and spark
    outlined_stroke(ctx, lambda k: (k.move_to(60, 34), k.curve_to(64, 24, 72, 22, 74, 16)),
                    FUR_LIGHT, 2.2, 5)
    rounded_rect(ctx, 52, 30, 14, 10, 3)
    fill_stroke(ctx, SILVER_DEEP, 2.5)
    circle(ctx, 46, 55, 21)
    fill_stroke(ctx, rgrad(40, 48, 2, 24, [(0, hexrgb("#7E8BE6")), (1, NAVY_DEEP)]), 3.5)
    shine(ctx, 39, 47, 6, 3.5, -0.6, 0.75)
    star(ctx, 75, 15, 9, fill=YELLOW, lw=2.2, points=6, inner=0.45)
    circle(ctx, 75, 15, 3)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    pips(ctx, level)


def draw_line(ctx, vertical):
    badge(ctx, hexrgb("#D7F7C9"), GREEN, hexrgb("#FFFFFF"))
    gloss(ctx)
    base = math.pi / 2 if vertical else 0.0
    arrows(ctx, [base, base + math.pi], length=31, head=13, shaft=5.5, hub=False)


def draw_shuffle(ctx):
    badge(ctx, hexrgb("#FFD9EA"), PINKY_DEEP, hexrgb("#FFFFFF"))
    gloss(ctx)
    # two curved arrows chasing each other round
    for k, col in ((0, WHITE), (1, YELLOW)):
        a0 = k * math.pi
        outlined_stroke(ctx, lambda k, a0=a0: (k.new_sub_path(),
                                               k.arc(50, 50, 19, a0 + 0.35, a0 + math.pi - 0.55)),
                        col, 4.5, 9.5)
        tip = a0 + math.pi - 0.2
        tx, ty = 50 + 19 * math.cos(tip), 50 + 19 * math.sin(tip)
        ctx.save()
        ctx.translate(tx, ty)
        ctx.rotate(tip + math.pi / 2)
        ctx.move_to(8, 0)
        ctx.line_to(-6, -7.5)
        ctx.line_to(-6, 7.5)
        ctx.close_path()
        ctx.restore()
        fill_stroke(ctx, col, 2.6)
    star(ctx, 50, 50, 7, fill=YELLOW, lw=2, inner=0.5)


NORMAL = {"ball": draw_ball, "bone": draw_bone, "paw": draw_paw, "bowl": draw_bowl,
          "biscuit": draw_biscuit, "heart": draw_heart, "kennel": draw_kennel,
          "jigsaw": draw_jigsaw}
BONUS = {
    "crossfire1": lambda c: draw_crossfire(c, 1), "crossfire2": lambda c: draw_crossfire(c, 2),
    "crossfire3": lambda c: draw_crossfire(c, 3), "bomb1": lambda c: draw_bomb(c, 1),
    "bomb2": lambda c: draw_bomb(c, 2), "bomb3": lambda c: draw_bomb(c, 3),
    "horizontal": lambda c: draw_line(c, False), "vertical": lambda c: draw_line(c, True),
    "shuffle": draw_shuffle,
}


def render(fn, size=CHIP):
    surf, ctx = unit_canvas(size)
    fn(ctx)
    return surf


def main():
    for _, name, _ in CHIP_KINDS + PUZZLE_KINDS:
        save_png(render(NORMAL[name]), chip_path(name))
    for _, name, _, _, _ in BONUS_KINDS:
        save_png(render(BONUS[name]), bonus_path(name))


if __name__ == "__main__":
    main()
