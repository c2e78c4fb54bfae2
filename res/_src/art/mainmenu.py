"""Main menu: sky, clouds, the village green with the puppy clubhouse, the
billboard with its five posters, the three lit hot-spot pictures, the button
plank and the layout gfx/gui/mainMenu/mainMenu.gui.

The game fixes where each picture goes (top-left unless centred):
  back.jpg (0, 0); clouds centred; eng/back-base.png (0, 0), drawn over the
  clouds; posters centred on (523, 241) under the frame ekran.png at (354, 110);
  taxi-options.png at (793, 519), exit-canal.png at (0, 563), play-doors.png
  at (392, 444); pod-przyciski.png centred on (512, 670) when risen.
Hot-spots: PLAY 440..610 x 445..595 (the clubhouse door), OPTIONS 770..1024 x
545..768 (the toy bus), EXIT 0..250 x 575..769 (the pond with its boat).
"""
import math
import random

from palette import *
from options import block, pill

OUT = "gfx/gui/mainMenu/"
W, H = 1024, 768
FRAME_X, FRAME_Y, FRAME_W, FRAME_H = 354, 110, 338, 262
AD_CX, AD_CY = 523, 241
AD_W, AD_H = 292, 212
PANEL_W, PANEL_H = 540, 116
FONT = "../../fonts/Bookman.ttf"
TXT = "../../../txt/mainMenu.txt"

HOUSE_RED = hexrgb("#E8675A")
HOUSE_WALL = hexrgb("#FFE2A8")
WOOD = hexrgb("#C98A4B")
WOOD_DARK = hexrgb("#A86B34")
WATER = hexrgb("#6EC6EA")
WATER_DEEP = hexrgb("#3FA3D1")
BUS = hexrgb("#FFD45E")
BUS_DEEP = hexrgb("#F7B733")


# ------------------------------------------------------------------ sky

def make_back():
    surf, ctx = canvas(W, H)
    sky_background(ctx, W, H, top=hexrgb("#5DB6EC"), bottom=hexrgb("#DDF2FC"))
    # soft light around the sun
    ctx.set_source(rgrad(880, 96, 10, 330, [(0, hexrgb("#FFF6C8", 0.75)), (1, hexrgb("#FFF6C8", 0))]))
    ctx.paint()
    sun(ctx, 880, 96, 52)
    # far hills, pale, so the clouds stay the nearest thing in the sky
    hill(ctx, W, H, [(120, 330), (330, 300), (560, 336), (780, 296), (1000, 322)],
         hexrgb("#BFE6A8"), lw=0)
    return to_pil(surf)


def make_cloud(w, seed):
    pad = 16
    # the top puff reaches 0.37 w above the centre and the bottom 0.22 w below
    surf, ctx = canvas(w + 2 * pad, int(w * 0.6) + 2 * pad)
    cloud(ctx, pad + w / 2, pad + w * 0.38, w * 0.95, lw=3.5)
    return to_pil(surf)


# ------------------------------------------------------------------ scene

def tree(ctx, x, y, s, fill=GRASS):
    rounded_rect(ctx, x - 9 * s, y - 40 * s, 18 * s, 48 * s, 6 * s)
    fill_stroke(ctx, WOOD, 4)
    # one crown: the outline is stroked wide behind, the fill covers the inner edges
    for dx, dy, r in ((-26, -58, 30), (22, -62, 32), (0, -90, 36)):
        ctx.new_sub_path()
        ctx.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
    crown = ctx.copy_path()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(8)
    ctx.stroke()
    ctx.append_path(crown)
    ctx.set_source_rgba(*fill)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ellipse(ctx, x - 10 * s, y - 104 * s, 14 * s, 8 * s, -0.4)
    ctx.fill()


