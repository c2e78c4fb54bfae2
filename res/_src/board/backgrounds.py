#!/usr/bin/env python3
"""Draws the level backgrounds, 1024 x 768 JPEG pictures. A board is drawn
over the middle, so the scenery lives round the edges and a soft veil calms
the centre.

    /usr/bin/python3 res/_src/board/backgrounds.py

Writes gfx/backgrounds/<name>.jpg for every entry of data/backgrounds.dat.
"""
import math
import random

from board import *  # noqa: F401,F403
from board import BACKGROUNDS, background_path

W, H = 1024, 768
BOARD_CX, BOARD_CY = 508, 380   # where the middle of a board lands


def veil(ctx, colour, strength=0.42):
    ctx.set_source(rgrad(BOARD_CX, BOARD_CY, 60, 470,
                         [(0, with_alpha(colour, strength)), (0.7, with_alpha(colour, strength * 0.6)),
                          (1, with_alpha(colour, 0.0))]))
    ctx.paint()


def tree(ctx, x, y, s, crown=GRASS_DARK):
    rounded_rect(ctx, x - 8 * s, y - 70 * s, 16 * s, 72 * s, 6 * s)
    fill_stroke(ctx, hexrgb("#B07A4A"), 4)
    for dx, dy, r in ((-26, -86, 34), (24, -92, 32), (0, -122, 38), (-4, -84, 30)):
        circle(ctx, x + dx * s, y + dy * s, r * s)
    crown_path = ctx.copy_path()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(8)
    ctx.stroke()
    ctx.append_path(crown_path)
    ctx.set_source_rgba(*crown)
    ctx.fill()
    shine(ctx, x - 10 * s, y - 128 * s, 14 * s, 8 * s, -0.4, 0.25)
    for dx, dy in ((-20, -96), (18, -110), (2, -78)):
        circle(ctx, x + dx * s, y + dy * s, 4 * s)
        ctx.set_source_rgba(*CORAL)
        ctx.fill()


def pine(ctx, x, y, s, snow=False):
    rounded_rect(ctx, x - 7 * s, y - 24 * s, 14 * s, 26 * s, 4 * s)
    fill_stroke(ctx, hexrgb("#A0693D"), 3.5)
    for k, (w, top) in enumerate(((52, 40), (42, 74), (30, 104))):
        yb = y - 18 * s - k * 30 * s
        polygon(ctx, [(x - w * s, yb), (x, yb - top * s + k * 14 * s - 10 * s), (x + w * s, yb)],
                hexrgb("#4FA35A"), 4)
        if snow:
            ctx.move_to(x - w * 0.55 * s, yb - 18 * s)
            ctx.line_to(x, yb - top * s + k * 14 * s - 10 * s)
            ctx.line_to(x + w * 0.55 * s, yb - 18 * s)
            ctx.curve_to(x + w * 0.2 * s, yb - 12 * s, x - w * 0.2 * s, yb - 24 * s,
                         x - w * 0.55 * s, yb - 18 * s)
            fill_stroke(ctx, WHITE, 2.5)


def birds(ctx, spots):
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(3)
    for bx, by, bs in spots:
        ctx.move_to(bx - bs, by)
        ctx.curve_to(bx - bs * 0.5, by - bs * 0.7, bx - bs * 0.2, by - bs * 0.6, bx, by)
        ctx.curve_to(bx + bs * 0.2, by - bs * 0.6, bx + bs * 0.5, by - bs * 0.7, bx + bs, by)
        ctx.stroke()


def flowers(ctx, rnd, n, y0, y1, skip_mid=True):
    for _ in range(n):
        x = rnd.uniform(20, W - 20)
        y = rnd.uniform(y0, y1)
        if skip_mid and 230 < x < 790 and y < 690:
            continue
        col = rnd.choice([WHITE, PINK, SUN, LILAC])
        r = rnd.uniform(8, 13)
        ctx.set_source_rgba(*GRASS_DARK)
        ctx.set_line_width(3)
        ctx.move_to(x, y + r)
        ctx.line_to(x, y + r * 2.3)
        ctx.stroke()
        flower(ctx, x, y, r, petal=col, centre=SUN if col != SUN else CORAL)


