#!/usr/bin/env python3
"""The game screen's heads-up display: ribbons, power-up strip and buttons,
the clock, the match-type signs, the tool cursors, the chain line and its
points, the hint arrows, and the layout gfx/gui/mainGame/game.gui.

    /usr/bin/python3 res/_src/game/hud.py

Places fixed by the game (the pictures are drawn to fit them):
- top-left ribbon at (0, 0): score text centred on x 80, level text on x 210,
  both from y 20; the power-up strip hangs from (4, 0) behind it;
- top-right ribbon against the right edge: the tiles and pieces counters are
  centred on x 999 from y 9 and y 57;
- clock (timed levels): tube background at (978, 130), frame at (979, 130),
  bar growing up from (997, 579) up to 406 px, ticks centred on x 1004,
  clock face centred on (984, 630);
- bottom-right panel: its top-right corner at (1024, 700);
- small match-type icon centred on (35, 740); big sign centred on (512, 384);
- power-up button k: the chip badge is drawn 25 px right of and below the
  button's position, the bow on the position itself; the tooltip areas are
  x 20..92, 67 px high, tops 64, 156, 236, 316, 396, 484.
"""
import math

from common import *  # noqa: F401,F403
from chips import NORMAL, render as render_chip

OUT = "gfx/gui/mainGame/"

# ---------------------------------------------------------------- geometry
RIB_W, RIB_H = 306, 70          # wstega.png
RIB2_W, RIB2_H = 140, 108       # wstega2.png
POD_W, POD_H = 300, 68          # podklad.png
STRIP_X, STRIP_W, STRIP_H = 4, 100, 596
TOOLTIP_TOPS = (64, 156, 236, 316, 396, 484)
BTN_X = 46                                   # power-up button centres
BTN_Y = tuple(t + 24 for t in TOOLTIP_TOPS)
BADGE = 25                                   # chip badge offset from the button centre
MEDAL = 68                                   # button picture size
MENU_POS = (912, 736)
TUBE_X = 1004                                # clock tube centre line
TUBE_TOP, TUBE_BOTTOM = 173, 579
CLOCK = (984, 630)

TOOLS = ["hammer", "crossfire", "fireball", "shuffle", "wand", "dropper"]


# ---------------------------------------------------------------- ribbons