def fence(ctx, x0, x1, y):
    ctx.set_source_rgba(*OUTLINE)
    for yy in (y - 22, y - 8):
        rounded_rect(ctx, x0, yy, x1 - x0, 7, 3)
        fill_stroke(ctx, WHITE_FUR, 3)
    x = x0 + 6
    while x < x1 - 6:
        ctx.move_to(x - 7, y + 8)
        ctx.line_to(x - 7, y - 32)
        ctx.line_to(x, y - 40)
        ctx.line_to(x + 7, y - 32)
        ctx.line_to(x + 7, y + 8)
        ctx.close_path()
        fill_stroke(ctx, WHITE, 3)
        x += 30


def clubhouse(ctx, lit=False):
    """The puppy clubhouse: walls, roof, the billboard posts and the door."""
    # billboard posts reach up behind the roof to the frame
    for px in (400, 646):
        rounded_rect(ctx, px - 9, 300, 18, 120, 5)
        fill_stroke(ctx, WOOD_DARK, 4)
    # walls
    rounded_rect(ctx, 360, 408, 330, 200, 14)
    fill_stroke(ctx, vgrad(408, 608, [(0, HOUSE_WALL), (1, hexrgb("#F6C983"))]), 6)
    # boards
    ctx.set_source_rgba(*with_alpha(FUR_DARK, 0.35))
    ctx.set_line_width(2.5)
    for yy in range(440, 600, 28):
        ctx.move_to(368, yy)
        ctx.line_to(682, yy)
    ctx.stroke()
    # roof, a big friendly dog-house roof
    ctx.move_to(330, 424)
    ctx.line_to(525, 352)
    ctx.line_to(720, 424)
    ctx.line_to(708, 442)
    ctx.line_to(525, 376)
    ctx.line_to(342, 442)
    ctx.close_path()
    fill_stroke(ctx, vgrad(352, 442, [(0, hexrgb("#FF8A7A")), (1, HOUSE_RED)]), 6)
    # round windows with curtains
    for wx in (398, 652):
        ctx.new_sub_path()
        ctx.arc(wx, 478, 26, 0, 2 * math.pi)
        fill_stroke(ctx, hexrgb("#FFF3B0") if lit else SKY_LIGHT, 5)
        ctx.set_source_rgba(*with_alpha(CORAL, 0.8))
        ellipse(ctx, wx - 14, 470, 9, 16)
        ctx.fill()
        ellipse(ctx, wx + 14, 470, 9, 16)
        ctx.fill()
    # a paw-print sign over the door
    ctx.new_sub_path()
    ctx.arc(525, 422, 20, 0, 2 * math.pi)
    fill_stroke(ctx, SUN, 4)
    paw_print(ctx, 525, 423, 24, fill=CORAL, lw=2)
    door(ctx, open_=lit)
    # step
    rounded_rect(ctx, 456, 596, 138, 16, 6)
    fill_stroke(ctx, hexrgb("#D8C3A5"), 4)


def door(ctx, open_=False):
    """Arched door, 450..600 x 452..598."""
    x0, x1, top, bottom = 452, 598, 452, 598
    cx = (x0 + x1) / 2
    ctx.move_to(x0, bottom)
    ctx.line_to(x0, top + 70)
    ctx.arc(cx, top + 70, (x1 - x0) / 2, math.pi, 2 * math.pi)
    ctx.line_to(x1, bottom)
    ctx.close_path()
    if open_:
        fill_stroke(ctx, rgrad(cx, 540, 10, 120, [(0, hexrgb("#FFF8D8")), (1, hexrgb("#FFD45E"))]), 6)
        # the door swung open to the right
        ctx.move_to(x1, bottom)
        ctx.line_to(x1, top + 60)
        ctx.line_to(x1 + 34, top + 48)
        ctx.line_to(x1 + 34, bottom + 8)
        ctx.close_path()
        fill_stroke(ctx, WOOD, 5)
        # a puppy waves from the warm light inside
        ctx.save()
        puppy(ctx, cx - 62, top + 34, 124, coat=GOLDEN_PUP, lw=9, shadow=False)
        ctx.restore()
    else:
        fill_stroke(ctx, vgrad(top, bottom, [(0, WOOD), (1, WOOD_DARK)]), 6)
        ctx.set_source_rgba(*with_alpha(OUTLINE, 0.5))
        ctx.set_line_width(3)
        for xx in (cx - 36, cx, cx + 36):
            ctx.move_to(xx, top + 22 if xx == cx else top + 36)
            ctx.line_to(xx, bottom - 4)
        ctx.stroke()
        ctx.new_sub_path()
        ctx.arc(x1 - 22, 530, 7, 0, 2 * math.pi)
        fill_stroke(ctx, SUN, 3)
        heart(ctx, cx, top + 46, 26, fill=PINK, lw=3)


