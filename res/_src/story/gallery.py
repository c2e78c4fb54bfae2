"""The gallery (gfx/gui/galeria/): a cork pin board in a wooden frame
(back.jpg), the ribbon sash on the right that carries the buttons (szarfa.png),
the two push pins, the glowing highlight frame, every dog's photo cards (the
locked card with the dog's shadow and a question mark, and the photo of the dog
in costume), the buttons and the layout galeria.gui.

Every card is 128x144 with its handle (64, 18) where the pin goes in; the game
draws each card at the dog's place from data/dogs.dat (gallery_layout.py),
tilted by its angle, the pin over it, and the highlight frame (136x150, handle
(68, 20)) round an unlocked card under the mouse."""
import random

from PIL import Image, ImageFilter

from storyart import *  # noqa: F401,F403
from hud import icon_menu
from stage import icon_play
from roster import DOGS, dog_files

OUT = "gfx/gui/galeria/"
W, H = 1024, 768
BOARD = (14, 14, 812, 740)       # x, y, w, h of the cork inside its frame
SASH_W = 200
CARD_W, CARD_H = 128, 144
PHOTO = (11, 26, 106, 86)        # photo window of a card: x, y, w, h
CORK = hexrgb("#D9A86C")
CORK_DEEP = hexrgb("#C08A50")

# a soft background colour behind each dog's photo
PHOTO_BACKS = ["#CDEBFA", "#FFE2E8", "#E6F7D8", "#FFF1C8", "#E8E0FA"]


# ------------------------------------------------------------------ board

def make_back():
    surf, ctx = canvas(W, H)
    # wall behind the board, as in the dressing-up room
    ctx.set_source(vgrad(0, H, [(0, hexrgb("#FFE9C2")), (1, hexrgb("#F6D49C"))]))
    ctx.paint()
    for x in range(0, W, 64):
        ctx.rectangle(x, 0, 26, H)
    ctx.set_source_rgba(*with_alpha(hexrgb("#FFDDA8"), 0.6))
    ctx.fill()
    x, y, w, h = BOARD
    rounded_rect(ctx, x - 8, y - 8 + 8, w + 16, h + 16, 22)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.3))
    ctx.fill()
    rounded_rect(ctx, x - 10, y - 10, w + 20, h + 20, 22)
    fill_stroke(ctx, vgrad(y, y + h, [(0, WOOD_LIGHT), (1, WOOD_DEEP)]), 5)
    rounded_rect(ctx, x + 6, y + 6, w - 12, h - 12, 12)
    fill_stroke(ctx, vgrad(y, y + h, [(0, hexrgb("#E3B57A")), (1, CORK)]), 4)
    ctx.save()
    rounded_rect(ctx, x + 6, y + 6, w - 12, h - 12, 12)
    ctx.clip()
    rnd = random.Random(11)
    for _ in range(2600):
        px, py = rnd.uniform(x, x + w), rnd.uniform(y, y + h)
        ctx.new_sub_path()
        ctx.arc(px, py, rnd.choice((0.8, 1.1, 1.5)), 0, 2 * math.pi)
        ctx.set_source_rgba(*with_alpha(rnd.choice((CORK_DEEP, hexrgb("#8E5E30"), hexrgb("#F0C890"))),
                                        rnd.uniform(0.35, 0.7)))
        ctx.fill()
    # pale doodles between the cards
    for (dx, dy, s, a) in ((180, 150, 30, -0.3), (500, 320, 26, 0.4), (660, 500, 30, -0.2),
                           (340, 670, 26, 0.2), (760, 150, 24, 0.5), (60, 500, 24, -0.4)):
        paw_print(ctx, dx, dy, s, fill=with_alpha(hexrgb("#8E5E30"), 0.16), outline=None, angle=a)
    ctx.set_source(rgrad(x + w / 2, y + h / 2, 100, w * 0.7, [(0, (1, 1, 1, 0)), (1, (0.35, 0.2, 0.1, 0.22))]))
    ctx.paint()
    ctx.restore()
    # corner hearts on the frame
    for cx, cy in ((x - 2, y - 2), (x + w + 2, y - 2), (x - 2, y + h + 2), (x + w + 2, y + h + 2)):
        heart(ctx, cx, cy, 24, fill=CORAL, lw=3)
    return to_pil(surf)


# ------------------------------------------------------------------ sash