def make_ribbon():
    """Top-left: a chocolate banner with the score and the level plates."""
    surf, ctx = canvas(RIB_W, RIB_H)
    w, h = RIB_W, RIB_H
    # shape: flush with the top, wavy bottom, swallow-tail at the right end
    def shape(c, inset=0):
        c.move_to(-10, -10)
        c.line_to(w - 6 - inset, -10)
        c.line_to(w - 6 - inset, 8 + inset)
        c.line_to(w - 30 - inset, 30)
        c.line_to(w - 6 - inset, 54 - inset)
        c.curve_to(w - 60, 62 - inset, w - 90, 50 - inset, w - 150, 56 - inset)
        c.curve_to(w - 200, 62 - inset, 90, 50 - inset, 30, 58 - inset)
        c.curve_to(10, 60 - inset, -4, 56 - inset, -10, 56 - inset)
        c.close_path()
    # coral trim peeking out under the banner
    ctx.save()
    ctx.translate(0, 7)
    shape(ctx)
    fill_stroke(ctx, vgrad(40, 66, [(0, CORAL), (1, CORAL_DEEP)]), 4)
    ctx.restore()
    shape(ctx)
    path = ctx.copy_path()
    fill_stroke(ctx, vgrad(0, 60, [(0, CHOC_LIGHT), (0.6, CHOC), (1, CHOC_DEEP)]), 4)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.set_source(rgrad(90, -10, 4, 200, [(0, (1, 0.95, 0.8, 0.16)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.set_source_rgba(1, 0.9, 0.7, 0.35)
    ctx.set_line_width(2)
    ctx.set_dash([6, 6])
    ctx.move_to(0, 6)
    ctx.line_to(w - 12, 6)
    ctx.move_to(0, 47)
    ctx.curve_to(90, 41, w - 200, 53, w - 150, 47)
    ctx.curve_to(w - 100, 42, w - 70, 52, w - 36, 45)
    ctx.stroke()
    ctx.set_dash([])
    ctx.restore()
    # a bone between the two plates and a star at the tail
    paw_print(ctx, 158, 30, 16, fill=PINK, lw=1.6, angle=0.2)
    star(ctx, w - 44, 30, 8, lw=2)
    return to_pil(surf)


def make_ribbon2():
    """Top-right: the counters of floor tiles to break and pieces to find."""
    surf, ctx = canvas(RIB2_W, RIB2_H)
    w, h = RIB2_W, RIB2_H
    ctx.move_to(w + 10, -10)
    ctx.line_to(14, -10)
    ctx.line_to(14, 8)
    ctx.line_to(4, 20)
    ctx.line_to(14, 30)
    ctx.line_to(14, h - 30)
    ctx.curve_to(14, h - 8, 24, h - 4, 44, h - 4)
    ctx.line_to(w + 10, h - 4)
    ctx.close_path()
    path = ctx.copy_path()
    ctx.save()
    ctx.translate(3, 4)
    ctx.append_path(path)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.3))
    ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    fill_stroke(ctx, vgrad(0, h, [(0, CHOC_LIGHT), (0.55, CHOC), (1, CHOC_DEEP)]), 4)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.set_source_rgba(1, 0.9, 0.7, 0.35)
    ctx.set_line_width(2)
    ctx.set_dash([6, 6])
    rounded_rect(ctx, 22, -20, w, h - 10 + 20 - 12, 16)
    ctx.stroke()
    ctx.set_dash([])
    ctx.set_source_rgba(1, 0.9, 0.7, 0.25)
    ctx.move_to(26, h / 2 + 1)
    ctx.line_to(w - 4, h / 2 + 1)
    ctx.stroke()
    ctx.restore()
    # icon holders: a floor tile and a jigsaw piece
    for cy, kind in ((24, "tile"), (74, "piece")):
        ctx.new_sub_path()
        ctx.arc(48, cy, 19, 0, 2 * math.pi)
        fill_stroke(ctx, vgrad(cy - 19, cy + 19, [(0, CREAM), (1, hexrgb("#F3DDB5"))]), 3)
        if kind == "tile":
            tile_icon(ctx, 48, cy, 24)
        else:
            piece_icon(ctx, 48, cy, 26, TEAL, TEAL_DEEP)
    return to_pil(surf)


def tile_icon(ctx, cx, cy, s, fill=None, lw=2.2):
    """A cracked honey floor tile, s pixels wide."""
    x, y = cx - s / 2, cy - s / 2
    rounded_rect(ctx, x, y, s, s, s * 0.2)
    fill_stroke(ctx, fill or vgrad(y, y + s, [(0, hexrgb("#FFE3A0")), (1, hexrgb("#EDB95C"))]), lw)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(lw * 0.8)
    ctx.move_to(x + s * 0.3, y + s * 0.15)
    ctx.line_to(x + s * 0.45, y + s * 0.45)
    ctx.line_to(x + s * 0.35, y + s * 0.6)
    ctx.line_to(x + s * 0.55, y + s * 0.85)
    ctx.move_to(x + s * 0.45, y + s * 0.45)
    ctx.line_to(x + s * 0.75, y + s * 0.4)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.55)
    rounded_rect(ctx, x + s * 0.12, y + s * 0.1, s * 0.25, s * 0.1, s * 0.05)
    ctx.fill()


def piece_path(ctx, cx, cy, s):
    """A jigsaw piece, s pixels across, knobs up and right, sockets left and down."""
    k = s / 100.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(k, k)
    ctx.move_to(-34, -30)
    ctx.line_to(-10, -30)
    ctx.curve_to(-18, -52, 18, -52, 10, -30)
    ctx.line_to(34, -30)
    ctx.line_to(34, -8)
    ctx.curve_to(56, -16, 56, 20, 34, 12)
    ctx.line_to(34, 36)
    ctx.line_to(10, 36)
    ctx.curve_to(16, 18, -16, 18, -10, 36)
    ctx.line_to(-34, 36)
    ctx.line_to(-34, 12)
    ctx.curve_to(-16, 20, -16, -16, -34, -8)
    ctx.close_path()
    ctx.restore()


def piece_icon(ctx, cx, cy, s, light, deep, lw=2.4):
    piece_path(ctx, cx, cy, s)
    fill_stroke(ctx, vgrad(cy - s / 2, cy + s / 2, [(0, mix(light, WHITE, 0.3)), (1, deep)]), lw)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ellipse(ctx, cx - s * 0.14, cy - s * 0.12, s * 0.1, s * 0.06, -0.5)
    ctx.fill()


def make_podklad():
    """Bottom-right: a grassy wooden shelf that carries the menu button."""
    surf, ctx = canvas(POD_W, POD_H)
    w, h = POD_W, POD_H
    # wooden plank with a rounded top-left end
    ctx.move_to(w + 10, 14)
    ctx.line_to(40, 14)
    ctx.curve_to(14, 14, 6, 30, 6, 46)
    ctx.line_to(6, h + 10)
    ctx.line_to(w + 10, h + 10)
    ctx.close_path()
    path = ctx.copy_path()
    fill_stroke(ctx, vgrad(14, h, [(0, WOOD_LIGHT), (1, WOOD_DEEP)]), 4)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.25))
    ctx.set_line_width(2)
    for yy in (34, 52):
        ctx.move_to(20, yy)
        ctx.curve_to(100, yy - 3, 180, yy + 3, w, yy - 1)
    ctx.stroke()
    for nx in (26, w - 14):
        ctx.new_sub_path()
        ctx.arc(nx, 30, 3, 0, 2 * math.pi)
        ctx.set_source_rgba(*OUTLINE)
        ctx.fill()
    ctx.restore()
    # grass along the top edge and a few flowers
    for gx in range(30, w, 22):
        grass_tuft(ctx, gx, 17, 12 + (gx * 7) % 6, col=GRASS_DARK, lw=2.5)
    flower(ctx, 22, 16, 8, petal=WHITE, centre=SUN, lw=1.6)
    flower(ctx, 58, 12, 6, petal=PINK, centre=SUN, lw=1.4)
    paw_print(ctx, 56, 44, 18, fill=with_alpha(OUTLINE, 0.18), outline=None, angle=-0.3)
    return to_pil(surf)


# ---------------------------------------------------------------- strip