def bus(ctx, lit=False):
    """The toy bus, parked at the bottom right (about 790..1020 x 560..760)."""
    # shadow
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.25))
    ellipse(ctx, 905, 748, 118, 14)
    ctx.fill()
    # body
    rounded_rect(ctx, 792, 600, 222, 130, 30)
    fill_stroke(ctx, vgrad(600, 730, [(0, hexrgb("#FFE99A")), (1, BUS_DEEP)]), 6)
    rounded_rect(ctx, 792, 690, 222, 22, 8)
    fill_stroke(ctx, CORAL, 4)
    # windows, with a puppy in the front one
    for i, wx in enumerate((810, 866, 922)):
        rounded_rect(ctx, wx, 618, 46, 50, 12)
        fill_stroke(ctx, hexrgb("#FFF3B0") if lit else SKY_LIGHT, 4)
    rounded_rect(ctx, 974, 618, 28, 62, 10)
    fill_stroke(ctx, hexrgb("#FFF3B0") if lit else SKY_LIGHT, 4)
    ctx.save()
    ctx.rectangle(924, 620, 42, 46)
    ctx.clip()
    puppy(ctx, 918, 622, 56, coat=SPOTTY_PUP, lw=10, shadow=False)
    ctx.restore()
    # a gear on the side: this bus takes you to the settings
    gear(ctx, 840, 706, 22 if not lit else 25, lit)
    # wheels
    for wx in (838, 968):
        ctx.new_sub_path()
        ctx.arc(wx, 734, 24, 0, 2 * math.pi)
        fill_stroke(ctx, hexrgb("#5A4A42"), 5)
        ctx.new_sub_path()
        ctx.arc(wx, 734, 10, 0, 2 * math.pi)
        fill_stroke(ctx, hexrgb("#D8D8D8"), 3)
    # lamp
    ctx.new_sub_path()
    ctx.arc(1008, 700, 8, 0, 2 * math.pi)
    fill_stroke(ctx, hexrgb("#FFF8C0") if lit else WHITE, 3)
    # roof sign
    rounded_rect(ctx, 852, 572, 104, 30, 12)
    fill_stroke(ctx, CORAL if lit else hexrgb("#FFA596"), 4)
    paw_print(ctx, 904, 587, 20, fill=WHITE, lw=1.8)


def gear(ctx, cx, cy, r, lit):
    ctx.save()
    ctx.translate(cx, cy)
    teeth = 8
    ctx.new_sub_path()
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        rr = r if i % 2 == 0 else r * 0.78
        ctx.line_to(math.cos(a) * rr, math.sin(a) * rr)
    ctx.close_path()
    ctx.restore()
    fill_stroke(ctx, SKY if lit else hexrgb("#A8DDF7"), 3.5)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.32, 0, 2 * math.pi)
    fill_stroke(ctx, WHITE, 3)


