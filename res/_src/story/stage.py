"""The dog stage (gfx/gui/ubieranie/): the dressing-up room (back.jpg) with the
dog's rug on the left and a big framed window on the top right, through which
the owner's room shows (empty.jpg, 591x430 at (433, 0)); the same room with
the boy's or the girl's shadow (boy.jpg, girl.jpg); the side shelves, the
buttons and the layout ubieranie.gui.

The screen draws: back at (0, 0); the dog at (234, 545) (dogs 2 and 8 at
(180, 580)), bottom centre; the room pictures at (433, 0); the owner figure
with its bottom-right corner at (1024, 400); panel-right.png with its top-right
corner at (1024, 700); the click hint centred on x 512 at y 745."""
import random

from storyart import *  # noqa: F401,F403
from hud import make_podklad, icon_menu
from options import block, pill
from kids import Look, child, KID_W, KID_H

OUT = "gfx/gui/ubieranie/"
W, H = 1024, 768
ROOM_X, ROOM_W, ROOM_H = 433, 591, 430
FLOOR_Y = 470            # where the wall meets the floor in the dressing room
RUG = (216, 566, 206, 50)

WALL = hexrgb("#FFE9C2")
WALL_DEEP = hexrgb("#F6D49C")
STRIPE = hexrgb("#FFDDA8")
FLOOR = hexrgb("#D9A066")
FLOOR_DEEP = hexrgb("#B97F48")
CURTAIN = hexrgb("#E8675A")
CURTAIN_DEEP = hexrgb("#B8453C")
GOLD = hexrgb("#F7B733")


# ------------------------------------------------------------------ dressing room

def bunting(ctx, x0, x1, y, sag, n, colours):
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t)))
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(3)
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.stroke()
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        mx, my = (ax + bx) / 2, (ay + by) / 2
        ctx.move_to(ax + (bx - ax) * 0.1, ay + (by - ay) * 0.1)
        ctx.line_to(bx - (bx - ax) * 0.1, by - (by - ay) * 0.1)
        ctx.line_to(mx, my + 34)
        ctx.close_path()
        fill_stroke(ctx, colours[i % len(colours)], 2.5)


def floor(ctx):
    ctx.rectangle(0, FLOOR_Y, W, H - FLOOR_Y)
    ctx.set_source(vgrad(FLOOR_Y, H, [(0, FLOOR), (1, FLOOR_DEEP)]))
    ctx.fill()
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.22))
    ctx.set_line_width(2)
    y = FLOOR_Y + 18
    k = 0
    while y < H:
        ctx.move_to(0, y)
        ctx.line_to(W, y)
        off = (k * 137) % 240
        for x in range(off, W, 240):
            ctx.move_to(x, y)
            ctx.line_to(x, y + 22 + k * 4)
        y += 22 + k * 4
        k += 1
    ctx.stroke()
    # skirting board
    ctx.rectangle(0, FLOOR_Y - 16, W, 18)
    fill_stroke(ctx, hexrgb("#FFF4DC"), 3)


def wall(ctx):
    ctx.rectangle(0, 0, W, FLOOR_Y)
    ctx.set_source(vgrad(0, FLOOR_Y, [(0, WALL), (1, WALL_DEEP)]))
    ctx.fill()
    for x in range(0, W, 64):
        ctx.rectangle(x, 0, 26, FLOOR_Y)
    ctx.set_source_rgba(*with_alpha(STRIPE, 0.6))
    ctx.fill()
    rnd = random.Random(3)
    for x in range(44, 440, 96):
        for y in range(70, FLOOR_Y - 60, 110):
            paw_print(ctx, x + rnd.uniform(-10, 10), y + rnd.uniform(-10, 10), 20,
                      fill=with_alpha(FUR_DARK, 0.12), outline=None, angle=rnd.uniform(-0.5, 0.5))