def make_strip():
    """The power-up strip: a quilted blue banner with six round pockets."""
    surf, ctx = canvas(STRIP_W, STRIP_H)
    w, h = STRIP_W, STRIP_H
    x0, x1 = 4, w - 4

    def shape(c):
        c.move_to(x0, -10)
        c.line_to(x1, -10)
        c.line_to(x1, h - 8)
        c.line_to((x0 + x1) / 2, h - 34)
        c.line_to(x0, h - 8)
        c.close_path()
    ctx.save()
    ctx.translate(4, 5)
    shape(ctx)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.28))
    ctx.fill()
    ctx.restore()
    shape(ctx)
    path = ctx.copy_path()
    fill_stroke(ctx, vgrad(0, h, [(0, hexrgb("#BFE6FB")), (1, hexrgb("#8FCDF2"))]), 4)
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    # quilting: white polka dots
    ctx.set_source_rgba(1, 1, 1, 0.35)
    for j, yy in enumerate(range(8, h, 22)):
        for xx in range(8 + (j % 2) * 11, w, 22):
            ctx.new_sub_path()
            ctx.arc(xx, yy, 2.6, 0, 2 * math.pi)
    ctx.fill()
    # side stitching
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.set_line_width(2)
    ctx.set_dash([6, 5])
    for xx in (x0 + 6, x1 - 6):
        ctx.move_to(xx, 0)
        ctx.line_to(xx, h - 22 if xx < w / 2 else h - 22)
    ctx.stroke()
    ctx.set_dash([])
    # pockets behind each button and its chip badge
    for by in BTN_Y:
        cx, cy = BTN_X - STRIP_X, by
        ctx.new_sub_path()
        ctx.arc(cx, cy + 2, 33, 0, 2 * math.pi)
        ctx.set_source_rgba(*with_alpha(hexrgb("#3F7FB0"), 0.35))
        ctx.fill()
        ctx.new_sub_path()
        ctx.arc(cx + BADGE, cy + BADGE + 1, 24, 0, 2 * math.pi)
        ctx.set_source_rgba(*with_alpha(hexrgb("#3F7FB0"), 0.3))
        ctx.fill()
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.set_line_width(2)
        ctx.set_dash([4, 4])
        ctx.new_sub_path()
        ctx.arc(cx, cy + 1, 36, 0, 2 * math.pi)
        ctx.stroke()
        ctx.set_dash([])
    ctx.restore()
    # a little paw at the tail
    paw_print(ctx, (x0 + x1) / 2, h - 62, 22, fill=PINK, lw=1.8)
    return to_pil(surf)


# ---------------------------------------------------------------- tools

def mallet(ctx, x, y, angle, k):
    """A toy mallet, its head centred on (x, y), turned by angle, scaled by k."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(k, k)
    rounded_rect(ctx, -5, 8, 10, 44, 4)
    fill_stroke(ctx, vgrad(8, 52, [(0, WOOD_LIGHT), (1, WOOD_DEEP)]), 3.5)
    rounded_rect(ctx, -24, -12, 48, 24, 9)
    fill_stroke(ctx, vgrad(-12, 12, [(0, hexrgb("#FF9C8E")), (1, CORAL_DEEP)]), 3.5)
    for bx in (-15, 15):
        rounded_rect(ctx, bx - 3.5, -12, 7, 24, 2)
        fill_stroke(ctx, CREAM, 2.5)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    rounded_rect(ctx, -8, -8, 16, 5, 2.5)
    ctx.fill()
    ctx.restore()


def wand(ctx, x, y, r, direction, length, width):
    """A magic wand: its star centred on (x, y) with radius r, the stick
    running from the star in the given direction (radians)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(direction - math.pi / 2)
    rounded_rect(ctx, -width / 2, 0, width, length, width * 0.4)
    fill_stroke(ctx, OUTLINE_DARK, width * 0.3)
    rounded_rect(ctx, -width / 2, length * 0.72, width, length * 0.28, width * 0.4)
    fill_stroke(ctx, WHITE, width * 0.3)
    ctx.restore()
    star(ctx, x, y, r, fill=rgrad(x - r * 0.2, y - r * 0.25, 1, r, [(0, hexrgb("#FFF6C0")), (1, SUN)]),
         lw=max(2.4, r * 0.15))


def dropper(ctx, x, y, angle, k):
    """A colour dropper, its tip on (x, y), the body turned by angle from straight down."""
    glass = (0.9, 0.97, 1, 0.95)
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(k, k)
    ctx.move_to(-2, 0)
    ctx.line_to(2, 0)
    ctx.line_to(5, 12)
    ctx.line_to(-5, 12)
    ctx.close_path()
    fill_stroke(ctx, glass, 2.2)
    rounded_rect(ctx, -5, 11, 10, 22, 3)
    fill_stroke(ctx, glass, 2.2)
    rounded_rect(ctx, -3, 17, 6, 14, 2)
    ctx.set_source(vgrad(17, 31, [(0, PURPLE), (1, BLUE)]))
    ctx.fill()
    ellipse(ctx, 0, 40, 8.5, 10)
    fill_stroke(ctx, vgrad(30, 50, [(0, hexrgb("#FF9C8E")), (1, CORAL_DEEP)]), 2.4)
    ctx.restore()


def tool_hammer(ctx):
    mallet(ctx, 50 - 16 * math.sin(0.6), 52 - 16 * math.cos(0.6), -0.6, 1.0)
    # bang lines
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(3)
    for a in (-2.4, -2.0, -1.6):
        ctx.move_to(50 + 32 * math.cos(a) - 14, 52 + 32 * math.sin(a) + 6)
        ctx.line_to(50 + 40 * math.cos(a) - 14, 52 + 40 * math.sin(a) + 6)
    ctx.stroke()