def pond(ctx, lit=False):
    """The pond with a paper boat, bottom left (0..245 x 590..768)."""
    ctx.move_to(-10, 612)
    ctx.curve_to(80, 588, 200, 600, 236, 660)
    ctx.curve_to(262, 706, 236, 770, 190, 790)
    ctx.line_to(-10, 790)
    ctx.close_path()
    fill_stroke(ctx, vgrad(600, 768, [(0, WATER), (1, WATER_DEEP)]), 6)
    ctx.set_source_rgba(1, 1, 1, 0.8 if lit else 0.55)
    ctx.set_line_width(3.5)
    for (x, y, w) in ((40, 650, 40), (150, 668, 34), (70, 722, 46), (170, 742, 30)):
        ctx.move_to(x, y)
        ctx.curve_to(x + w * 0.3, y - 6, x + w * 0.7, y - 6, x + w, y)
        ctx.stroke()
    # lily pad with a frog-green flower
    ellipse(ctx, 196, 706, 26, 12)
    fill_stroke(ctx, GRASS, 3.5)
    flower(ctx, 200, 700, 10, petal=PINK, lw=2)
    # the little boat with a flag that waves goodbye
    bx, by = 100, 682
    ctx.move_to(bx - 56, by - 8)
    ctx.line_to(bx + 58, by - 8)
    ctx.line_to(bx + 36, by + 20)
    ctx.line_to(bx - 36, by + 20)
    ctx.close_path()
    fill_stroke(ctx, vgrad(by - 8, by + 20, [(0, WHITE), (1, CREAM)]), 5)
    ctx.move_to(bx, by - 8)
    ctx.line_to(bx, by - 76)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(bx, by - 76)
    ctx.curve_to(bx + 22, by - 84 if lit else by - 70, bx + 30, by - 58, bx + 52, by - 66 if lit else by - 58)
    ctx.line_to(bx + 44, by - 40)
    ctx.curve_to(bx + 26, by - 36, bx + 16, by - 52, bx, by - 46)
    ctx.close_path()
    fill_stroke(ctx, CORAL if lit else hexrgb("#FFA596"), 4)
    # a puppy in the boat
    ctx.save()
    ctx.rectangle(bx - 60, by - 80, 120, 72)
    ctx.clip()
    puppy(ctx, bx - 44, by - 60, 64, coat=TAN_PUP, lw=10, shadow=False)
    ctx.restore()
    if lit:
        for (x, y, r) in ((30, 630, 8), (160, 640, 10), (210, 676, 7), (60, 756, 9)):
            sparkle(ctx, x, y, r)


def title(ctx):
    """The game's name on the sky, top left (language folder)."""
    g = vgrad(24, 96, [(0, hexrgb("#FFE99A")), (1, SUN_DEEP)])
    cartoon_text(ctx, "Brindlemoor", 214, 88, 66, g, lw=9)
    paw_print(ctx, 396, 36, 30, fill=PINK, lw=2.5, angle=0.4)
    paw_print(ctx, 40, 30, 24, fill=PINK, lw=2.2, angle=-0.4)


def greeting_ribbon(ctx):
    """Cream ribbon behind the player button, centred on (800, 44)."""
    x0, x1, y0, y1 = 596, 1004, 20, 68
    for side in (-1, 1):
        ex = x0 + 10 if side < 0 else x1 - 10
        ctx.move_to(ex, y0 + 10)
        ctx.line_to(ex + side * 20, y0 + 10)
        ctx.line_to(ex + side * 8, (y0 + y1) / 2 + 6)
        ctx.line_to(ex + side * 20, y1 + 6)
        ctx.line_to(ex, y1 + 6)
        ctx.close_path()
        fill_stroke(ctx, FUR_DARK, 4)
    rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, 16)
    fill_stroke(ctx, vgrad(y0, y1, [(0, hexrgb("#FFF8E8")), (1, hexrgb("#FCE8C4"))]), 5)
    ctx.set_source_rgba(*with_alpha(FUR_DARK, 0.5))
    ctx.set_line_width(2)
    ctx.set_dash([6, 6])
    rounded_rect(ctx, x0 + 6, y0 + 6, x1 - x0 - 12, y1 - y0 - 12, 11)
    ctx.stroke()
    ctx.set_dash([])
    paw_print(ctx, x0 + 26, (y0 + y1) / 2, 24, fill=PINK, lw=2)