def tufts(ctx, rnd, n, y0, y1, col=GRASS_DARK):
    for _ in range(n):
        grass_tuft(ctx, rnd.uniform(10, W - 10), rnd.uniform(y0, y1), rnd.uniform(10, 16), col)


def fence(ctx, y, h, x0=-10, x1=W + 10, colour=WHITE_FUR):
    rounded_rect(ctx, x0, y + h * 0.25, x1 - x0, 12, 5)
    fill_stroke(ctx, colour, 3.5)
    rounded_rect(ctx, x0, y + h * 0.65, x1 - x0, 12, 5)
    fill_stroke(ctx, colour, 3.5)
    x = x0 + 8
    while x < x1:
        ctx.move_to(x, y + h)
        ctx.line_to(x, y + 10)
        ctx.line_to(x + 11, y)
        ctx.line_to(x + 22, y + 10)
        ctx.line_to(x + 22, y + h)
        ctx.close_path()
        fill_stroke(ctx, colour, 3.5)
        x += 36


# ---------------------------------------------------------------- scenes

def park(ctx):
    sky_background(ctx, W, H, hexrgb("#6FC0EE"), hexrgb("#DDF2FC"))
    sun(ctx, 930, 92, 52)
    for x, y, w in ((150, 90, 170), (620, 70, 150), (860, 250, 120), (90, 300, 110)):
        cloud(ctx, x, y, w)
    birds(ctx, [(420, 120, 11), (448, 108, 8)])
    hill(ctx, W, H, [(100, 470), (360, 440), (600, 470), (850, 430), (1000, 460)], hexrgb("#B5E39B"), lw=4)
    tree(ctx, 90, 500, 1.15)
    tree(ctx, 960, 480, 1.0)
    hill(ctx, W, H, [(60, 560), (300, 540), (515, 556), (760, 534), (980, 566)],
         vgrad(520, 768, [(0, GRASS), (1, hexrgb("#6CC154"))]), lw=5)
    # a winding path and a bench
    ctx.move_to(380, 768)
    ctx.curve_to(420, 690, 600, 650, 640, 560)
    ctx.line_to(700, 560)
    ctx.curve_to(680, 660, 560, 700, 560, 768)
    ctx.close_path()
    fill_stroke(ctx, hexrgb("#F3DDB0"), 4)
    for yy in (612, 636):
        rounded_rect(ctx, 850, yy, 130, 14, 5)
        fill_stroke(ctx, WOOD, 3.5)
    for xx in (862, 956):
        rounded_rect(ctx, xx, 648, 10, 40, 3)
        fill_stroke(ctx, OUTLINE_DARK, 2)
    rnd = random.Random(11)
    flowers(ctx, rnd, 40, 580, 750)
    tufts(ctx, rnd, 30, 580, 760)
    ball(ctx, 222, 716, 20)
    bone(ctx, 900, 720, 70, 18, angle=-0.3)
    puppy(ctx, 50, 596, 140, TAN_PUP)
    veil(ctx, hexrgb("#F4FBFF"))


def garden(ctx):
    sky_background(ctx, W, H, hexrgb("#86CFF2"), hexrgb("#EAF7FD"))
    sun(ctx, 100, 90, 48)
    for x, y, w in ((420, 80, 150), (820, 110, 170), (960, 300, 100)):
        cloud(ctx, x, y, w)
    hill(ctx, W, H, [(80, 430), (400, 415), (700, 430), (990, 410)], hexrgb("#A7DE8C"), lw=4)
    fence(ctx, 396, 92)
    ctx.rectangle(-10, 480, W + 20, 300)
    fill_stroke(ctx, vgrad(480, 768, [(0, GRASS), (1, hexrgb("#67BC50"))]), 5)
    # flower beds
    for x0 in (-20, 800):
        ellipse(ctx, x0 + 120, 600, 140, 36)
        fill_stroke(ctx, hexrgb("#A8714A"), 4)
    rnd = random.Random(5)
    for x0 in (-20, 800):
        for k in range(9):
            x = x0 + 30 + k * 22 + rnd.uniform(-4, 4)
            y = 588 + rnd.uniform(-12, 8)
            ctx.set_source_rgba(*GRASS_DARK)
            ctx.set_line_width(3)
            ctx.move_to(x, y)
            ctx.line_to(x, y - 30)
            ctx.stroke()
            flower(ctx, x, y - 34, 11, petal=rnd.choice([CORAL, PINK, SUN, LILAC, WHITE]))
    # sunflowers by the fence
    for x, hgt in ((60, 190), (980, 210), (920, 170)):
        ctx.set_source_rgba(*GRASS_DARK)
        ctx.set_line_width(6)
        ctx.move_to(x, 500)
        ctx.line_to(x, 500 - hgt)
        ctx.stroke()
        for k in range(12):
            a = k * math.pi / 6
            ellipse(ctx, x + 22 * math.cos(a), 500 - hgt + 22 * math.sin(a), 14, 7, a)
            fill_stroke(ctx, SUN, 2.5)
        circle(ctx, x, 500 - hgt, 16)
        fill_stroke(ctx, hexrgb("#8A5A36"), 3)
    # watering can
    tufts(ctx, rnd, 24, 640, 760)
    flowers(ctx, rnd, 20, 650, 750)
    rounded_rect(ctx, 820, 690, 60, 46, 10)
    fill_stroke(ctx, SKY, 4)
    outlined_stroke(ctx, lambda c: (c.move_to(822, 710), c.line_to(790, 684)), SKY, 4, 9)
    puppy(ctx, 40, 606, 136, SPOTTY_PUP)
    veil(ctx, hexrgb("#F6FCF2"))