def _arrow_shape(ctx, x0, y0, x1, y1, head=11, shaft=4.5):
    a = math.atan2(y1 - y0, x1 - x0)
    L = math.hypot(x1 - x0, y1 - y0)
    ctx.save()
    ctx.translate(x0, y0)
    ctx.rotate(a)
    ctx.move_to(0, -shaft)
    ctx.line_to(L - head, -shaft)
    ctx.line_to(L - head, -head)
    ctx.line_to(L, 0)
    ctx.line_to(L - head, head)
    ctx.line_to(L - head, shaft)
    ctx.line_to(0, shaft)
    ctx.close_path()
    ctx.restore()


def tool_crossfire(ctx):
    for (ax, ay, bx, by) in ((50, 50, 80, 20), (50, 50, 20, 80), (50, 50, 20, 20), (50, 50, 80, 80)):
        _arrow_shape(ctx, ax, ay, bx, by)
        fill_stroke(ctx, vgrad(15, 85, [(0, hexrgb("#FF8A7E")), (1, RED_DEEP)]), 3)
    ctx.new_sub_path()
    ctx.arc(50, 50, 11, 0, 2 * math.pi)
    fill_stroke(ctx, rgrad(47, 46, 1, 12, [(0, WHITE), (1, SUN)]), 3)
    sparkle(ctx, 50, 50, 7, WHITE)


def tool_fireball(ctx):
    # flame tail to the lower left, ball at the upper right
    ctx.move_to(60, 22)
    ctx.curve_to(40, 30, 22, 52, 12, 86)
    ctx.curve_to(30, 70, 44, 66, 74, 58)
    ctx.close_path()
    fill_stroke(ctx, vgrad(20, 86, [(0, SUN), (1, hexrgb("#FF7A3D"))]), 3)
    ctx.move_to(62, 30)
    ctx.curve_to(46, 40, 34, 56, 28, 72)
    ctx.curve_to(40, 62, 52, 58, 68, 54)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 0.85, 0.9)
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(64, 40, 18, 0, 2 * math.pi)
    fill_stroke(ctx, rgrad(58, 34, 2, 20, [(0, hexrgb("#FFF6C0")), (0.5, SUN), (1, hexrgb("#FF8A3D"))]), 3.2)
    # a cheerful face
    ctx.set_source_rgba(*OUTLINE)
    for ex in (58, 69):
        ellipse(ctx, ex, 38, 2.4, 3.2)
        ctx.fill()
    ctx.set_line_width(2.2)
    ctx.arc(63.5, 43, 5, 0.2 * math.pi, 0.8 * math.pi)
    ctx.stroke()
    sparkle(ctx, 84, 20, 6, WHITE)
    sparkle(ctx, 30, 30, 4, WHITE)


def tool_shuffle(ctx):
    for k in range(2):
        ctx.save()
        ctx.translate(50, 50)
        ctx.rotate(k * math.pi)
        a0, a1, r = -2.7, -0.35, 26
        for col, lw in ((OUTLINE, 15), (WHITE, 8)):
            ctx.set_source_rgba(*col)
            ctx.set_line_width(lw)
            ctx.new_sub_path()
            ctx.arc(0, 0, r, a0, a1)
            ctx.stroke()
        ex, ey = r * math.cos(a1), r * math.sin(a1)
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        ctx.move_to(ex + tx * 13, ey + ty * 13)
        ctx.line_to(ex + nx * 12 - tx * 2, ey + ny * 12 - ty * 2)
        ctx.line_to(ex - nx * 12 - tx * 2, ey - ny * 12 - ty * 2)
        ctx.close_path()
        fill_stroke(ctx, WHITE, 3)
        ctx.restore()
    heart(ctx, 50, 51, 22, fill=CORAL, lw=2.5)


def tool_wand(ctx):
    wand(ctx, 40, 36, 22, math.radians(122), 58, 10)
    sparkle(ctx, 70, 22, 7, WHITE)
    sparkle(ctx, 20, 66, 5, WHITE)
    sparkle(ctx, 74, 50, 4, hexrgb("#FFF6C0"))


def tool_dropper(ctx):
    dropper(ctx, 70, 18, 0.75, 1.4)
    # the drop it takes away
    ctx.move_to(24, 14)
    ctx.curve_to(32, 26, 34, 32, 24, 36)
    ctx.curve_to(14, 32, 16, 26, 24, 14)
    ctx.close_path()
    fill_stroke(ctx, vgrad(14, 36, [(0, hexrgb("#D7B9FF")), (1, PURPLE_DEEP)]), 2.5)
    sparkle(ctx, 78, 22, 6, WHITE)


TOOL_ICONS = {"hammer": tool_hammer, "crossfire": tool_crossfire, "fireball": tool_fireball,
              "shuffle": tool_shuffle, "wand": tool_wand, "dropper": tool_dropper}
TOOL_COLOURS = {
    "hammer": (hexrgb("#BDE6FB"), hexrgb("#4FA3D6")),
    "crossfire": (hexrgb("#FFF0A8"), SUN_DEEP),
    "fireball": (hexrgb("#8C9BEA"), hexrgb("#33409A")),
    "shuffle": (hexrgb("#FFC6DC"), PINKY_DEEP),
    "wand": (hexrgb("#DCCBFA"), PURPLE_DEEP),
    "dropper": (hexrgb("#C4F0A8"), GREEN_DEEP),
}