def rug(ctx):
    cx, cy, rx, ry = RUG
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.2))
    ellipse(ctx, cx + 4, cy + 8, rx, ry)
    ctx.fill()
    for k, col in enumerate((hexrgb("#7EC8F0"), hexrgb("#FFF4DC"), hexrgb("#B9A4E8"), hexrgb("#FFF4DC"),
                             hexrgb("#F7A8B8"))):
        ellipse(ctx, cx, cy, rx - k * 26, ry - k * 7)
        fill_stroke(ctx, col, 4 if k == 0 else 0)
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.25))
    ctx.set_line_width(2)
    ctx.set_dash([8, 7])
    ellipse(ctx, cx, cy, rx - 12, ry - 4)
    ctx.stroke()
    ctx.set_dash([])


def spotlight(ctx):
    # a soft light from the top left on the dog's corner
    ctx.move_to(150, -20)
    ctx.line_to(330, -20)
    ctx.line_to(440, RUG[1])
    ctx.line_to(0, RUG[1])
    ctx.close_path()
    ctx.set_source(vgrad(0, RUG[1], [(0, (1, 1, 0.9, 0.0)), (1, (1, 1, 0.85, 0.25))]))
    ctx.fill()


def mirror_stand(ctx, x, y):
    """A round dressing-up mirror on a stand, beside the room window."""
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.2))
    ellipse(ctx, x, y + 170, 50, 10)
    ctx.fill()
    rounded_rect(ctx, x - 6, y + 60, 12, 110, 6)
    fill_stroke(ctx, WOOD_DEEP, 3)
    ellipse(ctx, x, y + 170, 40, 10)
    fill_stroke(ctx, WOOD, 3)
    ellipse(ctx, x, y, 48, 64)
    fill_stroke(ctx, vgrad(y - 64, y + 64, [(0, WOOD_LIGHT), (1, WOOD_DEEP)]), 4)
    ellipse(ctx, x, y, 38, 54)
    fill_stroke(ctx, vgrad(y - 54, y + 54, [(0, hexrgb("#E6F6FF")), (1, hexrgb("#A8D6EE"))]), 3)
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.set_line_width(6)
    ctx.move_to(x - 20, y - 20)
    ctx.line_to(x - 6, y - 36)
    ctx.move_to(x - 18, y)
    ctx.line_to(x + 4, y - 24)
    ctx.stroke()
    heart(ctx, x, y - 68, 22, fill=CORAL, lw=3)


def toy_box(ctx, x, y):
    rounded_rect(ctx, x, y, 150, 86, 12)
    fill_stroke(ctx, vgrad(y, y + 86, [(0, hexrgb("#8FD0F0")), (1, hexrgb("#4FA3D6"))]), 4)
    rounded_rect(ctx, x - 6, y - 14, 162, 24, 10)
    fill_stroke(ctx, hexrgb("#FFD45E"), 4)
    paw_print(ctx, x + 75, y + 50, 40, fill=WHITE, lw=3)
    # things poking out
    ball(ctx, x + 120, y - 20, 20)
    star(ctx, x + 40, y - 22, 16, fill=SUN, lw=3)