def beach(ctx):
    sky_background(ctx, W, H, hexrgb("#5EC0F2"), hexrgb("#D8F3FF"))
    sun(ctx, 900, 96, 54)
    for x, y, w in ((200, 100, 160), (600, 70, 130)):
        cloud(ctx, x, y, w)
    birds(ctx, [(720, 160, 12), (750, 146, 9), (330, 200, 10)])
    # sea with waves
    ctx.rectangle(-10, 360, W + 20, 200)
    fill_stroke(ctx, vgrad(360, 560, [(0, hexrgb("#4FB3E8")), (1, hexrgb("#8FD8F5"))]), 5)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(4)
    for row, y in enumerate((395, 430, 470, 510)):
        for k in range(-1, 14):
            x = k * 80 + (row % 2) * 40
            ctx.move_to(x, y)
            ctx.curve_to(x + 12, y - 8, x + 28, y - 8, x + 40, y)
        ctx.stroke()
    # sand
    hill(ctx, W, H, [(80, 540), (300, 520), (560, 540), (820, 515), (1000, 535)],
         vgrad(520, 768, [(0, hexrgb("#FBE3A8")), (1, hexrgb("#F3CC7E"))]), lw=5)
    # umbrella
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(8)
    ctx.move_to(110, 700)
    ctx.line_to(150, 470)
    ctx.stroke()
    for k in range(6):
        a0 = math.pi + k * math.pi / 6
        ctx.move_to(150, 470)
        ctx.arc(150, 470, 110, a0, a0 + math.pi / 6)
        ctx.close_path()
        fill_stroke(ctx, CORAL if k % 2 == 0 else WHITE, 4)
    # sandcastle and bucket
    for x, y, w, h in ((860, 640, 120, 60), (880, 590, 80, 52), (900, 550, 40, 42)):
        rounded_rect(ctx, x, y, w, h, 6)
        fill_stroke(ctx, hexrgb("#F0C572"), 4)
    ctx.move_to(920, 550)
    ctx.line_to(920, 512)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(3)
    ctx.stroke()
    polygon(ctx, [(920, 512), (944, 520), (920, 528)], CORAL, 2.5)
    polygon(ctx, [(780, 700), (830, 700), (822, 750), (788, 750)], SUN, 4)
    ball(ctx, 260, 700, 26, base=SKY, stripe=WHITE)
    star(ctx, 60, 740, 20, fill=CORAL, lw=3)
    rnd = random.Random(3)
    for _ in range(14):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(600, 760)
        if 250 < x < 780 and y < 700:
            continue
        ellipse(ctx, x, y, 7, 4, rnd.uniform(0, 3))
        fill_stroke(ctx, rnd.choice([PINK, WHITE, LILAC]), 2)
    puppy(ctx, 34, 590, 136, GOLDEN_PUP)
    veil(ctx, hexrgb("#FFFBF0"))