def medallion(ctx, top, bottom):
    """The round button body, in a 100-unit space."""
    disc(ctx, 50, 50, 44, vgrad(6, 94, [(0, top), (1, bottom)]), 5, (1.5, 3))
    ctx.new_sub_path()
    ctx.arc(50, 50, 37, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(2.4)
    ctx.set_dash([5, 4])
    ctx.stroke()
    ctx.set_dash([])
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ellipse(ctx, 38, 20, 18, 7, -0.35)
    ctx.fill()


def make_tool_button(tool):
    surf, ctx = canvas(MEDAL, MEDAL)
    ctx.scale(MEDAL / 100.0, MEDAL / 100.0)
    medallion(ctx, *TOOL_COLOURS[tool])
    ctx.save()
    ctx.translate(50, 50)
    ctx.scale(0.82, 0.82)
    ctx.translate(-50, -50)
    TOOL_ICONS[tool](ctx)
    ctx.restore()
    return to_pil(surf)


def make_badge_under():
    """podklad-bonus.png: the round cream seat of a slot's chip icon."""
    s = 50
    surf, ctx = canvas(s, s)
    disc(ctx, 25, 25, 21, rgrad(20, 18, 2, 24, [(0, WHITE), (1, hexrgb("#F7E4BF"))]), 3.2, (0.5, 2))
    return to_pil(surf)


def make_bow():
    """kokarda.png: a gift bow where the chip badge would be (the image's
    centre is the button's position; the bow sits 25 px right and below)."""
    s = 2 * (BADGE + 30)
    surf, ctx = canvas(s, s)
    cx = cy = s / 2 + BADGE
    for side in (-1, 1):
        ctx.move_to(cx, cy)
        ctx.curve_to(cx + side * 10, cy - 22, cx + side * 30, cy - 18, cx + side * 26, cy - 2)
        ctx.curve_to(cx + side * 24, cy + 10, cx + side * 10, cy + 6, cx, cy)
        ctx.close_path()
        fill_stroke(ctx, vgrad(cy - 20, cy + 10, [(0, hexrgb("#FF9C8E")), (1, CORAL_DEEP)]), 3)
        ctx.move_to(cx, cy + 2)
        ctx.line_to(cx + side * 8, cy + 24)
        ctx.line_to(cx + side * 14, cy + 18)
        ctx.line_to(cx + side * 18, cy + 26)
        ctx.line_to(cx + side * 6, cy + 2)
        ctx.close_path()
        fill_stroke(ctx, CORAL_DEEP, 2.5)
    ellipse(ctx, cx, cy, 7, 6)
    fill_stroke(ctx, hexrgb("#FF9C8E"), 3)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ellipse(ctx, cx - 12, cy - 10, 4, 2.2, -0.6)
    ctx.fill()
    return to_pil(surf)


def make_ring():
    """obwodka.png: the glowing ring round the armed tool (drawn additively)."""
    s = 100
    surf, ctx = canvas(s, s)
    c = s / 2
    ctx.set_source(rgrad(c, c, 30, 49, [(0, (1, 0.85, 0.3, 0)), (0.35, (1, 0.85, 0.3, 0.85)),
                                        (0.55, (1, 0.95, 0.6, 1)), (0.75, (1, 0.8, 0.25, 0.6)),
                                        (1, (1, 0.7, 0.2, 0))]))
    ctx.arc(c, c, 49, 0, 2 * math.pi)
    ctx.fill()
    for k in range(8):
        a = k * math.pi / 4 + 0.2
        sparkle(ctx, c + 41 * math.cos(a), c + 41 * math.sin(a), 5 if k % 2 else 7, (1, 1, 0.85, 1))
    return to_pil(surf)


# ---------------------------------------------------------------- clock

TP_X, TP_Y, TP_W, TP_H = 978, 130, 52, 470      # time-podklad.png
TF_X, TF_Y, TF_W, TF_H = 979, 130, 50, 472      # time.png


def make_time_back():
    surf, ctx = canvas(TP_W, TP_H)
    cx = TUBE_X - TP_X
    top, bottom = TUBE_TOP - TP_Y - 6, TUBE_BOTTOM - TP_Y + 6
    rounded_rect(ctx, cx - 10, top, 20, bottom - top, 10)
    ctx.set_source(vgrad(top, bottom, [(0, hexrgb("#3B4A6B")), (1, hexrgb("#2A3450"))]))
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.1)
    for yy in range(top + 14, bottom - 6, 16):
        ctx.new_sub_path()
        ctx.arc(cx, yy, 2, 0, 2 * math.pi)
    ctx.fill()
    return to_pil(surf)


def make_time_frame():
    surf, ctx = canvas(TF_W, TF_H)
    cx = TUBE_X - TF_X
    top, bottom = TUBE_TOP - TF_Y - 7, TUBE_BOTTOM - TF_Y + 7
    # glass tube: a thick rim with the channel left open
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    rounded_rect(ctx, cx - 15, top - 5, 30, bottom - top + 10, 15)
    rounded_rect(ctx, cx - 8, top + 1, 16, bottom - top - 2, 8)
    fill_stroke(ctx, vgrad(top, bottom, [(0, CREAM), (1, hexrgb("#F2D7A6"))]), 3.5)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # glass shine over the channel
    ctx.set_source_rgba(1, 1, 1, 0.35)
    rounded_rect(ctx, cx - 6, top + 10, 4, bottom - top - 30, 2)
    ctx.fill()
    # top cap: a bone across the tube
    bone(ctx, cx, top - 12, 44, 13, lw=3)
    # collar where the tube meets the clock
    rounded_rect(ctx, cx - 13, bottom - 2, 26, TF_H - bottom + 2, 5)
    fill_stroke(ctx, vgrad(bottom, TF_H, [(0, WOOD_LIGHT), (1, WOOD_DEEP)]), 3)
    return to_pil(surf)


