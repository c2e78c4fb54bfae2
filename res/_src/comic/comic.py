"""Shared drawing of the comic pages: the paper, the panels, the cast of puppies
with their parade costumes, and the town around them.

Everything uses the landed palette and puppy (res/_src/art/palette.py). A panel
painter draws in the panel's own coordinates (0, 0 at its top-left corner).
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "game"))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from common import *  # noqa: E402,F401,F403
from mainmenu import tree, WOOD, WOOD_DARK, HOUSE_WALL  # noqa: E402,F401
from PIL import Image, ImageChops  # noqa: E402

W, H = 1024, 768
PAPER = hexrgb("#FFF6E2")
PAPER_DOT = hexrgb("#F4DFBA")
GREEN_KEY = (0, 255, 0)

# ------------------------------------------------------------------ the cast

PIP = TAN_PUP                                   # the child's helper, as on the main menu
SPOTTY = SPOTTY_PUP
GOLDEN = GOLDEN_PUP

GOLD = hexrgb("#FFD45E")
GOLD_DEEP = hexrgb("#E9A92C")
RED_C = hexrgb("#F0605A")


def pup(ctx, cx, base, size, coat=PIP, costume=(), **kw):
    """A sitting puppy centred on cx with its paws on the line base, wearing the
    costume pieces named in costume (drawn in the right order around it)."""
    x, y = cx - size / 2.0, base - size * 0.985
    behind = [c for c in costume if c in BEHIND]
    front = [c for c in costume if c not in BEHIND]
    for c in behind:
        COSTUMES[c](ctx, x, y, size)
    puppy(ctx, x, y, size, coat=coat, **kw)
    for c in front:
        COSTUMES[c](ctx, x, y, size)
    return (cx, y + size * 0.06)          # top of the head, where a speech tail points


def tears(ctx, cx, base, size):
    """Two tear drops under the eyes of a puppy drawn by pup(cx, base, size)."""
    x0, y0 = cx - size / 2.0, base - size * 0.985
    s = size / 400.0 * 1.5
    for ex, side in ((148, -1), (252, 1)):
        x, y = x0 + (ex + side * 20) * size / 400.0, y0 + 186 * size / 400.0
        ctx.move_to(x, y - 14 * s)
        ctx.curve_to(x + 9 * s, y, x + 9 * s, y + 10 * s, x, y + 10 * s)
        ctx.curve_to(x - 9 * s, y + 10 * s, x - 9 * s, y, x, y - 14 * s)
        ctx.close_path()
        fill_stroke(ctx, hexrgb("#8FD3F5"), max(1.5, 5 * s))
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ellipse(ctx, x - 2.5 * s, y + 1 * s, 2.2 * s, 3 * s)
        ctx.fill()


def _space(ctx, x, y, size):
    """Enter the puppy's 400-unit drawing space (the head sits 6 units higher)."""
    s = size / 400.0
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    return s


# ------------------------------------------------------------------ costumes

def party_hat(ctx, x, y, size, a=RED_C, b=SUN):
    _space(ctx, x, y, size)
    ctx.translate(214, 44)
    ctx.rotate(0.18)
    ctx.move_to(-52, 0)
    ctx.line_to(0, -128)
    ctx.line_to(52, 0)
    ctx.curve_to(20, 10, -20, 10, -52, 0)
    ctx.close_path()
    path = ctx.copy_path()
    fill_stroke(ctx, a, 7, preserve=True)
    ctx.save()
    ctx.clip()
    ctx.set_source_rgba(*b)
    for k in range(4):
        yy = -20 - k * 32
        ctx.move_to(-70, yy + 14)
        ctx.line_to(70, yy - 14)
        ctx.line_to(70, yy - 2)
        ctx.line_to(-70, yy + 26)
        ctx.close_path()
        ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(7)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(0, -132, 20, 0, 2 * math.pi)
    fill_stroke(ctx, WHITE, 6)
    ctx.restore()