def snow(ctx):
    sky_background(ctx, W, H, hexrgb("#A9D8F5"), hexrgb("#EEF8FF"))
    for x, y, w in ((180, 110, 160), (700, 80, 180), (930, 230, 110)):
        cloud(ctx, x, y, w)
    hill(ctx, W, H, [(100, 450), (360, 420), (640, 455), (900, 415)], hexrgb("#E3F1FB"), lw=4)
    pine(ctx, 70, 560, 1.5, True)
    pine(ctx, 190, 520, 1.0, True)
    pine(ctx, 960, 550, 1.4, True)
    hill(ctx, W, H, [(60, 570), (320, 548), (520, 565), (760, 540), (980, 572)],
         vgrad(540, 768, [(0, WHITE), (1, hexrgb("#D6EAF8"))]), lw=5)
    # snowman
    for y, r in ((690, 46), (626, 34), (576, 25)):
        circle(ctx, 880, y, r)
        fill_stroke(ctx, WHITE, 4)
    ctx.set_source_rgba(*OUTLINE)
    for ex in (-8, 8):
        circle(ctx, 880 + ex, 570, 3)
        ctx.fill()
    polygon(ctx, [(880, 578), (902, 582), (880, 584)], hexrgb("#F7A045"), 2)
    rounded_rect(ctx, 850, 598, 60, 12, 6)
    fill_stroke(ctx, CORAL, 3)
    # snowy kennel
    rounded_rect(ctx, 40, 640, 120, 90, 8)
    fill_stroke(ctx, CORAL, 4)
    ctx.move_to(76, 730)
    ctx.line_to(76, 690)
    ctx.arc(100, 690, 24, math.pi, 0)
    ctx.line_to(124, 730)
    ctx.close_path()
    fill_stroke(ctx, OUTLINE_DARK, 3)
    polygon(ctx, [(20, 650), (100, 590), (180, 650)], WHITE, 4)
    rnd = random.Random(2)
    for _ in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(2, 5)
        circle(ctx, x, y, r)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()
    for x, y in ((300, 740), (340, 712), (372, 744), (410, 716)):
        paw_print(ctx, x, y, 22, fill=with_alpha(SKY, 0.5), outline=None, angle=0.6)
    puppy(ctx, 150, 616, 128, TAN_PUP)
    veil(ctx, hexrgb("#FAFDFF"), 0.35)


def livingroom(ctx):
    # wall with soft polka dots
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(vgrad(0, 560, [(0, hexrgb("#FCE3C8")), (1, hexrgb("#F8D3AE"))]))
    ctx.fill()
    for j in range(12):
        for i in range(18):
            circle(ctx, i * 60 + (j % 2) * 30, j * 50 + 20, 5)
            ctx.set_source_rgba(1, 1, 1, 0.45)
            ctx.fill()
    # window with sky and garden
    rounded_rect(ctx, 40, 60, 180, 220, 16)
    fill_stroke(ctx, vgrad(60, 280, [(0, SKY), (1, SKY_LIGHT)]), 6)
    cloud(ctx, 120, 130, 90, lw=3)
    ctx.set_source_rgba(*WHITE_FUR)
    ctx.rectangle(125, 60, 10, 220)
    ctx.rectangle(40, 165, 180, 10)
    ctx.fill()
    rounded_rect(ctx, 40, 60, 180, 220, 16)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke()
    for side in (0, 1):
        x = 20 if side == 0 else 200
        ctx.move_to(x, 40)
        ctx.curve_to(x + 30, 150, x + 10, 250, x + 30, 310)
        ctx.line_to(x + 50 if side == 0 else x - 10, 310)
        ctx.curve_to(x + 40, 200, x + 50, 100, x + 40, 40)
        ctx.close_path()
        fill_stroke(ctx, hexrgb("#F7A8B8"), 4)
    # picture of a puppy on the wall
    rounded_rect(ctx, 850, 70, 140, 120, 10)
    fill_stroke(ctx, WOOD, 6)
    rounded_rect(ctx, 864, 84, 112, 92, 6)
    fill_stroke(ctx, SKY_LIGHT, 3)
    surf_s = 0.24
    ctx.save()
    ctx.translate(872, 80)
    ctx.scale(surf_s, surf_s)
    puppy_head(ctx, GOLDEN_PUP, lw=10)
    ctx.restore()
    # floor boards
    ctx.rectangle(-10, 560, W + 20, 220)
    fill_stroke(ctx, vgrad(560, 768, [(0, hexrgb("#D9A56F")), (1, hexrgb("#C48A52"))]), 5)
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.35))
    ctx.set_line_width(2.5)
    for k in range(1, 6):
        y = 560 + k * 40
        ctx.move_to(0, y)
        ctx.line_to(W, y)
    ctx.stroke()
    # rug
    ellipse(ctx, 512, 690, 330, 60)
    fill_stroke(ctx, hexrgb("#B9D9F2"), 5)
    ellipse(ctx, 512, 690, 290, 44)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.set_dash([10, 8])
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.set_dash([])
    # sofa on the right
    rounded_rect(ctx, 830, 440, 200, 110, 26)
    fill_stroke(ctx, hexrgb("#8FC9A5"), 5)
    rounded_rect(ctx, 800, 520, 230, 90, 24)
    fill_stroke(ctx, hexrgb("#7FBE98"), 5)
    rounded_rect(ctx, 860, 500, 70, 50, 14)
    fill_stroke(ctx, SUN, 4)
    # dog bed on the left with a ball
    ellipse(ctx, 120, 660, 110, 44)
    fill_stroke(ctx, CORAL, 5)
    ellipse(ctx, 120, 650, 80, 26)
    fill_stroke(ctx, CREAM, 4)
    puppy(ctx, 52, 540, 136, SPOTTY_PUP, shadow=False)
    ball(ctx, 250, 690, 20)
    bone(ctx, 800, 720, 64, 16, angle=0.2)
    # lamp
    rounded_rect(ctx, 286, 360, 8, 200, 3)
    fill_stroke(ctx, OUTLINE_DARK, 2)
    polygon(ctx, [(250, 380), (330, 380), (310, 320), (270, 320)], SUN, 4)
    veil(ctx, hexrgb("#FFF6EA"), 0.45)


