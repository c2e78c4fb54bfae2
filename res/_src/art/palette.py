"""Shared colours and drawing helpers for the game's start-up art.

Everything is drawn with cairo (anti-aliased vectors) and saved through PIL.
Run the per-target scripts beside this file with /usr/bin/python3; they write
straight into the resource folder (res/).
"""
import math
import os

import cairo
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", ".."))


def hexrgb(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


# The game's palette.
OUTLINE = hexrgb("#6B4226")      # chocolate brown outlines
OUTLINE_DARK = hexrgb("#4A2C17")
CREAM = hexrgb("#FFF4DC")
SKY = hexrgb("#7EC8F0")
SKY_LIGHT = hexrgb("#CDEBFA")
GRASS = hexrgb("#8BD36B")
GRASS_DARK = hexrgb("#5FAE4A")
SUN = hexrgb("#FFD45E")
SUN_DEEP = hexrgb("#F7B733")
CORAL = hexrgb("#FF8A7A")
CORAL_DEEP = hexrgb("#E8675A")
PINK = hexrgb("#F7A8B8")
FUR = hexrgb("#E8B071")
FUR_DARK = hexrgb("#C98A4B")
FUR_LIGHT = hexrgb("#F6D3A1")
WHITE = hexrgb("#FFFFFF")
WHITE_FUR = hexrgb("#FFF9F0")
NOSE = hexrgb("#4A2C17")
TONGUE = hexrgb("#FF7F91")
LILAC = hexrgb("#B9A4E8")

FONT_ROUND = "Comic Neue"   # the same face the game uses for Bookman.ttf
FONT_TALL = "Dosis"


def res_path(rel):
    p = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


# ---------------------------------------------------------------- surfaces

def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def to_pil(surf):
    surf.flush()
    w, h = surf.get_width(), surf.get_height()
    return Image.frombuffer("RGBA", (w, h), bytes(surf.get_data()), "raw", "BGRa",
                            surf.get_stride(), 1).copy()


def save_png(surf_or_img, rel):
    img = surf_or_img if isinstance(surf_or_img, Image.Image) else to_pil(surf_or_img)
    path = res_path(rel)
    img.save(path, optimize=True)
    return path


def save_jpg(surf_or_img, rel, quality=92):
    img = surf_or_img if isinstance(surf_or_img, Image.Image) else to_pil(surf_or_img)
    bg = Image.new("RGB", img.size, (255, 255, 255))
    bg.paste(img, mask=img.split()[3])
    path = res_path(rel)
    bg.save(path, quality=quality, optimize=True, subsampling=0)
    return path


# ---------------------------------------------------------------- paths

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def smooth_closed(ctx, pts, tension=0.5):
    """Closed Catmull-Rom spline through pts, as cubic curves."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3.0, p1[1] + (p2[1] - p0[1]) * tension / 3.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3.0, p2[1] - (p3[1] - p1[1]) * tension / 3.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def fill_stroke(ctx, fill, lw, outline=OUTLINE, preserve=False):
    """Fill the current path, then outline it."""
    if fill is not None:
        if isinstance(fill, cairo.Pattern):
            ctx.set_source(fill)
        else:
            ctx.set_source_rgba(*fill)
        ctx.fill_preserve()
    if lw > 0 and outline is not None:
        ctx.set_source_rgba(*outline)
        ctx.set_line_width(lw)
        if preserve:
            ctx.stroke_preserve()
        else:
            ctx.stroke()
    elif not preserve:
        ctx.new_path()


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def rgrad(cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


# ---------------------------------------------------------------- motifs

def paw_print(ctx, cx, cy, size, fill=PINK, outline=OUTLINE, lw=None, angle=0.0):
    """A paw print: one big pad and four toes. size = width of the whole print."""
    s = size / 100.0
    if lw is None:
        lw = max(1.0, 4.5 * s)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(s, s)
    pad = [(-34, 18), (-20, -2), (0, -8), (20, -2), (34, 18), (26, 38), (0, 40), (-26, 38)]
    toes = [(-40, -18, 12, 15, -0.35), (-15, -38, 12, 15, -0.1),
            (15, -38, 12, 15, 0.1), (40, -18, 12, 15, 0.35)]
    smooth_closed(ctx, pad, 0.9)
    for tx, ty, rx, ry, a in toes:
        ellipse(ctx, tx, ty, rx, ry, a)
    ctx.restore()
    ctx.save()
    fill_stroke(ctx, fill, lw, outline)
    ctx.restore()


def bone(ctx, cx, cy, length, thick, angle=0.0, fill=CREAM, lw=4, outline=OUTLINE):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    L = length / 2.0
    r = thick * 0.62
    t = thick / 2.0
    # Shaft plus four knobs, drawn as one outlined shape.
    ctx.move_to(-L + r * 0.9, -t)
    ctx.line_to(L - r * 0.9, -t)
    ctx.arc(L - r * 0.2, -t * 0.95, r, math.pi * 0.95, math.pi * 2.35)
    ctx.arc(L - r * 0.2, t * 0.95, r, -math.pi * 0.35, math.pi * 1.05)
    ctx.line_to(-L + r * 0.9, t)
    ctx.arc(-L + r * 0.2, t * 0.95, r, math.pi * -0.05, math.pi * 1.35)
    ctx.arc(-L + r * 0.2, -t * 0.95, r, math.pi * 0.65, math.pi * 2.05)
    ctx.close_path()
    ctx.restore()
    fill_stroke(ctx, fill, lw, outline)
    # soft shine on the shaft
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(max(1.0, thick * 0.16))
    ctx.move_to(-L * 0.55, -t * 0.45)
    ctx.line_to(L * 0.45, -t * 0.45)
    ctx.stroke()
    ctx.restore()


def heart(ctx, cx, cy, size, fill=CORAL, lw=4, outline=OUTLINE, angle=0.0):
    s = size / 100.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(s, s)
    ctx.move_to(0, 42)
    ctx.curve_to(-20, 25, -50, 5, -50, -18)
    ctx.curve_to(-50, -40, -30, -50, -20, -50)
    ctx.curve_to(-8, -50, 0, -40, 0, -30)
    ctx.curve_to(0, -40, 8, -50, 20, -50)
    ctx.curve_to(30, -50, 50, -40, 50, -18)
    ctx.curve_to(50, 5, 20, 25, 0, 42)
    ctx.close_path()
    ctx.restore()
    fill_stroke(ctx, fill, lw, outline, preserve=False)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(s, s)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ellipse(ctx, -26, -26, 9, 6, -0.6)
    ctx.fill()
    ctx.restore()


def star(ctx, cx, cy, r, fill=SUN, lw=3, outline=OUTLINE, points=5, inner=0.5, angle=0.0):
    pts = []
    for i in range(points * 2):
        a = angle - math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    # round the corners a little with a tight spline
    smooth_closed(ctx, pts, 0.12)
    fill_stroke(ctx, fill, lw, outline)


def sparkle(ctx, cx, cy, r, col=WHITE):
    ctx.save()
    ctx.set_source_rgba(*col)
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.15, cy - r * 0.15, cx + r * 0.15, cy - r * 0.15, cx + r, cy)
    ctx.curve_to(cx + r * 0.15, cy + r * 0.15, cx + r * 0.15, cy + r * 0.15, cx, cy + r)
    ctx.curve_to(cx - r * 0.15, cy + r * 0.15, cx - r * 0.15, cy + r * 0.15, cx - r, cy)
    ctx.curve_to(cx - r * 0.15, cy - r * 0.15, cx - r * 0.15, cy - r * 0.15, cx, cy - r)
    ctx.close_path()
    ctx.fill()
    ctx.restore()


def cloud(ctx, cx, cy, w, fill=WHITE, lw=4, outline=OUTLINE, shade=True):
    """A puffy cloud, w wide, with a flat-ish bottom."""
    s = w / 200.0
    puffs = [(-62, 10, 38), (-28, -14, 44), (18, -26, 50), (58, -2, 40), (76, 18, 28), (-84, 24, 24)]
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    for px, py, r in puffs:
        ctx.new_sub_path()
        ctx.arc(px, py, r, 0, 2 * math.pi)
    rounded_rect(ctx, -96, 8, 192, 38, 19)
    ctx.restore()
    # outline: stroke the union by stroking wide behind, then fill on top
    ctx.save()
    path = ctx.copy_path()
    ctx.set_source_rgba(*outline)
    ctx.set_line_width(lw * 2)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgba(*fill)
    ctx.fill()
    if shade:
        ctx.append_path(path)
        ctx.clip()
        ctx.translate(cx, cy)
        ctx.scale(s, s)
        ctx.set_source_rgba(0.72, 0.85, 0.97, 0.55)
        rounded_rect(ctx, -110, 28, 220, 40, 16)
        ctx.fill()
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ellipse(ctx, 6, -46, 24, 10, -0.2)
        ctx.fill()
    ctx.restore()


def sun(ctx, cx, cy, r, rays=12, lw=5, face=True):
    ctx.save()
    # rays: rounded wedges
    for i in range(rays):
        a = i * 2 * math.pi / rays
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        ctx.move_to(r * 1.12, -r * 0.16)
        ctx.curve_to(r * 1.45, -r * 0.14, r * 1.55, -r * 0.02, r * 1.58, 0)
        ctx.curve_to(r * 1.55, r * 0.02, r * 1.45, r * 0.14, r * 1.12, r * 0.16)
        ctx.close_path()
        ctx.restore()
        fill_stroke(ctx, SUN_DEEP, lw * 0.8)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill_stroke(ctx, rgrad(cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.1,
                           [(0, hexrgb("#FFF3B0")), (1, SUN)]), lw)
    if face:
        ctx.set_source_rgba(*OUTLINE)
        for ex in (-0.32, 0.32):
            ellipse(ctx, cx + ex * r, cy - 0.1 * r, 0.07 * r, 0.11 * r)
            ctx.fill()
        ctx.set_line_width(lw * 0.8)
        ctx.arc(cx, cy + 0.05 * r, 0.36 * r, 0.2 * math.pi, 0.8 * math.pi)
        ctx.stroke()
        ctx.set_source_rgba(*with_alpha(CORAL, 0.45))
        for ex in (-0.55, 0.55):
            ellipse(ctx, cx + ex * r, cy + 0.18 * r, 0.13 * r, 0.08 * r)
            ctx.fill()
    ctx.restore()


def flower(ctx, cx, cy, r, petal=WHITE, centre=SUN, lw=2.5):
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        ellipse(ctx, cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, r * 0.48, r * 0.4, a)
        fill_stroke(ctx, petal, lw)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.36, 0, 2 * math.pi)
    fill_stroke(ctx, centre, lw)


def grass_tuft(ctx, x, y, h, col=GRASS_DARK, lw=3):
    ctx.save()
    ctx.set_source_rgba(*col)
    ctx.set_line_width(lw)
    for dx, dh, bend in ((-6, 0.7, -5), (0, 1.0, 2), (6, 0.75, 6)):
        ctx.move_to(x + dx * h / 20, y)
        ctx.curve_to(x + dx * h / 20, y - h * dh * 0.5, x + (dx + bend) * h / 20,
                     y - h * dh * 0.8, x + (dx + bend * 1.3) * h / 20, y - h * dh)
        ctx.stroke()
    ctx.restore()


def sky_background(ctx, w, h, top=hexrgb("#6FBFEE"), bottom=hexrgb("#D8F0FC")):
    ctx.set_source(vgrad(0, h, [(0, top), (1, bottom)]))
    ctx.rectangle(0, 0, w, h)
    ctx.fill()


def hill(ctx, w, h, pts, fill, lw=5, outline=OUTLINE):
    """A hill from the left edge to the right edge through pts (x, y), closed below."""
    ctx.move_to(-20, pts[0][1])
    prev = (-20, pts[0][1])
    for p in pts:
        mx = (prev[0] + p[0]) / 2.0
        ctx.curve_to(mx, prev[1], mx, p[1], p[0], p[1])
        prev = p
    mx = (prev[0] + w + 20) / 2.0
    ctx.curve_to(mx, prev[1], mx, prev[1], w + 20, prev[1])
    ctx.line_to(w + 20, h + 20)
    ctx.line_to(-20, h + 20)
    ctx.close_path()
    fill_stroke(ctx, fill, lw, outline)


def text_path_centered(ctx, text, cx, baseline, size, face=FONT_ROUND, bold=True):
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    x = cx - ext.width / 2.0 - ext.x_bearing
    ctx.move_to(x, baseline)
    ctx.text_path(text)
    return ext


def cartoon_text(ctx, text, cx, baseline, size, fill, outline=OUTLINE, lw=None,
                 face=FONT_ROUND, shadow=True, shine=True, bold=True):
    """Chunky outlined title text, centred on cx."""
    if lw is None:
        lw = size * 0.16
    if shadow:
        ctx.save()
        ctx.translate(size * 0.05, size * 0.07)
        text_path_centered(ctx, text, cx, baseline, size, face, bold)
        ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.45))
        ctx.set_line_width(lw)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    text_path_centered(ctx, text, cx, baseline, size, face, bold)
    path = ctx.copy_path()
    ctx.set_source_rgba(*outline)
    ctx.set_line_width(lw)
    ctx.stroke()
    ctx.append_path(path)
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgba(*fill)
    ctx.fill()
    if shine:
        ctx.save()
        ctx.append_path(path)
        ctx.clip()
        ext = ctx.text_extents(text)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.rectangle(cx - ext.width, baseline - size, ext.width * 2, size * 0.38)
        ctx.fill()
        ctx.restore()
    return ctx.text_extents(text)


# ---------------------------------------------------------------- the puppy

class Coat:
    """Fur colours of one puppy."""

    def __init__(self, fur=FUR, ears=FUR_DARK, patch=FUR_DARK, belly=WHITE_FUR,
                 muzzle=WHITE_FUR, collar=CORAL, tag=SUN, spots=()):
        self.fur, self.ears, self.patch, self.belly = fur, ears, patch, belly
        self.muzzle, self.collar, self.tag, self.spots = muzzle, collar, tag, spots


TAN_PUP = Coat()
SPOTTY_PUP = Coat(fur=WHITE_FUR, ears=hexrgb("#A8703E"), patch=hexrgb("#A8703E"),
                  belly=hexrgb("#FFFFFF"), muzzle=hexrgb("#FFFFFF"), collar=SKY,
                  tag=SUN, spots=((0.2, 0.62, 26), (-0.25, 0.8, 18)))
GOLDEN_PUP = Coat(fur=hexrgb("#F2C27B"), ears=hexrgb("#D9964E"), patch=None,
                  belly=hexrgb("#FFF4DC"), muzzle=hexrgb("#FFF4DC"), collar=GRASS_DARK,
                  tag=CORAL)


class Ghost:
    """Drawing style for the pale 'still to fill' silhouette of the puppy."""
    fill = (1, 1, 1, 0.38)
    outline = (1, 1, 1, 0.9)


def _pf(ghost, col):
    return Ghost.fill if ghost else col


def _po(ghost):
    return Ghost.outline if ghost else OUTLINE


def puppy_head(ctx, coat=TAN_PUP, lw=7, ghost=False, eyes="open", tongue=True, ear_flip=0.0,
               mood="happy"):
    """Draws the puppy's head in a 400-unit space centred at (200, 150).
    mood: "happy" (the smile), "sad" (a small frown, worried brows) or "oh" (a round
    surprised mouth, raised brows); the last two draw no tongue."""
    if mood != "happy":
        tongue = False
    o = _po(ghost)
    # back of the ears (seen behind the head)
    # head
    head = [(200, 52), (262, 60), (312, 100), (322, 160), (300, 215), (250, 244),
            (200, 250), (150, 244), (100, 215), (78, 160), (88, 100), (138, 60)]
    smooth_closed(ctx, head, 0.85)
    head_path = ctx.copy_path()
    fill_stroke(ctx, _pf(ghost, coat.fur), lw, o)
    if not ghost:
        ctx.save()
        ctx.append_path(head_path)
        ctx.clip()
        # soft light from the top left, shade at the chin
        ctx.set_source(rgrad(165, 95, 10, 140, [(0, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0))]))
        ctx.paint()
        if coat.patch is not None:
            smooth_closed(ctx, [(226, 96), (262, 88), (292, 112), (292, 156), (266, 176),
                                (236, 168), (222, 136)], 0.9)
            ctx.set_source_rgba(*coat.patch)
            ctx.fill()
        # tuft of fur on the forehead
        ctx.restore()
    # tuft
    ctx.move_to(184, 58)
    ctx.curve_to(184, 30, 204, 22, 214, 34)
    ctx.curve_to(206, 34, 200, 42, 204, 54)
    ctx.curve_to(212, 40, 232, 44, 230, 62)
    fill_stroke(ctx, _pf(ghost, coat.fur), lw * 0.8, o)
    # muzzle
    smooth_closed(ctx, [(200, 150), (244, 160), (262, 196), (240, 228), (200, 236),
                        (160, 228), (138, 196), (156, 160)], 0.9)
    fill_stroke(ctx, _pf(ghost, coat.muzzle), lw * 0.75, o)
    # cheeks
    if not ghost:
        ctx.set_source_rgba(*with_alpha(CORAL, 0.42))
        ellipse(ctx, 118, 192, 20, 12, -0.1)
        ctx.fill()
        ellipse(ctx, 282, 192, 20, 12, 0.1)
        ctx.fill()
    # mouth + tongue
    if tongue:
        ctx.move_to(178, 212)
        ctx.curve_to(178, 246, 222, 246, 222, 212)
        ctx.close_path()
        fill_stroke(ctx, _pf(ghost, TONGUE), lw * 0.65, o)
        if not ghost:
            ctx.set_source_rgba(*with_alpha(CORAL_DEEP, 0.8))
            ctx.set_line_width(lw * 0.35)
            ctx.move_to(200, 216)
            ctx.line_to(200, 232)
            ctx.stroke()
    ctx.set_source_rgba(*o)
    ctx.set_line_width(lw * 0.65)
    ctx.move_to(200, 186)
    ctx.line_to(200, 203)
    if mood == "sad":
        ctx.move_to(176, 222)
        ctx.curve_to(186, 206, 214, 206, 224, 222)
    elif mood == "oh":
        ctx.stroke()
        ellipse(ctx, 200, 216, 14, 17)
        fill_stroke(ctx, _pf(ghost, hexrgb("#7A3B2E")), lw * 0.6, o)
        ctx.set_source_rgba(*o)
    else:
        ctx.move_to(164, 200)
        ctx.curve_to(170, 214, 194, 216, 200, 203)
        ctx.curve_to(206, 216, 230, 214, 236, 200)
    ctx.stroke()
    # nose
    ctx.move_to(200, 192)
    ctx.curve_to(184, 190, 174, 178, 176, 170)
    ctx.curve_to(178, 160, 222, 160, 224, 170)
    ctx.curve_to(226, 178, 216, 190, 200, 192)
    ctx.close_path()
    fill_stroke(ctx, _pf(ghost, NOSE), lw * 0.5, o)
    if not ghost:
        ctx.set_source_rgba(1, 1, 1, 0.75)
        ellipse(ctx, 192, 170, 9, 4.5, -0.15)
        ctx.fill()
    # eyes
    for ex, side in ((152, -1), (248, 1)):
        if eyes == "happy" or (eyes == "wink" and side > 0):
            ctx.set_source_rgba(*o)
            ctx.set_line_width(lw * 0.8)
            ctx.arc_negative(ex, 146, 16, -0.15 * math.pi, -0.85 * math.pi)
            ctx.stroke()
            continue
        ellipse(ctx, ex, 136, 21, 26)
        fill_stroke(ctx, _pf(ghost, NOSE), lw * 0.45, o)
        if not ghost:
            ctx.set_source_rgba(0.35, 0.22, 0.13, 1)
            ellipse(ctx, ex, 146, 14, 12)
            ctx.fill()
            ctx.set_source_rgba(1, 1, 1, 1)
            ellipse(ctx, ex + 7, 125, 9, 10)
            ctx.fill()
            ellipse(ctx, ex - 8, 148, 4.5, 4.5)
            ctx.fill()
    # eyebrows
    if not ghost:
        ctx.set_source_rgba(*OUTLINE)
        ctx.set_line_width(lw * 0.55)
        if mood == "sad":
            ctx.move_to(134, 100)
            ctx.curve_to(144, 96, 156, 90, 164, 84)
            ctx.move_to(236, 84)
            ctx.curve_to(244, 90, 256, 96, 266, 100)
        elif mood == "oh":
            ctx.move_to(136, 88)
            ctx.curve_to(144, 80, 156, 80, 164, 84)
            ctx.move_to(236, 84)
            ctx.curve_to(244, 80, 256, 80, 264, 88)
        else:
            ctx.move_to(136, 98)
            ctx.curve_to(144, 92, 156, 92, 164, 96)
            ctx.move_to(236, 96)
            ctx.curve_to(244, 92, 256, 92, 264, 98)
        ctx.stroke()
    # floppy ears, over the sides of the head
    for side in (-1, 1):
        ctx.save()
        ctx.translate(200, 0)
        ctx.scale(side, 1)
        ctx.translate(-200, 0)
        flip = ear_flip if side < 0 else 0.0
        ctx.translate(100, 78)
        ctx.rotate(flip)
        ctx.translate(-100, -78)
        smooth_closed(ctx, [(118, 66), (84, 70), (52, 110), (40, 172), (50, 224),
                            (78, 236), (98, 206), (106, 160), (118, 120), (132, 84)], 0.8)
        ctx.restore()
        fill_stroke(ctx, _pf(ghost, coat.ears), lw, o)
        if not ghost:
            ctx.save()
            ctx.translate(200, 0)
            ctx.scale(side, 1)
            ctx.translate(-200, 0)
            ctx.translate(100, 78)
            ctx.rotate(flip)
            ctx.translate(-100, -78)
            ctx.set_source_rgba(1, 1, 1, 0.22)
            ctx.set_line_width(lw * 0.9)
            ctx.move_to(84, 96)
            ctx.curve_to(66, 126, 60, 170, 66, 206)
            ctx.stroke()
            ctx.restore()


def puppy(ctx, x, y, size, coat=TAN_PUP, ghost=False, lw=None, eyes="open", tongue=True,
          tail_up=True, ear_flip=0.0, shadow=True, mood="happy"):
    """A sitting puppy facing the viewer, fitting a size x size box at (x, y)."""
    s = size / 400.0
    if lw is None:
        lw = 7.0
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    o = _po(ghost)
    # ground shadow
    if shadow and not ghost:
        ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.22))
        ellipse(ctx, 200, 384, 150, 14)
        ctx.fill()
    # tail, wagging up to the right
    if tail_up:
        ctx.move_to(292, 336)
        ctx.curve_to(340, 330, 356, 296, 350, 262)
        ctx.curve_to(348, 248, 360, 240, 366, 252)
    else:
        ctx.move_to(292, 350)
        ctx.curve_to(330, 360, 360, 350, 372, 328)
    ctx.set_source_rgba(*o)
    ctx.set_line_width(34 + lw * 2 - 14)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*_pf(ghost, coat.fur))
    ctx.set_line_width(34 - 14)
    if ghost:
        ctx.new_path()
    else:
        ctx.stroke()
    # body
    body = [(200, 214), (256, 228), (292, 282), (312, 350), (296, 384),
            (200, 390), (104, 384), (88, 350), (108, 282), (144, 228)]
    smooth_closed(ctx, body, 0.8)
    body_path = ctx.copy_path()
    fill_stroke(ctx, _pf(ghost, coat.fur), lw, o)
    if not ghost:
        ctx.save()
        ctx.append_path(body_path)
        ctx.clip()
        for sx, sy, sr in coat.spots:
            ellipse(ctx, 200 + sx * 200, sy * 400, sr * 1.3, sr)
            ctx.set_source_rgba(*coat.ears)
            ctx.fill()
        # belly patch
        smooth_closed(ctx, [(200, 236), (240, 262), (250, 320), (230, 380), (200, 392),
                            (170, 380), (150, 320), (160, 262)], 0.9)
        ctx.set_source_rgba(*coat.belly)
        ctx.fill()
        ctx.set_source(rgrad(200, 250, 20, 200, [(0, (0, 0, 0, 0)), (1, (0.42, 0.26, 0.15, 0.18))]))
        ctx.paint()
        ctx.restore()
    # haunches
    for side in (-1, 1):
        hx = 200 + side * 86
        ellipse(ctx, hx, 336, 50, 48, side * 0.25)
        fill_stroke(ctx, _pf(ghost, coat.fur), lw, o)
        ellipse(ctx, 200 + side * 112, 378, 40, 17)
        fill_stroke(ctx, _pf(ghost, coat.belly), lw * 0.9, o)
    # front legs
    for side in (-1, 1):
        lx = 200 + side * 30
        rounded_rect(ctx, lx - 22, 286, 44, 96, 20)
        fill_stroke(ctx, _pf(ghost, coat.belly if coat.fur == WHITE_FUR else coat.fur), lw, o)
        ellipse(ctx, lx + side * 2, 378, 31, 19)
        fill_stroke(ctx, _pf(ghost, coat.belly), lw * 0.9, o)
        ctx.set_source_rgba(*o)
        ctx.set_line_width(lw * 0.5)
        for t in (-9, 9):
            ctx.move_to(lx + side * 2 + t, 372)
            ctx.line_to(lx + side * 2 + t, 388)
        ctx.stroke()
    # collar with a bone-shaped tag
    ctx.move_to(132, 236)
    ctx.curve_to(170, 262, 230, 262, 268, 236)
    ctx.line_to(272, 254)
    ctx.curve_to(230, 282, 170, 282, 128, 254)
    ctx.close_path()
    fill_stroke(ctx, _pf(ghost, coat.collar), lw * 0.8, o)
    heart(ctx, 200, 288, 40, fill=_pf(ghost, coat.tag), lw=lw * 0.7, outline=o)
    # head on top
    ctx.save()
    ctx.translate(0, -6)
    puppy_head(ctx, coat, lw, ghost, eyes, tongue, ear_flip, mood)
    ctx.restore()
    ctx.restore()


def ball(ctx, cx, cy, r, base=CORAL, stripe=SUN, lw=4):
    """A toy ball with two curved seams."""
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill_stroke(ctx, base, lw)
    ctx.save()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r - lw * 0.5, 0, 2 * math.pi)
    ctx.clip()
    ctx.set_source_rgba(*stripe)
    ctx.set_line_width(r * 0.3)
    for side in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(cx + side * r * 1.25, cy, r * 0.85, 0, 2 * math.pi)
        ctx.stroke()
    ctx.restore()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(lw)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.65)
    ellipse(ctx, cx - r * 0.35, cy - r * 0.45, r * 0.26, r * 0.16, -0.5)
    ctx.fill()