def crown(ctx, x, y, size):
    _space(ctx, x, y, size)
    ctx.move_to(132, 70)
    ctx.line_to(124, -6)
    ctx.line_to(160, 28)
    ctx.line_to(200, -26)
    ctx.line_to(240, 28)
    ctx.line_to(276, -6)
    ctx.line_to(268, 70)
    ctx.curve_to(230, 60, 170, 60, 132, 70)
    ctx.close_path()
    fill_stroke(ctx, vgrad(-26, 70, [(0, hexrgb("#FFF1A8")), (1, GOLD_DEEP)]), 7)
    for gx, col in ((166, RED_C), (200, SKY), (234, GRASS)):
        ctx.new_sub_path()
        ctx.arc(gx, 50, 10, 0, 2 * math.pi)
        fill_stroke(ctx, col, 4)
    for px, py in ((124, -6), (200, -26), (276, -6)):
        ctx.new_sub_path()
        ctx.arc(px, py, 9, 0, 2 * math.pi)
        fill_stroke(ctx, WHITE, 4)
    ctx.restore()


def wizard_hat(ctx, x, y, size):
    _space(ctx, x, y, size)
    ctx.translate(200, 50)
    ctx.rotate(-0.1)
    ellipse(ctx, 0, 0, 104, 22)
    fill_stroke(ctx, hexrgb("#6A48B0"), 7)
    ctx.move_to(-64, -4)
    ctx.curve_to(-40, -80, -10, -130, 40, -170)
    ctx.curve_to(26, -120, 40, -60, 64, -4)
    ctx.close_path()
    fill_stroke(ctx, vgrad(-170, 0, [(0, hexrgb("#B9A4E8")), (1, hexrgb("#8E6AD8"))]), 7)
    for sx, sy, r in ((-14, -40, 16), (22, -88, 12), (10, -130, 9)):
        star(ctx, sx, sy, r, fill=SUN, lw=3.5)
    ctx.restore()


def cape(ctx, x, y, size, col=RED_C):
    _space(ctx, x, y, size)
    ctx.move_to(132, 232)
    ctx.curve_to(70, 280, 10, 340, -6, 392)
    ctx.curve_to(110, 414, 290, 414, 406, 392)
    ctx.curve_to(390, 340, 330, 280, 268, 232)
    ctx.close_path()
    fill_stroke(ctx, vgrad(232, 400, [(0, col), (1, mix(col, OUTLINE, 0.25))]), 7)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.set_line_width(10)
    ctx.move_to(110, 270)
    ctx.curve_to(70, 310, 40, 350, 26, 380)
    ctx.stroke()
    ctx.restore()


def cape_clasp(ctx, x, y, size):
    _space(ctx, x, y, size)
    star(ctx, 200, 262, 26, fill=GOLD, lw=6)
    ctx.restore()


def tutu(ctx, x, y, size, col=PINK):
    _space(ctx, x, y, size)
    pts = []
    for i in range(13):
        t = i / 12.0
        a = math.pi * (1 - t)
        pts.append((200 + math.cos(a) * 150, 320 + 24 - math.sin(a) * 8 + (12 if i % 2 else -6)))
    ctx.move_to(78, 300)
    ctx.curve_to(140, 284, 260, 284, 322, 300)
    for px, py in reversed(pts):
        ctx.line_to(px, py + 22)
    ctx.close_path()
    fill_stroke(ctx, col, 6)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    for k in range(5):
        ellipse(ctx, 120 + k * 40, 318, 7, 4)
        ctx.fill()
    ctx.restore()


COSTUMES = {
    "party": party_hat, "crown": crown, "wizard": wizard_hat, "cape": cape, "tutu": tutu,
    "clasp": cape_clasp,
}
BEHIND = {"cape"}