def make_base():
    surf, ctx = canvas(W, H)
    random.seed(7)
    # near hills and the green
    hill(ctx, W, H, [(90, 400), (260, 372), (470, 404), (700, 380), (940, 398)], hexrgb("#A5DE86"), lw=5)
    hill(ctx, W, H, [(60, 520), (300, 498), (520, 540), (760, 506), (980, 530)], GRASS, lw=5)
    # trees and a fence behind the clubhouse
    for x, y, s in ((108, 426, 1.0), (238, 452, 0.8), (812, 440, 0.9), (948, 420, 1.05)):
        tree(ctx, x, y, s, fill=GRASS if s > 0.95 else hexrgb("#7CC95E"))
    fence(ctx, 40, 330, 548)
    fence(ctx, 720, 1000, 548)
    # the path to the door
    ctx.move_to(470, 612)
    ctx.curve_to(420, 680, 380, 720, 330, 790)
    ctx.line_to(720, 790)
    ctx.curve_to(660, 720, 620, 680, 580, 612)
    ctx.close_path()
    fill_stroke(ctx, vgrad(612, 768, [(0, hexrgb("#F3DDB5")), (1, hexrgb("#E2C08E"))]), 5)
    for (x, y) in ((500, 650), (556, 690), (470, 730), (600, 748)):
        paw_print(ctx, x, y, 26, fill=with_alpha(FUR_DARK, 0.35), outline=None, angle=0.2)
    # flowers and grass on the green
    for i in range(26):
        x = random.randint(20, 1000)
        y = random.randint(560, 760)
        if 300 < x < 740 and y > 600:
            continue
        if x < 250 and y > 585:
            continue
        if x > 780 and y > 560:
            continue
        if random.random() < 0.5:
            flower(ctx, x, y, random.randint(7, 11), petal=random.choice((WHITE, PINK, hexrgb("#FFE99A"))))
        else:
            grass_tuft(ctx, x, y, random.randint(14, 22))
    clubhouse(ctx)
    pond(ctx)
    bus(ctx)
    # a bone and a ball lying on the grass
    bone(ctx, 300, 600, 54, 14, angle=-0.3, lw=3.5)
    ball(ctx, 742, 604, 16, lw=3.5)
    title(ctx)
    greeting_ribbon(ctx)
    return to_pil(surf)


# -------------------------------------------------------- billboard & posters

def make_frame():
    surf, ctx = canvas(FRAME_W, FRAME_H)
    ix, iy = AD_CX - FRAME_X - AD_W / 2, AD_CY - FRAME_Y - AD_H / 2
    # wooden board with a window cut out
    rounded_rect(ctx, 6, 6, FRAME_W - 12, FRAME_H - 12, 26)
    rounded_rect(ctx, ix, iy, AD_W, AD_H, 12)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill_stroke(ctx, vgrad(0, FRAME_H, [(0, hexrgb("#E3A864")), (1, WOOD)]), 6)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    # nails, hearts and a bulb garland along the top
    for (x, y) in ((22, 22), (FRAME_W - 22, 22), (22, FRAME_H - 22), (FRAME_W - 22, FRAME_H - 22)):
        ctx.new_sub_path()
        ctx.arc(x, y, 5, 0, 2 * math.pi)
        fill_stroke(ctx, hexrgb("#D8D8D8"), 2.5)
    for i in range(9):
        x = 40 + i * (FRAME_W - 80) / 8.0
        ctx.new_sub_path()
        ctx.arc(x, 12, 6, 0, 2 * math.pi)
        fill_stroke(ctx, (SUN, CORAL, SKY, GRASS)[i % 4], 2.5)
    return to_pil(surf)


def poster(paint):
    surf, ctx = canvas(AD_W + 8, AD_H + 8)
    ctx.translate(4, 4)
    ctx.rectangle(0, 0, AD_W, AD_H)
    ctx.save()
    ctx.clip()
    paint(ctx)
    ctx.restore()
    return to_pil(surf)


