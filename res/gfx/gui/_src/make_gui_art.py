#!/usr/bin/env python3
"""Draws the GUI themes (window, menu bar and slider pieces) and the pictures
of the demonstration layout. Run from anywhere:

    /usr/bin/python3 res/gfx/gui/_src/make_gui_art.py

Writes res/gfx/gui/window/{temat1,temat2}/... and res/gfx/gui/demo/*.png.
"""
import math
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
GUI = os.path.dirname(HERE)

CREAM = (255, 244, 220)
SKY = (126, 200, 240)
GRASS = (139, 211, 107)
SUNNY = (255, 212, 94)
CORAL = (255, 138, 122)
BROWN = (107, 66, 38)
PINK = (247, 168, 184)
WOOD = (214, 160, 102)
WOOD_GRAIN = (186, 128, 74)
WOOD_LIGHT = (236, 192, 138)
SKY_LIGHT = (184, 228, 250)
SKY_DEEP = (92, 170, 222)
GREY = (190, 182, 170)
WHITE = (255, 255, 250)


def col(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


def save(s, *parts):
    path = os.path.join(GUI, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    s.write_to_png(path)


def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def paw(ctx, cx, cy, s, fill, outline=BROWN):
    """A paw print centred on (cx, cy), about s pixels across."""
    pads = [(-0.30, -0.22, 0.13), (-0.10, -0.38, 0.13), (0.12, -0.38, 0.13), (0.31, -0.20, 0.13)]
    ctx.save()
    ctx.set_line_width(max(1.0, s * 0.07))
    for dx, dy, r in pads:
        ctx.new_sub_path()
        ctx.arc(cx + dx * s, cy + dy * s, r * s, 0, 2 * math.pi)
        col(ctx, fill)
        ctx.fill_preserve()
        col(ctx, outline)
        ctx.stroke()
    ctx.save()
    ctx.translate(cx, cy + 0.12 * s)
    ctx.scale(0.30 * s, 0.24 * s)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    col(ctx, fill)
    ctx.fill_preserve()
    col(ctx, outline)
    ctx.stroke()
    ctx.restore()


def cut(src, x, y, w, h):
    s, ctx = surface(w, h)
    ctx.set_source_surface(src, -x, -y)
    ctx.paint()
    return s


def slice9(src, c, folder, names):
    """Cuts a 3c x 3c template into its nine pieces, saved under names
    (order: top-left, top, top-right, right, bottom-right, bottom,
    bottom-left, left, middle)."""
    spots = [(0, 0), (1, 0), (2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (0, 1), (1, 1)]
    for (i, j), name in zip(spots, names):
        save(cut(src, i * c, j * c, c, c), folder, name)


# ---------------------------------------------------------------- windows

WINDOW_NAMES = ["leftUp.png", "up.png", "rightUp.png", "right.png", "rightDown.png",
                "down.png", "leftDown.png", "left.png", "middle.png"]


def window_template(band, stripe, light, paw_fill):
    c = 36
    t = 3 * c
    s, ctx = surface(t, t)
    # Concentric rounded rectangles keep every straight stretch uniform, so
    # the edges and the middle stretch cleanly.
    rrect(ctx, 1, 1, t - 2, t - 2, 24)
    col(ctx, BROWN)
    ctx.fill()
    rrect(ctx, 3.5, 3.5, t - 7, t - 7, 21.5)
    col(ctx, band)
    ctx.fill()
    ctx.set_line_width(2)
    rrect(ctx, 8, 8, t - 16, t - 16, 17)
    col(ctx, stripe)
    ctx.stroke()
    ctx.set_line_width(1.2)
    rrect(ctx, 5.5, 5.5, t - 11, t - 11, 19.5)
    col(ctx, light, 0.9)
    ctx.stroke()
    rrect(ctx, 13, 13, t - 26, t - 26, 11)
    col(ctx, BROWN)
    ctx.fill()
    rrect(ctx, 15, 15, t - 30, t - 30, 9)
    col(ctx, CREAM)
    ctx.fill()
    ctx.set_line_width(3)
    rrect(ctx, 16.5, 16.5, t - 33, t - 33, 7.5)
    col(ctx, (244, 226, 194))
    ctx.stroke()
    # Paw accents on the four corners.
    for cx, cy in [(12, 12), (t - 12, 12), (t - 12, t - 12), (12, t - 12)]:
        paw(ctx, cx, cy, 17, paw_fill)
    return s, c


def bar_pieces(folder):
    h = 36
    # Caps and a one-pixel middle: the bar stretches the middle by pixels.
    w = 60
    s, ctx = surface(w, h)
    rrect(ctx, 1, 2, w - 2, h - 4, 15)
    col(ctx, BROWN)
    ctx.fill()
    rrect(ctx, 3, 4, w - 6, h - 8, 13)
    col(ctx, SUNNY)
    ctx.fill()
    ctx.set_line_width(2)
    ctx.move_to(14, 9)
    ctx.line_to(w - 14, 9)
    col(ctx, (255, 236, 170))
    ctx.stroke()
    ctx.move_to(14, h - 9)
    ctx.line_to(w - 14, h - 9)
    col(ctx, (236, 184, 70))
    ctx.stroke()
    save(cut(s, 0, 0, 24, h), folder, "barLeft.png")
    save(cut(s, 30, 0, 1, h), folder, "barMiddle.png")
    save(cut(s, w - 24, 0, 24, h), folder, "barRight.png")
    # Small paws on the caps.
    # A paw on the right cap only: the menu titles start over the left one.
    for name, cx in (("barRight.png", 11),):
        cap = cairo.ImageSurface.create_from_png(os.path.join(GUI, folder, name))
        ctx2 = cairo.Context(cap)
        paw(ctx2, cx, h / 2 + 1, 13, PINK)
        save(cap, folder, name)

    # The drop-down box: cream with a brown rim, cut from a 3 x 14 template.
    c = 14
    s, ctx = surface(3 * c, 3 * c)
    rrect(ctx, 1, 1, 3 * c - 2, 3 * c - 2, 9)
    col(ctx, BROWN)
    ctx.fill()
    rrect(ctx, 3, 3, 3 * c - 6, 3 * c - 6, 7)
    col(ctx, CREAM)
    ctx.fill()
    ctx.set_line_width(1.5)
    rrect(ctx, 5, 5, 3 * c - 10, 3 * c - 10, 5)
    col(ctx, PINK, 0.8)
    ctx.stroke()
    slice9(s, c, folder, ["boxLU.png", "boxU.png", "boxRU.png", "boxR.png", "boxRD.png",
                          "boxD.png", "boxLD.png", "boxL.png", "boxMiddle.png"])


def slider_pieces(folder):
    # Track: 16 wide, rounded ends; thumb: 14 wide, sunny.
    def capsule(w, h, fill, rim=BROWN):
        s, ctx = surface(w, h)
        rrect(ctx, 1, 1, w - 2, h - 2, (w - 2) / 2.0)
        col(ctx, rim)
        ctx.fill()
        rrect(ctx, 3, 3, w - 6, h - 6, (w - 6) / 2.0)
        col(ctx, fill)
        ctx.fill()
        return s

    track = capsule(16, 40, CREAM)
    save(cut(track, 0, 0, 16, 10), folder, "trackTop.png")
    save(cut(track, 0, 16, 16, 8), folder, "trackMiddle.png")
    save(cut(track, 0, 30, 16, 10), folder, "trackBottom.png")
    thumb = capsule(14, 26, SUNNY)
    save(cut(thumb, 0, 0, 14, 7), folder, "thumbTop.png")
    save(cut(thumb, 0, 10, 14, 6), folder, "thumbMiddle.png")
    save(cut(thumb, 0, 19, 14, 7), folder, "thumbBottom.png")

    for name, up in (("arrowUp.png", True), ("arrowDown.png", False)):
        fw, fh = 24, 20
        s, ctx = surface(fw * 4, fh)
        for i, fill in enumerate((CREAM, SUNNY, CORAL, GREY)):
            x0 = i * fw
            dy = 1 if i == 2 else 0
            rrect(ctx, x0 + 1, 1 + dy, fw - 2, fh - 2, 7)
            col(ctx, BROWN)
            ctx.fill()
            rrect(ctx, x0 + 3, 3 + dy, fw - 6, fh - 6, 5)
            col(ctx, fill)
            ctx.fill()
            ctx.new_path()
            if up:
                ctx.move_to(x0 + fw / 2, 6 + dy)
                ctx.line_to(x0 + fw - 7, fh - 7 + dy)
                ctx.line_to(x0 + 7, fh - 7 + dy)
            else:
                ctx.move_to(x0 + fw / 2, fh - 6 + dy)
                ctx.line_to(x0 + fw - 7, 7 + dy)
                ctx.line_to(x0 + 7, 7 + dy)
            ctx.close_path()
            col(ctx, BROWN if i != 3 else (150, 140, 130))
            ctx.fill()
        save(s, folder, name)


THEME_TEXT = """TEMAT {
\tOKNO {
\t\tleftUp = "{f}/leftUp.png"
\t\tUp = "{f}/up.png"
\t\trightUp = "{f}/rightUp.png"
\t\tright = "{f}/right.png"
\t\trightdown = "{f}/rightDown.png"
\t\tdown = "{f}/down.png"
\t\tleftdown = "{f}/leftDown.png"
\t\tleft = "{f}/left.png"
\t\tsrodek = "{f}/middle.png"
\t}
\tBELKA {
\t\tlewo = "{f}/barLeft.png"
\t\tsrodek = "{f}/barMiddle.png"
\t\tprawo = "{f}/barRight.png"
\t\ttextRGB = 107, 66, 38
\t\toutLineRGB = 107, 66, 38
\t\tbackRGB = {back}
\t\tLU = "{f}/boxLU.png"
\t\tU = "{f}/boxU.png"
\t\tRU = "{f}/boxRU.png"
\t\tR = "{f}/boxR.png"
\t\tRD = "{f}/boxRD.png"
\t\tD = "{f}/boxD.png"
\t\tLD = "{f}/boxLD.png"
\t\tL = "{f}/boxL.png"
\t\tMiddle = "{f}/boxMiddle.png"
\t}
\tSUWAK {
\t\tprzyciskGora = "{f}/arrowUp.png"
\t\tprzyciskDol = "{f}/arrowDown.png"
\t\tpasekGora = "{f}/trackTop.png"
\t\tpasekSrodek = "{f}/trackMiddle.png"
\t\tpasekDol = "{f}/trackBottom.png"
\t\tsuwakGora = "{f}/thumbTop.png"
\t\tsuwakSrodek = "{f}/thumbMiddle.png"
\t\tsuwakDol = "{f}/thumbBottom.png"
\t}
}
"""


def theme(folder, file_name, band, stripe, light, paw_fill, back):
    s, c = window_template(band, stripe, light, paw_fill)
    slice9(s, c, os.path.join("window", folder), WINDOW_NAMES)
    bar_pieces(os.path.join("window", folder))
    slider_pieces(os.path.join("window", folder))
    text = THEME_TEXT.replace("{f}", folder).replace("{back}", back)
    with open(os.path.join(GUI, "window", file_name), "w", newline="\n") as f:
        f.write(text)


# ------------------------------------------------------------------- demo

def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    ctx.new_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def demo_play():
    s, ctx = surface(84, 84)
    ctx.arc(42, 42, 39, 0, 2 * math.pi)
    col(ctx, BROWN)
    ctx.fill()
    ctx.arc(42, 42, 35.5, 0, 2 * math.pi)
    col(ctx, GRASS)
    ctx.fill()
    ctx.set_line_width(4)
    ctx.arc(42, 42, 28, math.pi * 1.1, math.pi * 1.5)
    col(ctx, (196, 238, 170))
    ctx.stroke()
    ctx.new_path()
    ctx.move_to(34, 26)
    ctx.line_to(60, 42)
    ctx.line_to(34, 58)
    ctx.close_path()
    col(ctx, CREAM)
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    col(ctx, BROWN)
    ctx.stroke()
    paw(ctx, 66, 66, 16, PINK)
    save(s, "demo", "play.png")


def bone_shape(ctx, x0, y0, w, h):
    r = h * 0.27
    ctx.new_path()
    for cx, cy in ((x0 + r + 2, y0 + r + 2), (x0 + r + 2, y0 + h - r - 2),
                   (x0 + w - r - 2, y0 + r + 2), (x0 + w - r - 2, y0 + h - r - 2)):
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
    rrect(ctx, x0 + r, y0 + h * 0.24, w - 2 * r, h * 0.52, h * 0.12)


def demo_bone():
    w, h = 140, 56
    s, ctx = surface(w * 4, h)
    for i, fill in enumerate((CREAM, SUNNY, CORAL, GREY)):
        x0 = i * w
        dy = 2 if i == 2 else 0
        ctx.save()
        ctx.translate(0, dy)
        # The outline stroked wide first and the fill over it: one clean rim
        # around the joined shapes.
        bone_shape(ctx, x0 + 2, 2, w - 4, h - 6)
        ctx.set_line_width(6)
        col(ctx, BROWN if i != 3 else (140, 128, 116))
        ctx.stroke_preserve()
        col(ctx, fill)
        ctx.fill()
        paw(ctx, x0 + w / 2, h / 2 - 1, 20, PINK if i != 3 else (214, 206, 196),
            BROWN if i != 3 else (140, 128, 116))
        ctx.restore()
    save(s, "demo", "bone.png")


def demo_star():
    c = 76
    s, ctx = surface(c * 2, c)
    for i in range(2):
        cx = i * c + c / 2
        if i == 1:
            grad = cairo.RadialGradient(cx, c / 2, 4, cx, c / 2, c / 2)
            grad.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.9)
            grad.add_color_stop_rgba(1, 1, 0.83, 0.37, 0)
            ctx.set_source(grad)
            ctx.arc(cx, c / 2, c / 2, 0, 2 * math.pi)
            ctx.fill()
        star_path(ctx, cx, c / 2 + 2, 32, 14)
        col(ctx, SKY if i == 0 else SUNNY)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        col(ctx, BROWN)
        ctx.stroke()
        ctx.arc(cx - 6, c / 2 - 2, 3, 0, 2 * math.pi)
        ctx.arc(cx + 6, c / 2 - 2, 3, 0, 2 * math.pi)
        col(ctx, BROWN)
        ctx.fill()
        ctx.set_line_width(2)
        ctx.arc(cx, c / 2 + 4, 5, 0.15 * math.pi, 0.85 * math.pi)
        ctx.stroke()
    save(s, "demo", "star.png")


def demo_ball():
    c = 68
    s, ctx = surface(c * 8, c)

    def ball(cx, cy, rx, ry, angle, fill=CORAL):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(rx / 26.0, ry / 26.0)
        ctx.arc(0, 0, 26, 0, 2 * math.pi)
        col(ctx, fill)
        ctx.fill_preserve()
        ctx.save()
        ctx.clip()
        ctx.rotate(angle)
        ctx.set_line_width(7)
        col(ctx, CREAM)
        ctx.move_to(-30, -8)
        ctx.curve_to(-10, -18, 10, 2, 30, -8)
        ctx.stroke()
        ctx.move_to(-30, 12)
        ctx.curve_to(-10, 2, 10, 22, 30, 12)
        ctx.stroke()
        ctx.restore()
        ctx.set_line_width(3)
        col(ctx, BROWN)
        ctx.arc(0, 0, 26, 0, 2 * math.pi)
        ctx.stroke()
        ctx.restore()

    for i in range(4):   # rolling
        ball(i * c + c / 2, c / 2 + 2, 26, 26, i * math.pi / 4)
    ball(4 * c + c / 2, c / 2 + 6, 29, 23, 0, SUNNY)   # squashed under the pointer
    ball(5 * c + c / 2, c / 2 + 3, 27, 26, 0.2, SUNNY)
    for i in (6, 7):   # bouncing with sparkles
        dy = -6 if i == 6 else 2
        ball(i * c + c / 2, c / 2 + dy, 26, 26, 0.5 * i, GRASS)
        for k in range(3):
            a = k * 2.1 + i
            star_path(ctx, i * c + c / 2 + 28 * math.cos(a), c / 2 + dy + 26 * math.sin(a), 6, 2.5)
            col(ctx, SUNNY)
            ctx.fill()
    save(s, "demo", "ball.png")


def demo_puppy():
    w, h = 120, 112
    s, ctx = surface(w * 4, h)
    ear = (150, 98, 58)
    fur = (236, 200, 150)
    for i in range(4):
        ox = i * w
        cx, cy = ox + w / 2, h / 2 + 6
        lift = 10 if i == 2 else 0
        # ears
        for side in (-1, 1):
            ctx.save()
            ctx.translate(cx + side * 36, cy - 18 - lift)
            ctx.rotate(side * (0.35 if i != 2 else -0.2))
            ctx.scale(1, 1.6)
            ctx.arc(0, 0, 15, 0, 2 * math.pi)
            ctx.restore()
            col(ctx, ear)
            ctx.fill_preserve()
            ctx.set_line_width(3)
            col(ctx, BROWN)
            ctx.stroke()
        # head
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1.1, 1.0)
        ctx.arc(0, 0, 38, 0, 2 * math.pi)
        ctx.restore()
        col(ctx, fur)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        col(ctx, BROWN)
        ctx.stroke()
        # patch over one eye
        ctx.save()
        ctx.translate(cx + 15, cy - 10)
        ctx.scale(1.2, 1.0)
        ctx.arc(0, 0, 11, 0, 2 * math.pi)
        ctx.restore()
        col(ctx, (214, 164, 110))
        ctx.fill()
        # eyes
        for side in (-1, 1):
            ex, ey = cx + side * 15, cy - 9
            if i == 1:
                ctx.set_line_width(3)
                ctx.move_to(ex - 6, ey)
                ctx.line_to(ex + 6, ey)
                col(ctx, BROWN)
                ctx.stroke()
            else:
                ctx.arc(ex, ey, 6.5, 0, 2 * math.pi)
                col(ctx, BROWN)
                ctx.fill()
                ctx.arc(ex + 2, ey - 2, 2.2, 0, 2 * math.pi)
                col(ctx, WHITE)
                ctx.fill()
        # muzzle and nose
        ctx.save()
        ctx.translate(cx, cy + 14)
        ctx.scale(1.4, 1.0)
        ctx.arc(0, 0, 13, 0, 2 * math.pi)
        ctx.restore()
        col(ctx, CREAM)
        ctx.fill()
        ctx.save()
        ctx.translate(cx, cy + 8)
        ctx.scale(1.4, 1.0)
        ctx.arc(0, 0, 5, 0, 2 * math.pi)
        ctx.restore()
        col(ctx, BROWN)
        ctx.fill()
        ctx.set_line_width(2.5)
        ctx.move_to(cx - 9, cy + 18)
        ctx.curve_to(cx - 4, cy + 23, cx, cy + 20, cx, cy + 15)
        ctx.curve_to(cx, cy + 20, cx + 4, cy + 23, cx + 9, cy + 18)
        ctx.stroke()
        if i == 3:   # happy tongue
            rrect(ctx, cx - 6, cy + 19, 12, 15, 6)
            col(ctx, PINK)
            ctx.fill_preserve()
            ctx.set_line_width(2)
            col(ctx, BROWN)
            ctx.stroke()
        # cheeks
        for side in (-1, 1):
            ctx.arc(cx + side * 28, cy + 10, 6, 0, 2 * math.pi)
            col(ctx, PINK, 0.7)
            ctx.fill()
    save(s, "demo", "puppy.png")


def demo_plaque():
    w, h = 210, 62
    s, ctx = surface(w, h)
    rrect(ctx, 2, 2, w - 4, h - 4, 20)
    col(ctx, BROWN)
    ctx.fill()
    rrect(ctx, 5, 5, w - 10, h - 10, 17)
    col(ctx, SUNNY)
    ctx.fill()
    ctx.set_line_width(2)
    ctx.move_to(22, 11)
    ctx.line_to(w - 22, 11)
    col(ctx, (255, 238, 176))
    ctx.stroke()
    paw(ctx, 30, h / 2 + 1, 24, PINK)
    paw(ctx, w - 30, h / 2 + 1, 24, PINK)
    save(s, "demo", "plaque.png")


def demo_cursor():
    # Two frames: the paw and the paw pressed a little.
    c = 32
    s, ctx = surface(c * 2, c)
    paw(ctx, 16, 17, 26, CREAM)
    paw(ctx, c + 16, 18, 23, SUNNY)
    save(s, "demo", "pawCursor.png")


def main():
    theme("temat1", "temat1.txt", WOOD, WOOD_GRAIN, WOOD_LIGHT, PINK, "255, 138, 122")
    theme("temat2", "temat.txt", SKY, SKY_DEEP, SKY_LIGHT, SUNNY, "139, 211, 107")
    demo_play()
    demo_bone()
    demo_star()
    demo_ball()
    demo_puppy()
    demo_plaque()
    demo_cursor()


if __name__ == "__main__":
    main()