def loose_costume(ctx, name, cx, cy, size, angle=0.0):
    """A costume piece on its own (flying, lying or hanging), centred on (cx, cy)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    # the pieces are drawn for a puppy of this size; shift each to its own centre
    centre = {"party": (212, -10), "crown": (200, 24), "wizard": (196, -40), "cape": (200, 320),
              "tutu": (200, 318), "clasp": (200, 262)}[name]
    s = size / 400.0
    COSTUMES[name](ctx, -centre[0] * s, -centre[1] * s, size)
    ctx.restore()


# ------------------------------------------------------------------ scenery

def sky(ctx, w, h, top=hexrgb("#6FBFEE"), bottom=hexrgb("#D8F0FC")):
    sky_background(ctx, w, h, top=top, bottom=bottom)


def ground(ctx, w, h, y, col=GRASS):
    hill(ctx, w, h, [(w * 0.2, y - 6), (w * 0.5, y + 6), (w * 0.8, y - 4)], col, lw=5)


def house(ctx, x, base, w, h, wall=HOUSE_WALL, roof=CORAL, window=SKY_LIGHT, chimney=False):
    """A dog-house shaped town house standing on base."""
    top = base - h
    if chimney:
        rounded_rect(ctx, x + w * 0.66, top - h * 0.42, w * 0.16, h * 0.4, 4)
        fill_stroke(ctx, hexrgb("#D98C6E"), 4)
    rounded_rect(ctx, x, top, w, h, 10)
    fill_stroke(ctx, wall, 5)
    ctx.move_to(x - w * 0.12, top + 8)
    ctx.line_to(x + w / 2, top - h * 0.55)
    ctx.line_to(x + w * 1.12, top + 8)
    ctx.line_to(x + w * 1.04, top + 20)
    ctx.line_to(x + w / 2, top - h * 0.42)
    ctx.line_to(x - w * 0.04, top + 20)
    ctx.close_path()
    fill_stroke(ctx, roof, 5)
    # round window in the gable and an arched door
    ctx.new_sub_path()
    ctx.arc(x + w / 2, top - h * 0.08, w * 0.11, 0, 2 * math.pi)
    fill_stroke(ctx, window, 4)
    dw = w * 0.32
    dx = x + w * 0.5 - dw / 2
    ctx.move_to(dx, base)
    ctx.line_to(dx, base - h * 0.42)
    ctx.arc(dx + dw / 2, base - h * 0.42, dw / 2, math.pi, 2 * math.pi)
    ctx.line_to(dx + dw, base)
    ctx.close_path()
    fill_stroke(ctx, WOOD, 4)
    for wx in (x + w * 0.1, x + w * 0.74):
        rounded_rect(ctx, wx, base - h * 0.72, w * 0.16, h * 0.24, 5)
        fill_stroke(ctx, window, 4)


def bunting(ctx, x0, y0, x1, y1, sag, n, size=24, cols=(CORAL, SUN, SKY, GRASS, LILAC)):
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(3)
    mx, my = (x0 + x1) / 2.0, (y0 + y1) / 2.0 + sag
    ctx.move_to(x0, y0)
    ctx.curve_to(mx, my, mx, my, x1, y1)
    ctx.stroke()
    for i in range(n):
        t = (i + 0.5) / n
        # point on the quadratic-ish curve
        px = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        py = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (my + sag * 0.33) + t * t * y1
        ctx.move_to(px - size / 2, py - 2)
        ctx.line_to(px + size / 2, py - 2)
        ctx.line_to(px, py + size * 1.05)
        ctx.close_path()
        fill_stroke(ctx, cols[i % len(cols)], 2.5)


def trunk(ctx, cx, base, w, spill=True):
    """The dress-up trunk, open, with costumes peeking out."""
    h = w * 0.5
    x = cx - w / 2
    top = base - h
    # lid, swung back
    ctx.move_to(x + 6, top)
    ctx.line_to(x + 20, top - h * 0.62)
    ctx.curve_to(x + w * 0.35, top - h * 0.8, x + w * 0.65, top - h * 0.8, x + w - 20, top - h * 0.62)
    ctx.line_to(x + w - 6, top)
    ctx.close_path()
    fill_stroke(ctx, vgrad(top - h, top, [(0, hexrgb("#E3A864")), (1, WOOD)]), 6)
    ctx.move_to(x + 26, top - h * 0.5)
    ctx.curve_to(x + w * 0.35, top - h * 0.66, x + w * 0.65, top - h * 0.66, x + w - 26, top - h * 0.5)
    ctx.set_source_rgba(*with_alpha(WOOD_DARK, 0.8))
    ctx.set_line_width(8)
    ctx.stroke()
    if spill:
        loose_costume(ctx, "cape", x + w * 0.3, top - 6, w * 0.7, -0.5)
        loose(ctx, "helmet", x + w * 0.2, top - 22, w * 0.36, -0.4)
        loose(ctx, "chef", x + w * 0.46, top - 30, w * 0.34, 0.1)
        loose_costume(ctx, "crown", x + w * 0.8, top - 30, w * 0.85, 0.35)
        loose(ctx, "cowboy", x + w * 0.64, top - 8, w * 0.36, -0.2)
    # box
    rounded_rect(ctx, x, top, w, h, 12)
    fill_stroke(ctx, vgrad(top, base, [(0, WOOD), (1, WOOD_DARK)]), 6)
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.35))
    ctx.set_line_width(3)
    for k in (1, 2):
        ctx.move_to(x + 8, top + h * k / 3.0)
        ctx.line_to(x + w - 8, top + h * k / 3.0)
    ctx.stroke()
    for bx in (x + w * 0.18, x + w * 0.82):
        rounded_rect(ctx, bx - 9, top - 2, 18, h + 4, 4)
        fill_stroke(ctx, GOLD, 4)
    ctx.new_sub_path()
    ctx.arc(cx, top + h * 0.36, 16, 0, 2 * math.pi)
    fill_stroke(ctx, GOLD, 4)
    paw_print(ctx, cx, top + h * 0.37, 18, fill=CORAL, lw=1.6)


def wind_cloud(ctx, cx, cy, w, mood="blow", flip=False):
    """Mister Wind: a cloud with a face. mood "blow" puffs to the right, "sorry" looks shy."""
    ctx.save()
    ctx.translate(cx, cy)
    if flip:
        ctx.scale(-1, 1)
    cloud(ctx, 0, 0, w, fill=hexrgb("#F4FAFF"), lw=4)
    s = w / 200.0
    ctx.set_source_rgba(*OUTLINE)
    for ex in (-24, 10):
        if mood == "sorry":
            ctx.set_line_width(4)
            ctx.arc(ex * s, 2 * s, 7 * s, 0.15 * math.pi, 0.85 * math.pi)
            ctx.stroke()
        else:
            ellipse(ctx, ex * s, 0, 6 * s, 8 * s)
            ctx.fill()
    ctx.set_source_rgba(*with_alpha(CORAL, 0.5))
    for ex in (-40, 26):
        ellipse(ctx, ex * s, 16 * s, 11 * s, 7 * s)
        ctx.fill()
    if mood == "blow":
        # round puffing mouth on the right side
        ctx.new_sub_path()
        ctx.arc(38 * s, 16 * s, 8 * s, 0, 2 * math.pi)
        fill_stroke(ctx, hexrgb("#7A3B2E"), 3.5)
    else:
        ctx.set_source_rgba(*OUTLINE)
        ctx.set_line_width(3.5)
        ctx.move_to(-14 * s, 22 * s)
        ctx.curve_to(-6 * s, 28 * s, 2 * s, 28 * s, 8 * s, 22 * s)
        ctx.stroke()
    ctx.restore()


def gust(ctx, x, y, length, curl=1.0, lw=5):
    """One swirl of wind: an outlined white line ending in a curl."""
    def path():
        ctx.move_to(x, y)
        ctx.curve_to(x + length * 0.35, y - 16 * curl, x + length * 0.7, y + 14 * curl, x + length, y)
        ctx.arc_negative(x + length, y - 18 * curl, 18 * abs(curl), math.pi / 2, -math.pi * 0.9)
    path()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(lw + 5)
    ctx.stroke()
    path()
    ctx.set_source_rgba(*WHITE)
    ctx.set_line_width(lw)
    ctx.stroke()


def balloon(ctx, x, y, r, col):
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(2.5)
    ctx.move_to(x, y + r * 1.2)
    ctx.curve_to(x - r * 0.4, y + r * 2, x + r * 0.4, y + r * 2.6, x, y + r * 3.4)
    ctx.stroke()
    ellipse(ctx, x, y, r, r * 1.2)
    fill_stroke(ctx, col, 4)
    ctx.move_to(x - 6, y + r * 1.32)
    ctx.line_to(x + 6, y + r * 1.32)
    ctx.line_to(x, y + r * 1.15)
    ctx.close_path()
    fill_stroke(ctx, col, 2.5)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ellipse(ctx, x - r * 0.35, y - r * 0.45, r * 0.22, r * 0.35, 0.5)
    ctx.fill()


def confetti(ctx, rnd, x0, y0, x1, y1, n, cols=(CORAL, SUN, SKY, GRASS, LILAC, PINK)):
    for _ in range(n):
        cx, cy = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(rnd.uniform(0, math.pi))
        ctx.rectangle(-5, -3, 10, 6)
        ctx.restore()
        fill_stroke(ctx, rnd.choice(cols), 1.5)


def firework(ctx, cx, cy, r, col):
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(14):
        a = i * 2 * math.pi / 14
        x0, y0 = cx + math.cos(a) * r * 0.3, cy + math.sin(a) * r * 0.3
        x1, y1 = cx + math.cos(a) * r, cy + math.sin(a) * r
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.set_source_rgba(*col)
        ctx.set_line_width(5)
        ctx.stroke()
        ctx.new_sub_path()
        ctx.arc(x1, y1, 4, 0, 2 * math.pi)
        ctx.set_source_rgba(*WHITE)
        ctx.fill()
    sparkle(ctx, cx, cy, r * 0.3)
    ctx.restore()


def rosette(ctx, cx, cy, r):
    """A gold rosette medal with ribbons."""
    for dx, col in ((-0.45, CORAL), (0.45, SKY)):
        ctx.move_to(cx + dx * r - r * 0.3, cy + r * 0.4)
        ctx.line_to(cx + dx * r - r * 0.35, cy + r * 2.1)
        ctx.line_to(cx + dx * r, cy + r * 1.8)
        ctx.line_to(cx + dx * r + r * 0.35, cy + r * 2.1)
        ctx.line_to(cx + dx * r + r * 0.3, cy + r * 0.4)
        ctx.close_path()
        fill_stroke(ctx, col, 4)
    pts = []
    for i in range(24):
        a = i * 2 * math.pi / 24
        rr = r if i % 2 == 0 else r * 0.86
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    smooth_closed(ctx, pts, 0.3)
    fill_stroke(ctx, hexrgb("#FFB8C8"), 4)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.68, 0, 2 * math.pi)
    fill_stroke(ctx, rgrad(cx - r * 0.2, cy - r * 0.2, 2, r * 0.7, [(0, hexrgb("#FFF3B0")), (1, GOLD_DEEP)]), 4)
    paw_print(ctx, cx, cy + 2, r * 0.7, fill=WHITE, lw=2.5)


def channel_max(img):
    """The largest of an RGB picture's three channels, per pixel."""
    r, g, b = img.split()
    return ImageChops.lighter(ImageChops.lighter(r, g), b)