def headline(ctx, text, y, size=30, fill=WHITE, outline=OUTLINE):
    cartoon_text(ctx, text, AD_W / 2, y, size, fill, outline=outline, lw=size * 0.18, shine=False)


def ad_brush(ctx):
    """The main poster: brush your puppy (a grooming tip)."""
    sky_background(ctx, AD_W, AD_H, top=hexrgb("#FFD3DC"), bottom=hexrgb("#FFF4DC"))
    for i, (x, y) in enumerate(((30, 40), (262, 60), (40, 180), (250, 190))):
        heart(ctx, x, y, 22, fill=with_alpha(PINK, 0.7), lw=0)
    puppy(ctx, 96, 54, 150, coat=GOLDEN_PUP, lw=10, eyes="happy" if False else "open")
    # a brush
    ctx.save()
    ctx.translate(62, 120)
    ctx.rotate(-0.6)
    rounded_rect(ctx, -12, -50, 24, 60, 8)
    fill_stroke(ctx, CORAL, 4)
    rounded_rect(ctx, -22, 8, 44, 26, 8)
    fill_stroke(ctx, SKY, 4)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(2.5)
    for xx in range(-16, 20, 6):
        ctx.move_to(xx, 34)
        ctx.line_to(xx, 44)
    ctx.stroke()
    ctx.restore()
    for (x, y, r) in ((236, 96, 9), (214, 128, 6), (250, 140, 7)):
        sparkle(ctx, x, y, r)
    headline(ctx, "Brush me every day!", 38, 26, fill=CORAL)


def ad_park(ctx):
    """A park day: a little train of puppies through the park."""
    sky_background(ctx, AD_W, AD_H)
    # below the headline, clear of its last word
    sun(ctx, 196, 82, 14, lw=3, face=False)
    hill(ctx, AD_W, AD_H, [(40, 140), (150, 124), (260, 146)], GRASS, lw=4)
    for x, s in ((40, 0.5), (250, 0.55)):
        tree(ctx, x, 150, s)
    # rails and a toy train with puppies in it
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(4)
    ctx.move_to(0, 190)
    ctx.line_to(AD_W, 190)
    ctx.stroke()
    for i, (x, coat) in enumerate(((44, TAN_PUP), (126, SPOTTY_PUP), (208, GOLDEN_PUP))):
        rounded_rect(ctx, x - 34, 150, 68, 34, 8)
        fill_stroke(ctx, (CORAL, SUN, SKY)[i], 4)
        ctx.save()
        ctx.rectangle(x - 34, 90, 68, 62)
        ctx.clip()
        puppy(ctx, x - 30, 104, 60, coat=coat, lw=10, shadow=False)
        ctx.restore()
        for wx in (x - 18, x + 18):
            ctx.new_sub_path()
            ctx.arc(wx, 188, 9, 0, 2 * math.pi)
            fill_stroke(ctx, hexrgb("#5A4A42"), 3)
    headline(ctx, "A day at the park!", 40, 28, fill=SUN)


def ad_water(ctx):
    """A care tip: fresh water in the bowl."""
    sky_background(ctx, AD_W, AD_H, top=hexrgb("#CDEBFA"), bottom=hexrgb("#E9F9E4"))
    ellipse(ctx, 146, 178, 70, 22)
    fill_stroke(ctx, SKY, 5)
    ellipse(ctx, 146, 170, 56, 12)
    fill_stroke(ctx, hexrgb("#A8DDF7"), 3)
    for (x, y, r) in ((120, 126, 10), (170, 110, 13), (148, 84, 8)):
        ctx.move_to(x, y - r * 1.6)
        ctx.curve_to(x + r, y - r * 0.2, x + r, y + r, x, y + r)
        ctx.curve_to(x - r, y + r, x - r, y - r * 0.2, x, y - r * 1.6)
        fill_stroke(ctx, hexrgb("#6EC6EA"), 3)
    puppy(ctx, 190, 100, 96, coat=SPOTTY_PUP, lw=10)
    headline(ctx, "Fresh water, happy pup!", 40, 25, fill=SKY)


