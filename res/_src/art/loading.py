"""Loading screen: background, the puppy that fills from the bottom, and the logo.

The puppy picture is drawn centred on (515, 404) by the game; the background
holds a faded copy of the same puppy at exactly that place, so the colour one
seems to fill it in as loading goes on.
"""
import math
import random

from PIL import Image, ImageEnhance, ImageOps

from palette import *

W, H = 1024, 768
DOG = 400                        # dog.png is DOG x DOG (even, so it centres exactly)
DOG_X, DOG_Y = 515 - DOG // 2, 404 - DOG // 2


def make_dog():
    surf, ctx = canvas(DOG, DOG)
    puppy(ctx, 0, 0, DOG, coat=TAN_PUP)
    return to_pil(surf)


def ghost_of(img):
    """The pale, faded version of the puppy that waits in the background."""
    rgb = img.convert("RGB")
    grey = ImageOps.grayscale(rgb)
    # lighten: outlines become soft lilac-white lines, fills almost white
    light = grey.point(lambda v: int(255 - (255 - v) * 0.42))
    tint = Image.merge("RGB", (light.point(lambda v: int(v * 0.97)), light,
                               light.point(lambda v: min(255, int(v * 1.0 + 6)))))
    alpha = img.split()[3].point(lambda a: int(a * 0.72))
    out = tint.convert("RGBA")
    out.putalpha(alpha)
    return out


def make_back(dog):
    surf, ctx = canvas(W, H)
    sky_background(ctx, W, H, hexrgb("#64B8EC"), hexrgb("#E4F5FD"))
    # soft sun glow
    ctx.set_source(rgrad(900, 110, 20, 330, [(0, (1, 0.96, 0.75, 0.75)), (1, (1, 0.96, 0.75, 0))]))
    ctx.paint()
    sun(ctx, 900, 112, 58)
    cloud(ctx, 640, 92, 170)
    cloud(ctx, 150, 318, 150)
    cloud(ctx, 880, 318, 128)
    cloud(ctx, 716, 236, 92)
    # birds
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(3)
    for bx, by, bs in ((560, 196, 12), (590, 182, 9), (250, 250, 10)):
        ctx.move_to(bx - bs, by)
        ctx.curve_to(bx - bs * 0.5, by - bs * 0.7, bx - bs * 0.2, by - bs * 0.6, bx, by)
        ctx.curve_to(bx + bs * 0.2, by - bs * 0.6, bx + bs * 0.5, by - bs * 0.7, bx + bs, by)
        ctx.stroke()
    # hills, far to near
    hill(ctx, W, H, [(120, 470), (330, 505), (560, 462), (800, 500), (990, 458)],
         hexrgb("#B5E39B"), lw=4)
    # a tree on the far hill
    ctx.set_source_rgba(*OUTLINE)
    rounded_rect(ctx, 858, 420, 14, 60, 5)
    fill_stroke(ctx, hexrgb("#B07A4A"), 3.5)
    for tx, ty, tr in ((852, 418, 26), (880, 412, 24), (866, 392, 28)):
        ctx.new_sub_path()
        ctx.arc(tx, ty, tr, 0, 2 * math.pi)
    crown = ctx.copy_path()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(7)
    ctx.stroke()
    ctx.append_path(crown)
    ctx.set_source_rgba(*GRASS_DARK)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ellipse(ctx, 858, 388, 12, 7, -0.4)
    ctx.fill()
    hill(ctx, W, H, [(60, 560), (300, 540), (515, 556), (760, 534), (980, 566)],
         vgrad(520, 768, [(0, GRASS), (1, hexrgb("#6CC154"))]), lw=5)
    # a little grassy mound where the puppy sits
    ellipse(ctx, 515, 598, 190, 26)
    fill_stroke(ctx, hexrgb("#9FDC80"), 4)
    # flowers, tufts, paw-print trail, toys
    rnd = random.Random(7)
    for x, y, r, col in ((90, 610, 13, WHITE), (180, 660, 11, PINK), (262, 610, 10, WHITE),
                         (790, 622, 12, PINK), (880, 668, 13, WHITE), (955, 604, 10, SUN),
                         (60, 700, 10, SUN), (975, 720, 11, PINK), (230, 735, 9, WHITE),
                         (815, 742, 9, SUN)):
        ctx.set_source_rgba(*GRASS_DARK)
        ctx.set_line_width(3)
        ctx.move_to(x, y + r)
        ctx.line_to(x, y + r * 2.4)
        ctx.stroke()
        flower(ctx, x, y, r, petal=col, centre=SUN if col != SUN else CORAL)
    for i in range(22):
        x = rnd.uniform(20, W - 20)
        y = rnd.uniform(585, 760)
        if 300 < x < 730 and y < 640:
            continue
        grass_tuft(ctx, x, y, rnd.uniform(10, 16))
    for i, (px, py) in enumerate(((70, 760), (118, 730), (146, 690), (196, 668), (222, 628))):
        paw_print(ctx, px, py, 26, fill=with_alpha(GRASS_DARK, 0.55), outline=None,
                  angle=0.75 + (0.25 if i % 2 else -0.1))
    bone(ctx, 850, 604, 70, 18, angle=-0.35)
    ball(ctx, 190, 592, 22)
    # ribbon for the loading text: 20 px text, top at y = 710
    rw = 420
    x0 = 512 - rw // 2
    for side in (-1, 1):
        ex = 512 + side * (rw / 2 - 10)
        ctx.move_to(ex, 704)
        ctx.line_to(ex + side * 52, 706)
        ctx.line_to(ex + side * 36, 724)
        ctx.line_to(ex + side * 52, 744)
        ctx.line_to(ex, 742)
        ctx.close_path()
        fill_stroke(ctx, hexrgb("#8A5A36"), 4)
    rounded_rect(ctx, x0, 697, rw, 44, 14)
    fill_stroke(ctx, vgrad(697, 741, [(0, hexrgb("#8F5C36")), (1, OUTLINE)]), 4, OUTLINE_DARK)
    ctx.set_source_rgba(1, 0.9, 0.6, 0.35)
    ctx.set_line_width(2)
    ctx.set_dash([6, 6])
    rounded_rect(ctx, x0 + 6, 703, rw - 12, 32, 10)
    ctx.stroke()
    ctx.set_dash([])
    for side in (-1, 1):
        paw_print(ctx, 512 + side * (rw / 2 - 26), 719, 22, fill=SUN, outline=None)
    img = to_pil(surf)
    img.alpha_composite(ghost_of(dog), (DOG_X, DOG_Y))
    return img