# ------------------------------------------------------------------ paper and panels

def paper(ctx):
    ctx.set_source_rgba(*PAPER)
    ctx.paint()
    rnd = random.Random(11)
    for _ in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        paw_print(ctx, x, y, rnd.uniform(18, 30), fill=with_alpha(PAPER_DOT, 0.55), outline=None,
                  angle=rnd.uniform(-0.6, 0.6))


PANEL_R = 18


def panel(ctx, rect, painter):
    x0, y0, x1, y1 = rect
    w, h = x1 - x0, y1 - y0
    # soft shadow on the paper
    rounded_rect(ctx, x0 + 4, y0 + 7, w, h, PANEL_R)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.2))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, x0, y0, w, h, PANEL_R)
    ctx.clip()
    ctx.translate(x0, y0)
    painter(ctx, w, h)
    ctx.restore()
    rounded_rect(ctx, x0, y0, w, h, PANEL_R)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke()


# ------------------------------------------------------------------ the stage dogs

def _dog_file(k, dressed):
    return os.path.join(RES, "gfx/dogs/dog-%02d%s.png" % (k, "-costume" if dressed else ""))


_DOG_TOPS = {}


def dog_top(k, dressed):
    """Top row of the dog picture's opaque pixels, and the row its paws end on."""
    key = (k, dressed)
    if key not in _DOG_TOPS:
        box = Image.open(_dog_file(k, dressed)).split()[3].getbbox()
        _DOG_TOPS[key] = (box[1], box[3])
    return _DOG_TOPS[key]