def make_sash():
    w, h = SASH_W, H
    surf, ctx = canvas(w, h)
    # a long ribbon hanging from the top, notched at the bottom
    ctx.move_to(18, -10)
    ctx.line_to(w - 10, -10)
    ctx.line_to(w - 10, h - 6)
    ctx.line_to((w + 8) / 2, h - 40)
    ctx.line_to(18, h - 6)
    ctx.close_path()
    path = ctx.copy_path()
    ctx.save()
    ctx.translate(-6, 6)
    ctx.append_path(path)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.3))
    ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    g = cairo.LinearGradient(18, 0, w - 10, 0)
    g.add_color_stop_rgba(0, *CORAL_DEEP)
    g.add_color_stop_rgba(0.35, *CORAL)
    g.add_color_stop_rgba(1, *CORAL_DEEP)
    fill_stroke(ctx, g, 5)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(2.5)
    ctx.set_dash([8, 7])
    for sx in (30, w - 22):
        ctx.move_to(sx, 0)
        ctx.line_to(sx, h - 20)
    ctx.stroke()
    ctx.set_dash([])
    # a gold rosette with a puppy at the top
    cx, cy = (w + 8) / 2, 120
    for i in range(16):
        a = i * 2 * math.pi / 16
        ellipse(ctx, cx + math.cos(a) * 58, cy + math.sin(a) * 58, 22, 16, a)
        fill_stroke(ctx, SUN_DEEP if i % 2 else SUN, 3)
    ctx.new_sub_path()
    ctx.arc(cx, cy, 62, 0, 2 * math.pi)
    fill_stroke(ctx, rgrad(cx - 20, cy - 20, 5, 70, [(0, hexrgb("#FFF3B0")), (1, SUN)]), 4)
    ctx.save()
    ctx.translate(cx - 50, cy - 40)
    ctx.scale(0.25, 0.25)
    puppy_head(ctx, SPOTTY_PUP, lw=14)
    ctx.restore()
    for (sx, sy, r) in ((cx - 60, cy - 70, 10), (cx + 62, cy - 60, 12), (cx + 54, cy + 70, 9)):
        star(ctx, sx, sy, r, fill=WHITE, lw=2.5)
    # a trail of paw prints down to the buttons
    for k in range(6):
        paw_print(ctx, cx + (16 if k % 2 else -16), 250 + k * 52, 26, fill=with_alpha(WHITE, 0.8),
                  outline=None, angle=(0.25 if k % 2 else -0.25))
    # a cream patch under the buttons
    rounded_rect(ctx, 22, 562, w - 38, 170, 24)
    fill_stroke(ctx, vgrad(562, 732, [(0, CREAM), (1, hexrgb("#FCE8C4"))]), 4)
    return to_pil(surf)


# ------------------------------------------------------------------ pins and frame

def pin(head_xy, point_xy, col, size=44):
    surf, ctx = canvas(size, size)
    hx, hy = head_xy
    px, py = point_xy
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.3))
    ellipse(ctx, px + 2, py + 1, 5, 3)
    ctx.fill()
    ctx.move_to(hx, hy)
    ctx.line_to(px, py)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.move_to(hx, hy)
    ctx.line_to(px, py)
    ctx.set_source_rgba(*hexrgb("#D6DEE6"))
    ctx.set_line_width(2.2)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(hx, hy, 12, 0, 2 * math.pi)
    fill_stroke(ctx, rgrad(hx - 4, hy - 4, 1, 13, [(0, mix(col, WHITE, 0.5)), (1, col)]), 3)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ellipse(ctx, hx - 4, hy - 5, 4, 2.6, -0.6)
    ctx.fill()
    return to_pil(surf)


def make_ramka():
    surf, ctx = canvas(136, 150)
    for lw, a in ((12, 0.25), (8, 0.45)):
        rounded_rect(ctx, 4, 2, 128, 144, 10)
        ctx.set_source_rgba(1, 0.92, 0.45, a)
        ctx.set_line_width(lw)
        ctx.stroke()
    rounded_rect(ctx, 4, 2, 128, 144, 10)
    ctx.set_source_rgba(*SUN)
    ctx.set_line_width(4)
    ctx.stroke()
    for (sx, sy, r) in ((10, 8, 9), (126, 140, 9), (126, 10, 6), (10, 138, 6)):
        sparkle(ctx, sx, sy, r, (1, 1, 0.85, 1))
    return to_pil(surf)


# ------------------------------------------------------------------ cards