def ad_parade(ctx):
    """The puppy parade: flags and a row of marching pups."""
    sky_background(ctx, AD_W, AD_H, top=hexrgb("#FFE99A"), bottom=hexrgb("#FFF8E8"))
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(2.5)
    ctx.move_to(0, 60)
    ctx.curve_to(90, 86, 200, 86, AD_W, 58)
    ctx.stroke()
    for i in range(9):
        x = 10 + i * 34
        y = 66 + 14 * math.sin(i / 8.0 * math.pi)
        ctx.move_to(x, y)
        ctx.line_to(x + 24, y)
        ctx.line_to(x + 12, y + 24)
        ctx.close_path()
        fill_stroke(ctx, (CORAL, SKY, GRASS, LILAC)[i % 4], 2.5)
    for x, coat, s in ((20, TAN_PUP, 84), (104, GOLDEN_PUP, 92), (196, SPOTTY_PUP, 84)):
        puppy(ctx, x, AD_H - s - 4, s, coat=coat, lw=10)
    headline(ctx, "Puppy parade!", 40, 32, fill=LILAC)


def ad_ball(ctx):
    """A play tip: a ball game every day."""
    sky_background(ctx, AD_W, AD_H, top=hexrgb("#B9E8A5"), bottom=hexrgb("#E9F9E4"))
    ball(ctx, 214, 130, 30, lw=4)
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.6))
    ctx.set_line_width(3)
    ctx.set_dash([4, 8])
    ctx.move_to(60, 190)
    ctx.curve_to(110, 70, 170, 70, 200, 110)
    ctx.stroke()
    ctx.set_dash([])
    puppy(ctx, 20, 82, 124, coat=TAN_PUP, lw=10)
    headline(ctx, "Let's play ball!", 40, 30, fill=CORAL)


# ------------------------------------------------------------------ hot-spots

def lit_crop(draw, x, y, w, h, glow_at, glow_r):
    """The lit version of a scene object on a transparent picture whose
    top-left corner lands at (x, y) on the screen, with a warm glow behind it."""
    surf, ctx = canvas(w, h)
    ctx.translate(-x, -y)
    gx, gy = glow_at
    ctx.set_source(rgrad(gx, gy, 0, glow_r, [(0, hexrgb("#FFF6B0", 0.85)), (0.6, hexrgb("#FFF6B0", 0.35)),
                                             (1, hexrgb("#FFF6B0", 0))]))
    ctx.rectangle(x, y, w, h)
    ctx.fill()
    draw(ctx)
    return to_pil(surf)


def make_play_doors():
    def draw(ctx):
        # only the door and its frame light up
        ctx.save()
        ctx.rectangle(392, 444, 266, 160)
        ctx.clip()
        door(ctx, open_=True)
        rounded_rect(ctx, 456, 596, 138, 16, 6)
        fill_stroke(ctx, hexrgb("#D8C3A5"), 4)
        for (x, y, r) in ((420, 470, 9), (634, 488, 11), (410, 560, 8), (640, 570, 7)):
            sparkle(ctx, x, y, r)
        ctx.restore()
    return lit_crop(draw, 392, 444, 266, 160, (525, 530), 130)


def make_taxi_options():
    def draw(ctx):
        bus(ctx, lit=True)
        for (x, y, r) in ((806, 560, 10), (1000, 590, 12), (960, 556, 8)):
            sparkle(ctx, x, y, r)
    return lit_crop(draw, 793, 519, 231, 249, (905, 670), 150)


def make_exit_canal():
    def draw(ctx):
        pond(ctx, lit=True)
    return lit_crop(draw, 0, 563, 250, 205, (110, 680), 140)


# ------------------------------------------------------------------ panel