PLAIN_HEIGHT = 290.0     # a plain stage dog, paws to head, in its own picture


def dog_scale(height):
    return height / PLAIN_HEIGHT


def dog(ctx, k, dressed, cx, base, height, angle=0.0):
    """Stage dog k (the art of gfx/dogs/), plain or in its costume, standing on
    base, centred on cx; height is how tall the plain dog stands."""
    s = dog_scale(height)
    top, bottom = dog_top(k, dressed)
    img = cairo.ImageSurface.create_from_png(_dog_file(k, dressed))
    ctx.save()
    ctx.translate(cx, base)
    ctx.rotate(angle)
    ctx.scale(s, s)
    ctx.set_source_surface(img, -200, -bottom)
    ctx.paint()
    ctx.restore()


def dog_head(origin, k, dressed, cx, base, height, above=0):
    """Where a speech tail points for dog(k, dressed, cx, base, height) in a
    panel whose top-left corner is origin."""
    top, bottom = dog_top(k, dressed)
    return (origin[0] + cx, int(origin[1] + base - (bottom - top) * dog_scale(height) - above))


# ------------------------------------------------------------------ the stage dogs' costume pieces, loose

def _piece_space(ctx, cx, cy, size, angle):
    """Enter a loose piece's 100-unit space, centred on (cx, cy), size across."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(size / 100.0, size / 100.0)


def pirate_hat(ctx, cx, cy, size, angle=0.0):
    _piece_space(ctx, cx, cy, size, angle)
    ctx.move_to(-50, 10)
    ctx.curve_to(-40, -26, -20, -30, 0, -34)
    ctx.curve_to(20, -30, 40, -26, 50, 10)
    ctx.curve_to(20, 0, -20, 0, -50, 10)
    ctx.close_path()
    fill_stroke(ctx, hexrgb("#3A3438"), 4)
    ctx.new_sub_path()
    ctx.arc(0, -12, 8, 0, 2 * math.pi)
    fill_stroke(ctx, WHITE, 2.5)
    ctx.set_source_rgba(*WHITE)
    ctx.set_line_width(4)
    ctx.move_to(-12, -2)
    ctx.line_to(12, 6)
    ctx.move_to(12, -2)
    ctx.line_to(-12, 6)
    ctx.stroke()
    ctx.restore()


def chef_hat(ctx, cx, cy, size, angle=0.0):
    _piece_space(ctx, cx, cy, size, angle)
    rounded_rect(ctx, -26, -4, 52, 22, 4)
    fill_stroke(ctx, WHITE, 4)
    for px, py, r in ((-22, -20, 18), (0, -32, 22), (22, -20, 18)):
        ctx.new_sub_path()
        ctx.arc(px, py, r, 0, 2 * math.pi)
    path = ctx.copy_path()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(8)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgba(*WHITE)
    ctx.fill()
    ctx.set_source_rgba(*with_alpha(SKY_LIGHT, 0.9))
    ellipse(ctx, 6, -36, 9, 6, -0.3)
    ctx.fill()
    ctx.restore()


def fire_helmet(ctx, cx, cy, size, angle=0.0):
    _piece_space(ctx, cx, cy, size, angle)
    ellipse(ctx, 0, 10, 50, 12)
    fill_stroke(ctx, hexrgb("#B8322B"), 4)
    ctx.move_to(-36, 10)
    ctx.curve_to(-36, -40, 36, -40, 36, 10)
    ctx.close_path()
    fill_stroke(ctx, hexrgb("#E8493F"), 4)
    ctx.new_sub_path()
    ctx.arc(0, -8, 11, 0, 2 * math.pi)
    fill_stroke(ctx, GOLD, 3)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ellipse(ctx, -16, -18, 8, 4, -0.6)
    ctx.fill()
    ctx.restore()


def cowboy_hat(ctx, cx, cy, size, angle=0.0):
    _piece_space(ctx, cx, cy, size, angle)
    ctx.move_to(-52, 0)
    ctx.curve_to(-40, 16, 40, 16, 52, 0)
    ctx.curve_to(40, 6, -40, 6, -52, 0)
    ctx.close_path()
    fill_stroke(ctx, hexrgb("#A8703E"), 4)
    ctx.move_to(-26, 6)
    ctx.curve_to(-30, -30, -10, -34, 0, -24)
    ctx.curve_to(10, -34, 30, -30, 26, 6)
    ctx.close_path()
    fill_stroke(ctx, hexrgb("#C98A4B"), 4)
    rounded_rect(ctx, -25, -4, 50, 8, 3)
    fill_stroke(ctx, CORAL, 2.5)
    ctx.restore()


LOOSE = {"pirate": pirate_hat, "chef": chef_hat, "helmet": fire_helmet, "cowboy": cowboy_hat}


def loose(ctx, name, cx, cy, size, angle=0.0):
    """A loose costume piece centred on (cx, cy), size across."""
    if name in LOOSE:
        LOOSE[name](ctx, cx, cy, size, angle)
    else:
        loose_costume(ctx, name, cx, cy, size * 2.6, angle)