def make_time_bar():
    """pasek.png: one pixel high, shaded across its width."""
    from PIL import Image
    w = 14
    img = Image.new("RGBA", (w, 1))
    light, mid, deep = (170, 235, 120), (108, 203, 90), (62, 154, 58)
    for x in range(w):
        t = x / (w - 1)
        if t < 0.35:
            c = [int(light[i] + (mid[i] - light[i]) * t / 0.35) for i in range(3)]
        else:
            c = [int(mid[i] + (deep[i] - mid[i]) * (t - 0.35) / 0.65) for i in range(3)]
        img.putpixel((x, 0), tuple(c) + (255,))
    return img


def make_div():
    surf, ctx = canvas(24, 8)
    rounded_rect(ctx, 3, 2, 18, 4, 2)
    fill_stroke(ctx, (1, 1, 1, 0.9), 1.5, with_alpha(OUTLINE, 0.8))
    return to_pil(surf)


def make_clock_face():
    """panel-zegara.png: an alarm clock; the time is written on its face."""
    w, h = 84, 78
    surf, ctx = canvas(w, h)
    cx, cy = w / 2, h / 2 + 1
    for side in (-1, 1):          # bells
        ctx.save()
        ctx.translate(cx + side * 27, cy - 26)
        ctx.rotate(side * 0.5)
        ctx.new_sub_path()
        ctx.arc(0, 0, 10, math.pi, 2 * math.pi)
        ctx.close_path()
        fill_stroke(ctx, vgrad(-10, 0, [(0, SUN), (1, SUN_DEEP)]), 3)
        ctx.restore()
    for side in (-1, 1):          # feet
        ctx.move_to(cx + side * 20, cy + 24)
        ctx.line_to(cx + side * 28, cy + 34)
        ctx.set_source_rgba(*OUTLINE)
        ctx.set_line_width(5)
        ctx.stroke()
    ellipse(ctx, cx, cy, 40, 31)
    fill_stroke(ctx, vgrad(cy - 31, cy + 31, [(0, hexrgb("#FF9C8E")), (1, CORAL_DEEP)]), 3.5)
    ellipse(ctx, cx, cy, 33, 24)
    fill_stroke(ctx, rgrad(cx - 8, cy - 8, 2, 36, [(0, WHITE), (1, CREAM)]), 3)
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.45))
    for k in range(12):
        a = k * math.pi / 6
        ctx.new_sub_path()
        ctx.arc(cx + 28 * math.cos(a), cy + 19.5 * math.sin(a), 1.3, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ellipse(ctx, cx - 22, cy - 20, 7, 3, -0.5)
    ctx.fill()
    return to_pil(surf)


# ---------------------------------------------------------------- match types

def chip_surface(name, size):
    return render_chip(NORMAL[name], size)


def put_chip(ctx, name, cx, cy, size, angle=0.0):
    s = chip_surface(name, size)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.set_source_surface(s, -size / 2, -size / 2)
    ctx.paint()
    ctx.restore()


def curved_arrow(ctx, cx, cy, r, a0, a1, col, lw=9, head=12):
    """An outlined arc arrow from angle a0 to a1 (clockwise when a1 > a0)."""
    for c, w in ((OUTLINE, lw * 1.7), (col, lw)):
        ctx.set_source_rgba(*c)
        ctx.set_line_width(w)
        ctx.new_sub_path()
        if a1 > a0:
            ctx.arc(cx, cy, r, a0, a1)
        else:
            ctx.arc_negative(cx, cy, r, a0, a1)
        ctx.stroke()
    d = 1 if a1 > a0 else -1
    ex, ey = cx + r * math.cos(a1), cy + r * math.sin(a1)
    tx, ty = -math.sin(a1) * d, math.cos(a1) * d
    nx, ny = math.cos(a1), math.sin(a1)
    ctx.move_to(ex + tx * head * 1.2, ey + ty * head * 1.2)
    ctx.line_to(ex + nx * head - tx * 2, ey + ny * head - ty * 2)
    ctx.line_to(ex - nx * head - tx * 2, ey - ny * head - ty * 2)
    ctx.close_path()
    fill_stroke(ctx, col, max(1.5, lw * 0.35))


def chain_link(ctx, pts, lw=10):
    for c, w in ((OUTLINE, lw * 1.7), (SUN, lw)):
        ctx.set_source_rgba(*c)
        ctx.set_line_width(w)
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.stroke()


def pointer_paw(ctx, x, y, s):
    """The game's own paw pointer, s pixels square, its tip at (x, y)."""
    from cursor import make_cursor
    from options import _premul_bgra
    n = max(8, int(round(s)))
    img = make_cursor(scale=8).resize((n, n), Image.LANCZOS)
    surf = cairo.ImageSurface.create_for_data(bytearray(_premul_bgra(img)), cairo.FORMAT_ARGB32, n, n)
    ctx.set_source_surface(surf, x - n * 2.0 / 40, y - n * 2.0 / 40)
    ctx.paint()


def match_scene(ctx, kind, cx, cy, u):
    """The picture of a match type around (cx, cy); u = chip size."""
    if kind == "swap":
        put_chip(ctx, "ball", cx - u * 0.62, cy + u * 0.1, u)
        put_chip(ctx, "bone", cx + u * 0.62, cy + u * 0.1, u)
        curved_arrow(ctx, cx, cy + u * 0.1, u * 0.78, -2.6, -0.55, WHITE, lw=u * 0.11, head=u * 0.15)
        curved_arrow(ctx, cx, cy + u * 0.1, u * 0.78, 0.55, 2.6, WHITE, lw=u * 0.11, head=u * 0.15)
    elif kind == "chain":
        pts = [(cx - u * 0.95, cy + u * 0.45), (cx - u * 0.35, cy - u * 0.25),
               (cx + u * 0.3, cy + u * 0.35), (cx + u * 0.95, cy - u * 0.35)]
        chain_link(ctx, pts, lw=u * 0.1)
        for px, py in pts:
            put_chip(ctx, "heart", px, py, u * 0.72)
        for px, py in pts:
            ctx.new_sub_path()
            ctx.arc(px, py + u * 0.28, u * 0.07, 0, 2 * math.pi)
            fill_stroke(ctx, SUN, u * 0.03)
    else:
        spots = [(-0.42, -0.3), (0.3, -0.36), (-0.6, 0.36), (0.05, 0.22), (0.62, 0.3)]
        for dx, dy in spots:
            put_chip(ctx, "paw", cx + dx * u, cy + dy * u, u * 0.72)
        tx, ty = cx + u * 0.1, cy + u * 0.3
        for k in range(3):
            a = -2.9 + k * 0.55
            ctx.set_source_rgba(*OUTLINE)
            ctx.set_line_width(max(1.0, u * 0.045))
            ctx.move_to(tx + u * 0.14 * math.cos(a), ty + u * 0.14 * math.sin(a))
            ctx.line_to(tx + u * 0.26 * math.cos(a), ty + u * 0.26 * math.sin(a))
            ctx.stroke()
        pointer_paw(ctx, tx, ty, u * 0.7)


MATCH_COLOURS = {"swap": (hexrgb("#BDE6FB"), hexrgb("#4FA3D6")),
                 "chain": (hexrgb("#FFF0A8"), SUN_DEEP),
                 "group": (hexrgb("#FFC3B8"), CORAL_DEEP)}


def make_match_small(kind):
    """The match-type icon at (35, 740). The game writes the type's name from
    (70, 730) before drawing the icon, so the picture stays within x 64."""
    s = 58
    surf, ctx = canvas(s, s)
    top, bottom = MATCH_COLOURS[kind]
    disc(ctx, 28, 28, 25, vgrad(3, 53, [(0, top), (1, bottom)]), 3.5, (1.5, 2.5))
    ctx.new_sub_path()
    ctx.arc(28, 28, 20, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    match_scene(ctx, kind, 28, 27, 21)
    return to_pil(surf)


def make_match_big(kind):
    """The big sign of the level intro, drawn with its centre at (512, 384)
    while the type's name (y 280, 120 px) and "Level N" (y 460, 72 px) fly
    past: a flat banner that keeps to the free band between the two captions
    (screen y 356..426, image rows 32..102), so both stay readable."""
    w, h = 420, 120
    surf, ctx = canvas(w, h)
    top, bottom = MATCH_COLOURS[kind]
    bx, by, bw, bh = 14, 34, w - 28, 64
    card(ctx, bx, by, bw, bh, r=32, lw=5, stitch=False, shadow=False)
    rounded_rect(ctx, bx + 62, by + 7, bw - 124, bh - 14, 24)
    fill_stroke(ctx, vgrad(by + 7, by + bh - 7, [(0, mix(top, WHITE, 0.35)), (1, top)]), 4)
    ctx.save()
    rounded_rect(ctx, bx + 62, by + 7, bw - 124, bh - 14, 24)
    ctx.clip()
    ctx.set_source_rgba(1, 1, 1, 0.3)
    cx, cy = w / 2, by + bh / 2
    for k in range(14):
        a = k * math.pi / 7
        ctx.move_to(cx, cy)
        ctx.line_to(cx + 300 * math.cos(a), cy + 300 * math.sin(a))
        ctx.line_to(cx + 300 * math.cos(a + 0.12), cy + 300 * math.sin(a + 0.12))
        ctx.close_path()
    ctx.fill()
    ctx.restore()
    match_scene(ctx, kind, cx, cy - 2 if kind == "chain" else cy - 4, 28)
    star(ctx, bx + 34, cy, 15, fill=SUN, lw=2.5)
    paw_print(ctx, bx + bw - 34, cy + 1, 30, fill=PINK, lw=2)
    return to_pil(surf)


# ---------------------------------------------------------------- cursors

def make_cursor_hammer():
    """cursor_mlotek.png, hot spot (6, 3): the top-left corner of the head,
    which tips a little toward the board."""
    surf, ctx = canvas(56, 56)
    mallet(ctx, 21.8, 13.4, 0.2, 0.75)
    return to_pil(surf)


def make_cursor_crossfire():
    """cursor_nozyce.png, hot spot (7, 6): the centre of the aiming X."""
    s = 52
    surf, ctx = canvas(s, s)
    hx, hy = 7, 6

    def cross(c):
        for dx, dy in ((1, 1), (-1, -1), (1, -1), (-1, 1)):
            c.move_to(hx, hy)
            c.line_to(hx + dx * 6, hy + dy * 6)
    outlined_stroke(ctx, cross, SUN, 2, 4.5)
    # a firecracker rocket leaning away to the lower right
    ctx.save()
    ctx.translate(30, 30)
    ctx.rotate(-math.pi / 4)
    rounded_rect(ctx, -7, -14, 14, 28, 4)
    fill_stroke(ctx, vgrad(-14, 14, [(0, hexrgb("#FF8A7E")), (1, RED_DEEP)]), 2.6)
    rounded_rect(ctx, -7, -4, 14, 6, 1)
    fill_stroke(ctx, CREAM, 2)
    ctx.move_to(-8, -14)
    ctx.line_to(0, -24)
    ctx.line_to(8, -14)
    ctx.close_path()
    fill_stroke(ctx, SUN, 2.4)
    ctx.restore()
    sparkle(ctx, 15, 15, 4, SUN)
    return to_pil(surf)


def make_cursor_wand():
    """cursor_rozczka.png, hot spot (19, 13): the middle of the star."""
    surf, ctx = canvas(56, 56)
    wand(ctx, 19, 13, 11, math.pi / 4, 48, 7)
    sparkle(ctx, 38, 6, 4, SUN)
    sparkle(ctx, 6, 30, 3.5, SUN)
    return to_pil(surf)


def make_cursor_dropper():
    """cursor_igla.png, hot spot (15, 3): the tip of the colour dropper."""
    surf, ctx = canvas(52, 52)
    dropper(ctx, 15, 3, -0.55, 1.0)
    return to_pil(surf)


# ---------------------------------------------------------------- chain line, arrows

def make_line():
    """linia.png: one step of a dragged chain, upright (the game turns it)."""
    w, h = 14, 56
    surf, ctx = canvas(w, h)
    rounded_rect(ctx, 2, 1, w - 4, h - 2, (w - 4) / 2)
    fill_stroke(ctx, vgrad(0, h, [(0, hexrgb("#FFF3B0")), (1, SUN)]), 2)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    rounded_rect(ctx, 4.5, 6, 2.5, h - 12, 1.2)
    ctx.fill()
    return to_pil(surf)


def make_point():
    s = 22
    surf, ctx = canvas(s, s)
    ctx.new_sub_path()
    ctx.arc(11, 11, 8, 0, 2 * math.pi)
    fill_stroke(ctx, rgrad(9, 8, 1, 9, [(0, WHITE), (1, SUN)]), 2.6)
    return to_pil(surf)


def make_arrow(top, bottom):
    """A chunky arrow pointing up; the game turns and bobs it."""
    w, h = 42, 56
    surf, ctx = canvas(w, h)
    cx = w / 2
    pts = [(cx, 3), (w - 4, 24), (cx + 8, 24), (cx + 8, h - 7), (cx - 8, h - 7), (cx - 8, 24), (4, 24)]
    ctx.save()
    ctx.translate(2, 3)
    smooth = pts
    ctx.move_to(*smooth[0])
    for p in smooth[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.3))
    ctx.fill()
    ctx.restore()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    fill_stroke(ctx, vgrad(3, h - 8, [(0, top), (1, bottom)]), 4)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.move_to(cx - 3, 11)
    ctx.line_to(cx - 11, 19)
    ctx.set_line_width(3)
    ctx.stroke()
    rounded_rect(ctx, cx - 4.5, 28, 3, h - 40, 1.5)
    ctx.fill()
    return to_pil(surf)


# ---------------------------------------------------------------- layout

def layout():
    b = [block("FONT", "menu", [("URL", FONT), ("SIZE", 24)])]
    for k in range(1, 7):
        b.append(block("BUTTON", "bonus_%d" % k, [("TYP", "SIMPLE_BUTTON"),
                                                  ("GFX", "btn_%s.png" % TOOLS[k - 1]),
                                                  ("POSITION", "%d %d" % (BTN_X, BTN_Y[k - 1]))]))
    b.append(labelled("MENU", "btn_menu.png", MENU_POS[0], MENU_POS[1],
                      "[../../../txt/mainGame.txt|26]", "menu", add="14 -3"))
    return "\n".join(b)


def main():
    save_png(make_ribbon(), OUT + "wstega.png")
    save_png(make_ribbon2(), OUT + "wstega2.png")
    save_png(make_podklad(), OUT + "podklad.png")
    save_png(make_strip(), OUT + "pasek-bonusow.png")
    for t in TOOLS:
        save_png(make_tool_button(t), OUT + "btn_%s.png" % t)
    save_png(make_badge_under(), OUT + "podklad-bonus.png")
    save_png(make_bow(), OUT + "kokarda.png")
    save_png(make_ring(), OUT + "obwodka.png")
    save_png(make_time_back(), OUT + "time-podklad.png")
    save_png(make_time_frame(), OUT + "time.png")
    save_png(make_time_bar(), OUT + "pasek.png")
    save_png(make_div(), OUT + "div.png")
    save_png(make_clock_face(), OUT + "panel-zegara.png")
    for kind in ("swap", "chain", "group"):
        save_png(make_match_big(kind), OUT + "tryb_%s.png" % kind)
        save_png(make_match_small(kind), OUT + "tryb_%s_small.png" % kind)
    save_png(make_line(), OUT + "linia.png")
    save_png(make_point(), OUT + "punkt.png")
    save_png(make_cursor_hammer(), "gfx/gui/cursor_mlotek.png")
    save_png(make_cursor_crossfire(), "gfx/gui/cursor_nozyce.png")
    save_png(make_cursor_wand(), "gfx/gui/cursor_rozczka.png")
    save_png(make_cursor_dropper(), "gfx/gui/cursor_igla.png")
    save_png(make_arrow(hexrgb("#FFB2A6"), CORAL_DEEP), "gfx/gui/tutorial/arrow.png")
    save_png(make_arrow(hexrgb("#FFF0A8"), SUN_DEEP), "gfx/gui/tutorial/arrow2.png")
    save_png(pill_button(168, 54, PILL_BLUE, icon_menu, 30), OUT + "btn_menu.png")
    write_text(OUT + "game.gui", layout())


if __name__ == "__main__":
    main()