def make_logo():
    w, h = 500, 200
    surf, ctx = canvas(w, h)
    # bones and paws behind the title
    bone(ctx, 420, 44, 78, 20, angle=0.45)
    paw_print(ctx, 40, 44, 38, fill=PINK, angle=-0.4)
    # title
    fill = vgrad(36, 118, [(0, hexrgb("#FFE27A")), (0.55, SUN), (1, hexrgb("#F7A23A"))])
    cartoon_text(ctx, "Brindlemoor", 250, 118, 88, fill, lw=13)
    # ribbon with the subtitle
    rx0, rx1, ry0, ry1 = 80, 420, 136, 182
    for side in (-1, 1):
        ex = rx0 + 8 if side < 0 else rx1 - 8
        ctx.move_to(ex, ry0 + 8)
        ctx.line_to(ex + side * 48, ry0 + 8)
        ctx.line_to(ex + side * 34, (ry0 + ry1) / 2 + 6)
        ctx.line_to(ex + side * 48, ry1 + 4)
        ctx.line_to(ex, ry1 + 4)
        ctx.close_path()
        fill_stroke(ctx, CORAL_DEEP, 5)
    ctx.move_to(rx0, ry0)
    ctx.curve_to(200, ry0 - 10, 280, ry0 - 10, rx1, ry0)
    ctx.line_to(rx1, ry1)
    ctx.curve_to(280, ry1 - 10, 200, ry1 - 10, rx0, ry1)
    ctx.close_path()
    fill_stroke(ctx, vgrad(ry0, ry1, [(0, hexrgb("#FF9E8F")), (1, CORAL)]), 5)
    ctx.select_font_face(FONT_ROUND, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cartoon_text(ctx, "Puppy Puzzle Parade", 250, 170, 28, CREAM, lw=5, shadow=False, shine=False)
    heart(ctx, 470, 158, 30, fill=PINK, lw=4, angle=0.3)
    sparkle(ctx, 20, 120, 12)
    sparkle(ctx, 488, 104, 9)
    return to_pil(surf)


if __name__ == "__main__":
    dog = make_dog()
    save_png(dog, "gfx/gui/loading/dog.png")
    save_jpg(make_back(dog), "gfx/gui/loading/back.jpg", quality=93)
    save_png(make_logo(), "gfx/gui/loading/eng/logo.png")