def meadow(ctx):
    sky_background(ctx, W, H, hexrgb("#FFC9A8"), hexrgb("#FFF1D6"))
    ctx.set_source(rgrad(820, 420, 30, 420, [(0, (1, 0.95, 0.7, 0.8)), (1, (1, 0.95, 0.7, 0))]))
    ctx.paint()
    # rainbow
    for k, col in enumerate((CORAL, hexrgb("#FFB36B"), SUN, GRASS, SKY, LILAC)):
        ctx.new_sub_path()
        ctx.arc(170, 470, 330 - k * 16, math.pi, 1.5 * math.pi + 0.25)
        ctx.set_source_rgba(*with_alpha(col, 0.75))
        ctx.set_line_width(16)
        ctx.stroke()
    for x, y, w in ((150, 470, 170), (620, 90, 150), (900, 170, 130)):
        cloud(ctx, x, y, w)
    hill(ctx, W, H, [(100, 500), (330, 470), (600, 500), (850, 460), (1000, 480)], hexrgb("#C9E88F"), lw=4)
    hill(ctx, W, H, [(60, 580), (300, 560), (515, 575), (760, 552), (980, 585)],
         vgrad(540, 768, [(0, hexrgb("#A8DC72")), (1, hexrgb("#79C257"))]), lw=5)
    rnd = random.Random(9)
    flowers(ctx, rnd, 60, 600, 760)
    tufts(ctx, rnd, 30, 600, 760)
    # butterflies
    puppy(ctx, 40, 606, 136, GOLDEN_PUP, eyes="happy")
    for x, y, col in ((200, 590, PINK), (930, 560, LILAC), (960, 680, SUN)):
        for side in (-1, 1):
            ellipse(ctx, x + side * 10, y - 6, 10, 13, side * 0.4)
            fill_stroke(ctx, col, 2.5)
            ellipse(ctx, x + side * 8, y + 10, 7, 8, side * 0.3)
            fill_stroke(ctx, col, 2.5)
        rounded_rect(ctx, x - 2.5, y - 14, 5, 30, 2.5)
        fill_stroke(ctx, OUTLINE, 1)
    veil(ctx, hexrgb("#FFF9EE"))


SCENES = {"park": park, "garden": garden, "beach": beach, "snow": snow,
          "livingroom": livingroom, "meadow": meadow}


def main():
    for _, name in BACKGROUNDS:
        surf, ctx = canvas(W, H)
        SCENES[name](ctx)
        save_jpg(surf, background_path(name), quality=90)


if __name__ == "__main__":
    main()