def card_base(ctx, number, back):
    # the photo card, its shadow inside the picture
    rounded_rect(ctx, 4, 4, CARD_W - 4, CARD_H - 4, 7)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.25))
    ctx.fill()
    rounded_rect(ctx, 1, 1, CARD_W - 5, CARD_H - 5, 7)
    fill_stroke(ctx, vgrad(0, CARD_H, [(0, hexrgb("#FFFFFF")), (1, hexrgb("#FFF4DC"))]), 2.5)
    x, y, w, h = PHOTO
    rounded_rect(ctx, x, y, w, h, 4)
    fill_stroke(ctx, back, 2)
    # the stage number on the bottom strip, between two paws
    cartoon_text(ctx, str(number), (CARD_W - 4) / 2, y + h + 24, 20, SUN, lw=3, shadow=False, shine=False)
    paw_print(ctx, 26, y + h + 17, 14, fill=PINK, lw=1.5, angle=-0.3)
    paw_print(ctx, CARD_W - 30, y + h + 17, 14, fill=PINK, lw=1.5, angle=0.3)


def photo_clip(ctx):
    x, y, w, h = PHOTO
    rounded_rect(ctx, x + 1, y + 1, w - 2, h - 2, 4)
    ctx.clip()


def fit_dog(path):
    """The dog picture scaled into the photo window, paws on its bottom."""
    x, y, w, h = PHOTO
    im = Image.open(res_path(path)).convert("RGBA")
    bbox = im.getbbox()
    im = im.crop(bbox)
    s = min((w - 4) / im.width, (h - 4) / im.height)
    im = im.resize((max(1, int(im.width * s)), max(1, int(im.height * s))), Image.LANCZOS)
    return im, x + (w - im.width) // 2, y + h - 2 - im.height


def make_odkryty(number, costume_path):
    surf, ctx = canvas(CARD_W, CARD_H)
    back = hexrgb(PHOTO_BACKS[(number - 1) % len(PHOTO_BACKS)])
    card_base(ctx, number, back)
    ctx.save()
    photo_clip(ctx)
    x, y, w, h = PHOTO
    ellipse(ctx, x + w / 2, y + h + 4, w * 0.6, 18)
    ctx.set_source_rgba(*with_alpha(GRASS, 0.8))
    ctx.fill()
    ctx.set_source(rgrad(x + w / 2, y + h * 0.4, 4, w * 0.7, [(0, (1, 1, 1, 0.7)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()
    img = to_pil(surf)
    dog, dx, dy = fit_dog(costume_path)
    img.alpha_composite(dog, (dx, dy))
    # a star sticker in the corner: this dog is found
    surf2, ctx2 = canvas(CARD_W, CARD_H)
    star(ctx2, CARD_W - 18, 30, 13, fill=SUN, lw=2.5)
    img.alpha_composite(to_pil(surf2))
    return img


def make_kartka(number, plain_path):
    surf, ctx = canvas(CARD_W, CARD_H)
    card_base(ctx, number, hexrgb("#DCE3EC"))
    img = to_pil(surf)
    dog, dx, dy = fit_dog(plain_path)
    # the dog's shadow: its shape filled dark blue-grey
    shade = Image.new("RGBA", dog.size, (92, 100, 130, 0))
    shade.putalpha(dog.split()[3].point(lambda v: int(v * 0.75)))
    img.alpha_composite(shade, (dx, dy))
    surf2, ctx2 = canvas(CARD_W, CARD_H)
    x, y, w, h = PHOTO
    cartoon_text(ctx2, "?", x + w / 2, y + h * 0.72, 54, WHITE, lw=6)
    img.alpha_composite(to_pil(surf2))
    return img


# ------------------------------------------------------------------ layout

def layout():
    b = [font_block("button", 28), font_block("menu", 24)]
    b.append(labelled("PLAY", "btn_play.png", 924, 606, "[../../../txt/ubieranie.txt|1]", "button",
                      add="16 -3"))
    b.append(labelled("menu", "btn_menu.png", 924, 686, "[../../../txt/ubieranie.txt|2]", "menu",
                      add="14 -3"))
    return "\n".join(b)


def main():
    save_jpg(make_back(), OUT + "back.jpg", quality=86)
    save_png(make_sash(), OUT + "szarfa.png")
    save_png(pin((14, 12), (34, 28), CORAL_DEEP), OUT + "szpilka0.png")
    save_png(pin((28, 14), (0, 32), hexrgb("#4FA3D6")), OUT + "szpilka1.png")
    save_png(make_ramka(), OUT + "ramka.png")
    for (i, name, breed, costume, owner) in DOGS:
        plain, dressed = dog_files(i)
        save_png(make_kartka(i, plain), OUT + "kartka-%02d.png" % i)
        save_png(make_odkryty(i, dressed), OUT + "odkryty-%02d.png" % i)
    save_png(pill_button(170, 60, PILL_GREEN, icon_play, 32), OUT + "btn_play.png")
    save_png(pill_button(170, 60, PILL_BLUE, icon_menu, 32), OUT + "btn_menu.png")
    write_text(OUT + "galeria.gui", layout())


if __name__ == "__main__":
    main()