def make_panel():
    surf, ctx = canvas(PANEL_W, PANEL_H)
    rounded_rect(ctx, 8, 14, PANEL_W - 16, PANEL_H - 20, 30)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.3))
    ctx.fill()
    rounded_rect(ctx, 6, 6, PANEL_W - 14, PANEL_H - 18, 30)
    fill_stroke(ctx, vgrad(6, PANEL_H - 12, [(0, hexrgb("#FFF8E8")), (1, hexrgb("#FCE8C4"))]), 6)
    ctx.set_source_rgba(*with_alpha(FUR_DARK, 0.5))
    ctx.set_line_width(2.5)
    ctx.set_dash([8, 7])
    rounded_rect(ctx, 16, 16, PANEL_W - 34, PANEL_H - 38, 22)
    ctx.stroke()
    ctx.set_dash([])
    return to_pil(surf)


def make_button(w, h, top, bottom):
    surf, ctx = canvas(w, h)
    pill(ctx, 3, 3, w - 6, h - 4, top, bottom)
    return to_pil(surf)


# ------------------------------------------------------------------ layout

def ref(n):
    return "[%s|%d]" % (TXT, n)


def layout():
    b = [block("FONT", "button", [("URL", FONT), ("SIZE", 30)]),
         block("FONT", "big", [("URL", FONT), ("SIZE", 40)]),
         block("FONT", "hello", [("URL", FONT), ("SIZE", 24)])]
    for name, gfx, x, line, font, rgb in (("exit", "btn_exit.png", 344, 7, "button", "255 255 255"),
                                          ("play", "btn_play.png", 512, 5, "big", "255 255 255"),
                                          ("options", "btn_options.png", 680, 6, "button", "255 255 255")):
        b.append(block("BUTTON", name, [("TYP", "TEXT_SPEC_BUTTON2"), ("GFX", gfx),
                                         ("POSITION", "%d 664" % x), ("FONT", font), ("TXT", ref(line)),
                                         ("RGB", rgb), ("OUTLINE", "107 66 38"), ("ADDDIM", "0 -3")]))
    b.append(block("BUTTON", "manager", [("TYP", "TEXT_BUTTON"), ("POSITION", "806 44"), ("FONT", "hello"),
                                          ("TXT", ref(3)), ("RGB", "107 66 38"), ("OUTLINE", "255 255 255")]))
    return "\n".join(b)


if __name__ == "__main__":
    save_jpg(make_back(), OUT + "back.jpg")
    save_png(make_base(), OUT + "eng/back-base.png")
    save_png(make_cloud(220, 1), OUT + "chmura-1.png")
    save_png(make_cloud(150, 2), OUT + "chmura-2.png")
    save_png(make_frame(), OUT + "ekran.png")
    save_png(poster(ad_brush), OUT + "reklama_velvetcoat.png")
    save_png(poster(ad_park), OUT + "reklama_orbitrail.png")
    save_png(poster(ad_water), OUT + "reklama_grovemint.png")
    save_png(poster(ad_parade), OUT + "reklama_maneland.png")
    save_png(poster(ad_ball), OUT + "reklama_kickmarsh.png")
    save_png(make_play_doors(), OUT + "play-doors.png")
    save_png(make_taxi_options(), OUT + "taxi-options.png")
    save_png(make_exit_canal(), OUT + "exit-canal.png")
    save_png(make_panel(), OUT + "pod-przyciski.png")
    save_png(make_button(136, 62, hexrgb("#FFC3B8"), CORAL_DEEP), OUT + "btn_exit.png")
    save_png(make_button(176, 74, hexrgb("#B6EC98"), GRASS_DARK), OUT + "btn_play.png")
    save_png(make_button(136, 62, hexrgb("#A8DDF7"), hexrgb("#4FA3D6")), OUT + "btn_options.png")
    with open(res_path(OUT + "mainMenu.gui"), "w", encoding="latin-1", newline="\n") as f:
        f.write(layout())
