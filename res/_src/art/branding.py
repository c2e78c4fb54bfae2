"""Partner splash pictures, 1024x768 JPEG, shown one after another at start-up.

The partners are our own little studios: "Happy Paws Studio" and
"Waggletail Games".
"""
import math

from palette import *

W, H = 1024, 768


def sunburst(ctx, cx, cy, rays, c1, c2, r=1400, twist=0.0):
    ctx.set_source_rgba(*c1)
    ctx.paint()
    ctx.set_source_rgba(*c2)
    for i in range(rays):
        a0 = twist + i * 2 * math.pi / rays
        a1 = a0 + math.pi / rays
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a0, a1)
        ctx.close_path()
        ctx.fill()


def vignette(ctx, strength=0.28):
    ctx.set_source(rgrad(W / 2, H / 2, 300, 700, [(0, (0.42, 0.26, 0.15, 0)),
                                                   (1, (0.42, 0.26, 0.15, strength))]))
    ctx.paint()


def happy_paws():
    surf, ctx = canvas(W, H)
    sunburst(ctx, 512, 320, 24, hexrgb("#FFF4DC"), hexrgb("#FFE9B0"))
    ctx.set_source(rgrad(512, 320, 60, 520, [(0, (1, 1, 1, 0.7)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    vignette(ctx, 0.22)
    # confetti of small paws and hearts
    for x, y, sz, a, col in ((120, 110, 46, -0.4, PINK), (900, 130, 40, 0.5, SKY),
                             (150, 560, 38, 0.3, hexrgb("#C5E7A8")), (880, 590, 44, -0.3, PINK),
                             (260, 300, 28, 0.6, SUN), (770, 330, 30, -0.6, SUN),
                             (60, 380, 30, 0.1, SKY), (960, 420, 30, -0.2, hexrgb("#C5E7A8"))):
        paw_print(ctx, x, y, sz, fill=col, lw=3.5, angle=a)
    for x, y, sz, a in ((300, 120, 34, -0.3), (720, 110, 30, 0.3), (210, 450, 26, 0.2),
                        (820, 470, 28, -0.25)):
        heart(ctx, x, y, sz, fill=CORAL, lw=3.5, angle=a)
    # the badge
    cx, cy, R = 512, 300, 190
    ctx.new_sub_path()
    ctx.arc(cx + 6, cy + 10, R + 14, 0, 2 * math.pi)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.25))
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(cx, cy, R + 14, 0, 2 * math.pi)
    fill_stroke(ctx, vgrad(cy - R, cy + R, [(0, hexrgb("#FFA596")), (1, CORAL_DEEP)]), 8)
    # dotted stitching on the ring
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.set_line_width(4)
    ctx.set_dash([2, 12])
    ctx.arc(cx, cy, R + 1, 0, 2 * math.pi)
    ctx.stroke()
    ctx.set_dash([])
    ctx.new_sub_path()
    ctx.arc(cx, cy, R - 12, 0, 2 * math.pi)
    fill_stroke(ctx, vgrad(cy - R, cy + R, [(0, hexrgb("#BFE6FA")), (1, SKY)]), 7)
    # inside the badge: hills and the puppy's head peeking up
    ctx.save()
    ctx.arc(cx, cy, R - 15, 0, 2 * math.pi)
    ctx.clip()
    cloud(ctx, cx - 105, cy - 120, 100, lw=3.5)
    cloud(ctx, cx + 118, cy - 96, 74, lw=3.5)
    hill(ctx, W, H, [(cx - 160, cy + 70), (cx, cy + 52), (cx + 170, cy + 80)], GRASS, lw=6)
    puppy(ctx, cx - 210, cy - 128, 420, coat=GOLDEN_PUP, tail_up=False, shadow=False)
    ctx.restore()
    # paws holding the rim of the badge
    for side in (-1, 1):
        px = cx + side * 78
        py = cy + R - 6
        ellipse(ctx, px, py, 42, 30)
        fill_stroke(ctx, hexrgb("#F2C27B"), 7)
        ctx.set_source_rgba(*OUTLINE)
        ctx.set_line_width(4)
        for t in (-12, 12):
            ctx.move_to(px + t, py + 4)
            ctx.line_to(px + t, py + 26)
        ctx.stroke()
    # name
    fill = vgrad(520, 610, [(0, hexrgb("#FFE27A")), (1, hexrgb("#F7A23A"))])
    cartoon_text(ctx, "Happy Paws", 512, 600, 92, fill, lw=14)
    cartoon_text(ctx, "STUDIO", 512, 672, 50, CORAL, lw=10, face=FONT_TALL)
    ctx.select_font_face(FONT_ROUND, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(24)
    text = "made with love for little paws"
    ext = ctx.text_extents(text)
    ctx.set_source_rgba(*OUTLINE)
    ctx.move_to(512 - ext.width / 2 - ext.x_bearing, 724)
    ctx.show_text(text)
    heart(ctx, 512 + ext.width / 2 + 22, 716, 22, fill=CORAL, lw=3)
    heart(ctx, 512 - ext.width / 2 - 22, 716, 22, fill=CORAL, lw=3)
    return to_pil(surf)


def waggletail():
    surf, ctx = canvas(W, H)
    sky_background(ctx, W, H, hexrgb("#5DB3EA"), hexrgb("#E4F5FD"))
    ctx.set_source(rgrad(300, 420, 40, 420, [(0, (1, 1, 0.9, 0.55)), (1, (1, 1, 0.9, 0))]))
    ctx.paint()
    sun(ctx, 520, 104, 50)
    cloud(ctx, 150, 120, 170)
    cloud(ctx, 880, 90, 150)
    cloud(ctx, 700, 250, 90)
    hill(ctx, W, H, [(140, 590), (420, 560), (700, 600), (960, 570)],
         vgrad(540, 768, [(0, GRASS), (1, hexrgb("#6CC154"))]), lw=6)
    for x, y, r, col in ((80, 660, 14, WHITE), (180, 720, 12, PINK), (940, 650, 14, PINK),
                         (860, 720, 12, WHITE), (560, 700, 11, SUN), (660, 660, 12, WHITE)):
        flower(ctx, x, y, r, petal=col, centre=SUN if col != SUN else CORAL)
    # the puppy, wagging
    px, py, ps = 110, 222, 390
    puppy(ctx, px, py, ps, coat=SPOTTY_PUP, eyes="happy")
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(6)
    s = ps / 400.0
    tx, ty = px + 362 * s, py + 250 * s
    for i, rr in enumerate((44, 64)):
        ctx.arc(tx - 10, ty + 20, rr, -1.15, -0.35)
        ctx.stroke()
    # name, to the right
    fill = vgrad(250, 420, [(0, hexrgb("#FFE27A")), (1, hexrgb("#F7A23A"))])
    ctx.save()
    ctx.translate(680, 350)
    ctx.rotate(-0.06)
    cartoon_text(ctx, "Waggletail", 0, 0, 96, fill, lw=15)
    ctx.restore()
    # ribbon with GAMES
    ctx.save()
    ctx.translate(690, 440)
    ctx.rotate(-0.06)
    for side in (-1, 1):
        ex = side * 120
        ctx.move_to(ex, -24)
        ctx.line_to(ex + side * 56, -22)
        ctx.line_to(ex + side * 40, 6)
        ctx.line_to(ex + side * 56, 34)
        ctx.line_to(ex, 32)
        ctx.close_path()
        fill_stroke(ctx, hexrgb("#4FA3D6"), 6)
    ctx.move_to(-140, -36)
    ctx.curve_to(-40, -46, 40, -46, 140, -36)
    ctx.line_to(140, 30)
    ctx.curve_to(40, 20, -40, 20, -140, 30)
    ctx.close_path()
    fill_stroke(ctx, vgrad(-40, 30, [(0, hexrgb("#9BD8F7")), (1, SKY)]), 6)
    cartoon_text(ctx, "GAMES", 0, 18, 52, CREAM, lw=9, face=FONT_TALL, shadow=False)
    ctx.restore()
    # bouncing ball and bone
    ball(ctx, 900, 556, 34, base=SUN, stripe=CORAL, lw=6)
    bone(ctx, 640, 600, 96, 24, angle=0.25)
    paw_print(ctx, 520, 660, 34, fill=with_alpha(GRASS_DARK, 0.6), outline=None, angle=1.2)
    paw_print(ctx, 470, 720, 34, fill=with_alpha(GRASS_DARK, 0.6), outline=None, angle=1.0)
    # tagline
    ctx.select_font_face(FONT_ROUND, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(30)
    text = "tails up, let's play!"
    ext = ctx.text_extents(text)
    ctx.save()
    ctx.translate(690, 520)
    ctx.rotate(-0.06)
    ctx.set_source_rgba(*OUTLINE)
    ctx.move_to(-ext.width / 2 - ext.x_bearing, 0)
    ctx.show_text(text)
    ctx.restore()
    return to_pil(surf)


if __name__ == "__main__":
    save_jpg(happy_paws(), "gfx/branding/partnerscreen-1.jpg")
    save_jpg(waggletail(), "gfx/branding/partnerscreen-2.jpg")