def room_frame(ctx):
    """The wooden frame round the room window, with closed curtains inside."""
    x, y, w, h = ROOM_X, 0, ROOM_W, ROOM_H
    # curtains shown while the room is not lit
    ctx.rectangle(x, y, w, h)
    ctx.set_source(vgrad(0, h, [(0, CURTAIN), (1, CURTAIN_DEEP)]))
    ctx.fill()
    for k in range(0, 16):
        fx = x + 14 + k * 38
        ctx.rectangle(fx, y, 14, h)
        ctx.set_source_rgba(1, 1, 1, 0.12)
        ctx.fill()
        ctx.move_to(fx + 30, y)
        ctx.line_to(fx + 30, y + h)
        ctx.set_source_rgba(*with_alpha(CURTAIN_DEEP, 0.7))
        ctx.set_line_width(4)
        ctx.stroke()
    ctx.move_to(x + w / 2, y)
    ctx.line_to(x + w / 2, y + h)
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.6))
    ctx.set_line_width(4)
    ctx.stroke()
    # gold fringe at the top
    ctx.rectangle(x, y, w, 26)
    fill_stroke(ctx, GOLD, 0)
    for fx in range(x + 6, x + w, 16):
        ctx.move_to(fx, 26)
        ctx.line_to(fx + 8, 40)
        ctx.line_to(fx + 16, 26)
    ctx.set_source_rgba(*GOLD)
    ctx.fill()
    star(ctx, x + w / 2, 150, 30, fill=SUN, lw=4)
    for sx, sy in ((x + w / 2 - 80, 220), (x + w / 2 + 80, 230)):
        sparkle(ctx, sx, sy, 12, (1, 1, 0.85, 0.9))
    # the frame: left post and bottom sill (the window reaches the top and right edges)
    ctx.move_to(x - 22, -10)
    ctx.line_to(x - 22, h + 22)
    ctx.line_to(W + 10, h + 22)
    ctx.line_to(W + 10, h)
    ctx.line_to(x, h)
    ctx.line_to(x, -10)
    ctx.close_path()
    fill_stroke(ctx, vgrad(0, h + 22, [(0, WOOD_LIGHT), (1, WOOD)]), 4)
    ctx.rectangle(x - 34, h + 14, W - x + 60, 20)
    fill_stroke(ctx, vgrad(h + 14, h + 34, [(0, WOOD_LIGHT), (1, WOOD_DEEP)]), 4)
    for px in range(x + 40, W, 130):
        flower(ctx, px, h + 8, 9, petal=WHITE, lw=2)
    heart(ctx, x - 11, 40, 16, fill=CORAL, lw=2.5)
    heart(ctx, x - 11, h - 10, 16, fill=CORAL, lw=2.5)


def make_back():
    surf, ctx = canvas(W, H)
    wall(ctx)
    floor(ctx)
    spotlight(ctx)
    bunting(ctx, -10, ROOM_X - 30, 6, 40, 8, (CORAL, SUN, SKY, GRASS, PINK, LILAC))
    room_frame(ctx)
    rug(ctx)
    toy_box(ctx, 866, 586)
    bone(ctx, 560, 650, 70, 18, angle=0.2, lw=4)
    ball(ctx, 690, 636, 20)
    return to_pil(surf)


# ------------------------------------------------------------------ the owner's room

ROOM_WALL = hexrgb("#CDEBFA")
ROOM_FLOOR_Y = 330


def make_room():
    """The owner's room, 591x430: a window on the sky, a toy shelf, a bed,
    and the curtains drawn back to the sides."""
    w, h = ROOM_W, ROOM_H
    surf, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, ROOM_FLOOR_Y)
    ctx.set_source(vgrad(0, ROOM_FLOOR_Y, [(0, hexrgb("#E3F4FD")), (1, ROOM_WALL)]))
    ctx.fill()
    for x in range(0, w, 40):
        for y in range(20, ROOM_FLOOR_Y, 40):
            ctx.new_sub_path()
            ctx.arc(x + (20 if (y // 40) % 2 else 0), y, 3, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    # floor
    ctx.rectangle(0, ROOM_FLOOR_Y, w, h - ROOM_FLOOR_Y)
    ctx.set_source(vgrad(ROOM_FLOOR_Y, h, [(0, hexrgb("#E8C08A")), (1, hexrgb("#C99A62"))]))
    ctx.fill()
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.2))
    ctx.set_line_width(2)
    for y in (356, 386, 420):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    ctx.stroke()
    ctx.rectangle(0, ROOM_FLOOR_Y - 12, w, 14)
    fill_stroke(ctx, WHITE, 3)
    # window with sky
    wx, wy, ww, wh = 60, 50, 190, 170
    rounded_rect(ctx, wx - 10, wy - 10, ww + 20, wh + 20, 14)
    fill_stroke(ctx, WHITE, 4)
    rounded_rect(ctx, wx, wy, ww, wh, 8)
    fill_stroke(ctx, vgrad(wy, wy + wh, [(0, hexrgb("#6FBFEE")), (1, hexrgb("#D8F0FC"))]), 3)
    ctx.save()
    rounded_rect(ctx, wx, wy, ww, wh, 8)
    ctx.clip()
    sun(ctx, wx + 150, wy + 40, 22, lw=3)
    cloud(ctx, wx + 60, wy + 70, 90, lw=3)
    hill(ctx, wx + ww, wy + wh, [(wx, wy + wh - 30), (wx + 100, wy + wh - 50), (wx + ww, wy + wh - 26)],
         GRASS, lw=3)
    ctx.restore()
    ctx.set_source_rgba(*WHITE)
    ctx.set_line_width(8)
    ctx.move_to(wx + ww / 2, wy)
    ctx.line_to(wx + ww / 2, wy + wh)
    ctx.move_to(wx, wy + wh / 2)
    ctx.line_to(wx + ww, wy + wh / 2)
    ctx.stroke()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(2)
    rounded_rect(ctx, wx, wy, ww, wh, 8)
    ctx.stroke()
    # a shelf with toys under the window
    sx, sy = 40, 268
    rounded_rect(ctx, sx, sy, 240, 16, 6)
    fill_stroke(ctx, WOOD, 3)
    ball(ctx, sx + 40, sy - 20, 20)
    rounded_rect(ctx, sx + 80, sy - 46, 30, 46, 4)
    fill_stroke(ctx, CORAL, 3)
    rounded_rect(ctx, sx + 112, sy - 40, 26, 40, 4)
    fill_stroke(ctx, SKY, 3)
    rounded_rect(ctx, sx + 140, sy - 50, 22, 50, 4)
    fill_stroke(ctx, SUN, 3)
    # a teddy puppy
    ctx.save()
    ctx.translate(sx + 200, sy - 46)
    ctx.scale(0.12, 0.12)
    puppy_head(ctx, GOLDEN_PUP, lw=20)
    ctx.restore()
    # the round rug where the owner stands
    ellipse(ctx, 430, 398, 150, 26)
    fill_stroke(ctx, hexrgb("#FFD6E0"), 3)
    ellipse(ctx, 430, 398, 110, 17)
    fill_stroke(ctx, hexrgb("#FFF4DC"), 0)
    # a framed puppy picture on the wall, above the owner's shoulder
    rounded_rect(ctx, 420, 50, 96, 80, 8)
    fill_stroke(ctx, WOOD, 4)
    rounded_rect(ctx, 430, 60, 76, 60, 4)
    fill_stroke(ctx, hexrgb("#FFF4DC"), 2)
    paw_print(ctx, 468, 92, 36, fill=PINK, lw=2.5)
    # curtains drawn back at the sides, and the top fringe like the closed ones
    for side in (0, 1):
        ctx.save()
        if side:
            ctx.translate(w, 0)
            ctx.scale(-1, 1)
        ctx.move_to(-10, 0)
        ctx.line_to(70, 0)
        ctx.curve_to(60, 120, 30, 200, 44, 300)
        ctx.curve_to(48, 330, 36, 360, 20, 430)
        ctx.line_to(-10, 430)
        ctx.close_path()
        fill_stroke(ctx, vgrad(0, h, [(0, CURTAIN), (1, CURTAIN_DEEP)]), 4)
        ctx.set_source_rgba(1, 1, 1, 0.16)
        ctx.set_line_width(8)
        ctx.move_to(20, 10)
        ctx.curve_to(24, 120, 16, 200, 14, 400)
        ctx.stroke()
        rounded_rect(ctx, 18, 286, 44, 16, 8)
        fill_stroke(ctx, GOLD, 3)
        ctx.restore()
    ctx.rectangle(0, 0, w, 26)
    fill_stroke(ctx, GOLD, 0)
    for fx in range(6, w, 16):
        ctx.move_to(fx, 26)
        ctx.line_to(fx + 8, 40)
        ctx.line_to(fx + 16, 26)
    ctx.set_source_rgba(*GOLD)
    ctx.fill()
    # the window's inner shade along the frame (left and bottom)
    ctx.rectangle(0, 0, 14, h)
    ctx.set_source(cairo.LinearGradient(0, 0, 14, 0))
    g = cairo.LinearGradient(0, 0, 14, 0)
    g.add_color_stop_rgba(0, 0.3, 0.18, 0.1, 0.35)
    g.add_color_stop_rgba(1, 0.3, 0.18, 0.1, 0)
    ctx.set_source(g)
    ctx.fill()
    return surf


SHADOW_BOY = Look(False, "short", "brown", 0, WHITE, WHITE, WHITE)
SHADOW_GIRL = Look(True, "pigtails", "brown", 0, WHITE, WHITE, WHITE, bow=WHITE)


def make_shadow_room(look):
    """The room in dim light with a child's shadow where the owner will stand
    (its bottom-right corner at (591, 400) of this picture)."""
    surf = make_room()
    ctx = cairo.Context(surf)
    ctx.rectangle(0, 0, ROOM_W, ROOM_H)
    ctx.set_source_rgba(0.16, 0.12, 0.3, 0.45)
    ctx.fill()
    ctx.set_source(rgrad(440, 260, 20, 230, [(0, (1, 0.95, 0.75, 0.5)), (1, (1, 0.95, 0.75, 0))]))
    ctx.paint()
    ctx.save()
    ctx.translate(ROOM_W - KID_W, 400 - KID_H)
    child(ctx, look, sil=True)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.select_font_face(FONT_ROUND, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cartoon_text(ctx, "?", ROOM_W - KID_W + 150, 150, 90, SUN)
    return to_pil(surf)


# ------------------------------------------------------------------ panels, buttons, layout

def make_panel(mirror=False):
    img = make_podklad()
    if mirror:
        from PIL import ImageOps
        img = ImageOps.mirror(img)
    return img


def icon_play(ctx, cx, cy):
    ctx.new_sub_path()
    ctx.arc(cx, cy, 17, 0, 2 * math.pi)
    fill_stroke(ctx, CREAM, 3)
    paw_print(ctx, cx, cy + 1, 22, fill=GRASS_DARK, lw=1.8)


def make_go_button():
    """The dog stage's play button: a green pill with a big play arrow between
    two paws. It carries no words: the screen slides it in by its layout x,
    which the toolkit keeps for picture buttons only."""
    w, h = 190, 64
    surf, ctx = canvas(w, h)
    pill(ctx, 3, 3, w - 6, h - 4, *PILL_GREEN)
    cx, cy = w / 2, 3 + (h - 10) / 2
    ctx.move_to(cx - 14, cy - 19)
    ctx.line_to(cx + 22, cy)
    ctx.line_to(cx - 14, cy + 19)
    ctx.close_path()
    fill_stroke(ctx, WHITE, 5)
    for side in (-1, 1):
        paw_print(ctx, cx + side * 58, cy + 1, 26, fill=CREAM, lw=2.2, angle=side * 0.25)
    return to_pil(surf)


def layout():
    b = [font_block("menu", 24)]
    b.append(block("BUTTON", "play", [("TYP", "SIMPLE_BUTTON"), ("GFX", "btn_play.png"),
                                      ("POSITION", "904 734")]))
    b.append(labelled("mainMenu", "btn_menu.png", 96, 734, "[../../../txt/ubieranie.txt|2]", "menu",
                      add="14 -3"))
    return "\n".join(b)


def main():
    save_jpg(make_back(), OUT + "back.jpg", quality=88)
    save_jpg(to_pil(make_room()), OUT + "empty.jpg", quality=88)
    save_jpg(make_shadow_room(SHADOW_BOY), OUT + "boy.jpg", quality=88)
    save_jpg(make_shadow_room(SHADOW_GIRL), OUT + "girl.jpg", quality=88)
    save_png(make_panel(), OUT + "panel-right.png")
    save_png(make_panel(mirror=True), OUT + "panel-left.png")
    save_png(make_go_button(), OUT + "btn_play.png")
    save_png(pill_button(168, 54, PILL_BLUE, icon_menu, 30), OUT + "btn_menu.png")
    write_text(OUT + "ubieranie.gui", layout())


if __name__ == "__main__":
    main()
