#!/usr/bin/env python3
"""Previews of the game screen and the result screens, composed from the
resource files the way the game draws them (not game resources):

    /usr/bin/python3 res/_src/game/preview.py [out folder]

Writes game.png (a timed SWAP level in play: HUD, clock, power-up bar with
every slot state, the armed hammer's ring and cursor, a swap hint),
game_chain.png (a relaxed CHAIN level: the big match-type sign of the intro,
a dragged chain, a power-up tooltip and the match-type name), won.png,
lost.png, credits.png and dog.png into the folder (default: this folder's
previews/).
"""
import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.path.insert(0, os.path.join(HERE, "..", "board"))

import common  # noqa: E402,F401  (sets the import paths)
from palette import RES, canvas, puppy, SPOTTY_PUP, to_pil  # noqa: E402
from preview_options import parse, text_ref  # noqa: E402
import preview as board_preview  # noqa: E402
from preview import load, faded  # noqa: E402
from board import CHIP_KINDS, chip_path  # noqa: E402

FONT_FILE = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
GOLD = (247, 222, 113)
_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_FILE, size)
    return _fonts[size]


def tinted(img, rgb):
    r, g, b, a = img.split()
    r = r.point(lambda v: v * rgb[0] // 255)
    g = g.point(lambda v: v * rgb[1] // 255)
    b = b.point(lambda v: v * rgb[2] // 255)
    return Image.merge("RGBA", (r, g, b, a))


def put(screen, img, x, y, handle="tl", a=1.0, scale=1.0, rot=0.0, add=False):
    """Draws img with its handle at (x, y): "tl", "c", "tr" or (hx, hy)."""
    w, h = img.size
    if handle == "tl":
        hx, hy = 0, 0
    elif handle == "c":
        hx, hy = w / 2, h / 2
    elif handle == "tr":
        hx, hy = w, 0
    else:
        hx, hy = handle
    if scale != 1.0 or rot:
        big = Image.new("RGBA", (w * 3, h * 3), (0, 0, 0, 0))
        big.paste(img, (w, h))
        cx, cy = w + hx, h + hy
        if scale != 1.0:
            big = big.resize((int(w * 3 * scale), int(h * 3 * scale)), Image.LANCZOS)
            cx, cy = cx * scale, cy * scale
        if rot:
            big = big.rotate(-rot, center=(cx, cy), resample=Image.BICUBIC)
        img, hx, hy = big, cx, cy
    img = faded(img, a)
    x0, y0 = int(round(x - hx)), int(round(y - hy))
    if add:
        layer = Image.new("RGBA", screen.size, (0, 0, 0, 0))
        layer.paste(img, (x0, y0))
        alpha = layer.split()[3]
        rgb = Image.merge("RGB", [ImageChops.multiply(ch, alpha) for ch in layer.convert("RGB").split()])
        out = ImageChops.add(screen.convert("RGB"), rgb)
        screen.paste(out.convert("RGBA"))
        return
    layer = Image.new("RGBA", screen.size, (0, 0, 0, 0))
    layer.paste(img, (x0, y0))
    screen.alpha_composite(layer)


def text(screen, s, x, y, size, rgb, a=1.0, shadow=None, outline=None):
    layer = Image.new("RGBA", screen.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    f = font(size)
    if shadow:
        dx, sa = shadow
        d.text((x + dx, y + dx), s, font=f, fill=(0, 0, 0, int(255 * a * sa)))
    if outline:
        for ox, oy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            d.text((x + ox, y + oy), s, font=f, fill=outline + (int(255 * a),))
    d.text((x, y), s, font=f, fill=tuple(rgb) + (int(255 * a),))
    screen.alpha_composite(layer)


def width(s, size):
    return int(font(size).getlength(s))


def height(s, size):
    return font(size).getbbox("A")[3]


def rect(screen, x, y, w, h, rgb, a):
    layer = Image.new("RGBA", screen.size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).rectangle((x, y, x + w, y + h), fill=tuple(rgb) + (int(255 * a),))
    screen.alpha_composite(layer)


def wrap(s, w, size):
    lines, cur = [], ""
    for word in s.split(" "):
        t = (cur + " " + word).strip()
        if cur and width(t, size) > w:
            lines.append(cur)
            cur = word
        else:
            cur = t
    if cur:
        lines.append(cur)
    return lines


def spec_text(screen, s, x, y, w, align, size, rgb, a=1.0, gap=1):
    lh = height("A", size) + gap
    lines = wrap(s, w, size)
    for i, ln in enumerate(lines):
        lx = x + (w // 2 - width(ln, size) // 2 if align == "CENTER" else 0)
        text(screen, ln, lx, y + i * lh, size, rgb, a)
    return lh * len(lines)


def txt_line(name, n):
    lines = open(os.path.join(RES, "txt", "eng", name), encoding="latin-1").read().split("\n")
    return lines[n - 1] if 1 <= n <= len(lines) - (1 if lines[-1] == "" else 0) else "(BEYOND TEXT ARRAY LENGTH!)"


# ---------------------------------------------------------------- layout widgets

def widgets(rel):
    folder = os.path.dirname(os.path.join(RES, rel))
    fonts = {}
    out = []
    for kind, name, e in parse(os.path.join(RES, rel)):
        if kind == "FONT":
            fonts[name] = int(e["SIZE"])
        elif kind == "BUTTON":
            x, y = [int(v) for v in e["POSITION"].split()[:2]]
            img = Image.open(os.path.join(folder, e["GFX"])).convert("RGBA") if "GFX" in e else None
            label = text_ref(e["TXT"], folder) if "TXT" in e else ""
            add = [int(v) for v in e.get("ADDDIM", "0 0").split()]
            rgb = tuple(int(v) for v in e.get("RGB", "255 255 255").split())
            ol = tuple(int(v) for v in e.get("OUTLINE", "255 255 255").split())
            out.append(dict(id=name, typ=e["TYP"], x=x, y=y, img=img, label=label,
                            size=fonts.get(e.get("FONT"), 20), add=add, rgb=rgb, outline=ol))
    return out


def draw_button(screen, b, a=1.0):
    if b["img"] is not None:
        put(screen, b["img"], b["x"], b["y"], "c", a)
    if b["label"]:
        s = b["size"]
        w, h = width(b["label"], s), height("A", s) * 1.25
        text(screen, b["label"], int(b["x"] - w / 2 + b["add"][0]), int(b["y"] - h / 2 + b["add"][1]),
             s, b["rgb"], a, outline=b["outline"])


# ---------------------------------------------------------------- board

def sample_board(rows=10, cols=10, seed=3):
    rnd = random.Random(seed)
    tiles = [[1] * cols for _ in range(rows)]
    for r, c in ((0, 0), (0, cols - 1), (rows - 1, 0), (rows - 1, cols - 1)):
        tiles[r][c] = 0
    for r in range(3, 7):
        for c in (3, 4, 5, 6):
            tiles[r][c] = 2 if (r + c) % 2 else 3
    kinds = [k for k, _, _ in CHIP_KINDS[:6]]
    chips = [[0] * cols for _ in range(rows)]
    for r in range(rows):
        for c in range(cols):
            while True:
                k = rnd.choice(kinds)
                if c >= 2 and chips[r][c - 1] == k == chips[r][c - 2]:
                    continue
                if r >= 2 and chips[r - 1][c] == k == chips[r - 2][c]:
                    continue
                break
            chips[r][c] = k if tiles[r][c] else 0
    chips[2][7] = 10
    chips[7][2] = 102
    chains = [[0] * cols for _ in range(rows)]
    chains[8][5] = 1
    chains[1][2] = 2
    return tiles, chips, chains


def cell_centre(r, c, rows=10, cols=10):
    return int(534 - 56 * cols / 2.0 + 56 * c), int(406 - 56 * rows / 2.0 + 56 * r)


# ---------------------------------------------------------------- the HUD

G = "gfx/gui/mainGame/"
SLOTS = [  # (charge fraction, unlocked, has a chip kind)
    (1.0, True, True), (0.55, True, True), (0.2, True, True), (1.0, True, True),
    (0.3, False, False), (0.3, False, False)]


def draw_hud(screen, timed=True, match=0, alpha=1.0, slots=SLOTS, czas=0.6, armed=1,
             hover_match=False, tooltip=None, level=12, score=4250, tiles_left=14, pieces=3):
    a = alpha
    wstega, wstega2, podklad = load(G + "wstega.png"), load(G + "wstega2.png"), load(G + "podklad.png")
    left = -wstega.width * (1 - a)
    right = 1024 + wstega2.width * (1 - a)
    strip = load(G + "pasek-bonusow.png")
    put(screen, strip, 4, 0, a=a)
    put(screen, podklad, 1024 + podklad.width * (1 - a), 700, "tr", a)
    put(screen, wstega, left, 0, a=a)
    put(screen, wstega2, right, 0, "tr", a)
    lv = txt_line("ubieranie.txt", 6) + " " + str(level)
    text(screen, lv, int(280 - width(lv, 18) // 2 + left - 70), 20, 18, GOLD, a, shadow=(1, 0.5))
    sc = txt_line("mainGame.txt", 1) + " " + ("%06d" % score)
    text(screen, sc, int(110 - width(sc, 18) // 2 + left - 30), 20, 18, GOLD, a, shadow=(1, 0.5))
    for v, y in ((tiles_left, 9), (pieces, 57)):
        s = str(v)
        text(screen, s, int(right - 25 - width(s, 26) // 2), y, 26, GOLD, a, shadow=(1, 0.5))
    if timed:
        s = math.sin(math.radians(90 * a))
        x0 = 1024 - 80 * s
        put(screen, load(G + "panel-zegara.png"), x0 + 40, 630, "c", s)
        put(screen, load(G + "time-podklad.png"), x0 + 34, 130, a=s)
        bar = load(G + "pasek.png")
        hgt = max(1, int(406 * czas))
        put(screen, bar.resize((bar.width, hgt)), x0 + 53, 579 - hgt, a=s)
        put(screen, load(G + "time.png"), x0 + 35, 130, a=s)
        t = "%02d:%02d" % divmod(int(105 * czas), 60)
        text(screen, t, int(x0 + 40 - width(t, 20) // 2), int(630 - height("A", 20) * 1.2 // 2), 20,
             (0, 0, 0), s)
        for i in (1, 2, 3):
            put(screen, load(G + "div.png"), x0 + 60, 576 - 101.5 * i, "c", s)
    names = ["swap", "chain", "group"]
    if hover_match:
        nm = txt_line("mainGame.txt", 5 + match)
        text(screen, nm, 72, 732, 20, (0, 0, 0), 0.5)
        text(screen, nm, 70, 730, 20, GOLD, 1)
    put(screen, load(G + "tryb_%s_small.png" % names[match]), 35, 740, "c")
    ws = widgets(G + "game.gui")
    under = load(G + "podklad-bonus.png")
    bow = load(G + "kokarda.png")
    chips = [load(chip_path(n)) for _, n, _ in CHIP_KINDS]
    k = 0
    for b in ws:
        if b["id"].upper().startswith("BONUS"):
            p, unlocked, kind = slots[k]
            f = 1.0 if p == 1 else 0.3
            img = b["img"]
            if p < 1 and unlocked and kind and p > 0:
                H = img.height
                part = img.crop((0, int(H * (1 - p)), img.width, H))
                put(screen, part, b["x"] - img.width // 2, b["y"] + H * (1 - p) - H // 2)
            put(screen, img, b["x"], b["y"], "c", a * f)
            if kind and unlocked:
                put(screen, under, b["x"] + 25, b["y"] + 25, "c")
                put(screen, chips[k], b["x"] + 25, b["y"] + 25, "c", scale=0.7)
            else:
                put(screen, bow, b["x"], b["y"], "c")
            k += 1
        else:
            draw_button(screen, b, a)
    if armed:
        which = {1: "bonus_1", 3: "bonus_2", 4: "bonus_5", 2: "bonus_6"}[armed]
        b = [w for w in ws if w["id"] == which][0]
        put(screen, load(G + "obwodka.png"), b["x"], b["y"], "c", 0.9, add=True)
    if tooltip is not None:
        kk = tooltip
        b = [w for w in ws if w["id"] == "bonus_%d" % (kk + 1)][0]
        x, y = b["x"], b["y"]
        opis = txt_line("mainGame.txt", 12 + 2 * kk)
        h = (height("A", 12) + 1) * len(wrap(opis, 170, 12))
        rect(screen, x - 5, y - 5, 190, h + 35, (0, 0, 0), 0.5)
        spec_text(screen, txt_line("mainGame.txt", 11 + 2 * kk).upper(), x, y, 170, "CENTER", 14,
                  (255, 255, 0))
        p, unlocked, _ = slots[kk]
        if unlocked:
            st = txt_line("mainGame.txt", 25) if p == 1 else "%s %d%%" % (txt_line("mainGame.txt", 24), int(100 * p))
            spec_text(screen, st, x, y + 25, 170, "CENTER", 12, (255, 255, 255))
        else:
            spec_text(screen, txt_line("mainGame.txt", 23), x, y + 25, 170, "CENTER", 12, (255, 0, 0))
    return ws


def draw_counter_tooltip(screen):
    s = txt_line("mainGame.txt", 9)
    tw, th = width(s, 12), height("A", 12)
    rect(screen, 890 - tw // 2, 5, tw + 20, th + 10, (0, 0, 0), 0.5)
    text(screen, s, 900 - tw // 2, 10, 12, (255, 255, 255))


def game_screen(board=True, back=1, **hud):
    if board:
        screen = board_preview.compose(back, sample_board(), picked=None)
    else:
        path = os.path.join(RES, "gfx/backgrounds/%s.jpg" % dict(board_preview.BACKGROUNDS)[back])
        screen = Image.open(path).convert("RGBA")
    ws = draw_hud(screen, **hud)
    return screen, ws


def draw_arrows(screen, t1, t2):
    (x1, y1), (x2, y2) = cell_centre(*t1), cell_centre(*t2)
    th1 = math.degrees(math.atan2(y2 - y1, x2 - x1))
    th2 = math.degrees(math.atan2(y1 - y2, x1 - x2))
    imgs = [load("gfx/gui/tutorial/arrow.png"), load("gfx/gui/tutorial/arrow2.png")]
    for n, (x, y, th) in ((1, (x1, y1, th1)), (0, (x2, y2, th2))):
        bx = x + 10 * math.cos(math.radians(th + 90))
        by = y + 10 * math.sin(math.radians(th + 90))
        ax, ay = int(bx + 25 * math.cos(math.radians(th))), int(by + 25 * math.sin(math.radians(th)))
        rot = th + 90
        s = 0.5
        ox = math.cos(math.radians(rot + 90)) * 25 * s
        oy = math.sin(math.radians(rot + 90)) * 25 * s
        put(screen, imgs[n], ax + ox, ay + oy, "c", rot=rot)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "previews")
    os.makedirs(out, exist_ok=True)

    # 1. a timed swap level in play
    screen, ws = game_screen(timed=True, match=0, armed=1)
    draw_arrows(screen, (4, 1), (4, 2))
    put(screen, load("gfx/gui/cursor_mlotek.png"), 700, 300, (6, 3))
    screen.convert("RGB").save(os.path.join(out, "game.png"))

    # 2. a relaxed chain level: the big sign, a dragged chain, tooltips
    screen, ws = game_screen(timed=False, match=1, armed=0, back=2, hover_match=True, tooltip=1)
    draw_counter_tooltip(screen)
    linia, punkt = load(G + "linia.png"), load(G + "punkt.png")
    path = [(7, 5), (8, 6), (8, 7), (7, 8)]
    for (r1, c1), (r2, c2) in zip(path, path[1:]):
        (x1, y1), (x2, y2) = cell_centre(r1, c1), cell_centre(r2, c2)
        dx, dy = x2 - x1, y2 - y1
        rot = {(0, -1): 0, (1, -1): 45, (1, 0): 90, (1, 1): 135, (0, 1): 180, (-1, 1): 225,
               (-1, 0): 270, (-1, -1): 315}[((dx > 0) - (dx < 0), (dy > 0) - (dy < 0))]
        put(screen, tinted(linia, (0, 0, 0)), (x1 + x2) / 2 + 2, (y1 + y2) / 2 + 2, "c", 0.5, rot=rot)
        put(screen, linia, (x1 + x2) / 2, (y1 + y2) / 2, "c", rot=rot)
    for r, c in path:
        put(screen, punkt, *cell_centre(r, c), "c")
    put(screen, load(G + "tryb_chain.png"), 512, 384, "c", 0.85, scale=0.9, rot=1)
    screen.convert("RGB").save(os.path.join(out, "game_chain.png"))

    # 3. the won screen, timed mode, every line shown
    screen, ws = game_screen(board=False, timed=True, match=0, armed=0, czas=0.45)
    W = "gfx/gui/winScreen/"
    put(screen, load(W + "panel.png"), 512, 400, "c")
    title = txt_line("winScreen.txt", 2)
    w = width(title, 30) // 2
    text(screen, title, 516 - w, 184, 30, (0, 0, 0), 0.5)
    text(screen, title, 512 - w, 180, 30, GOLD)
    rows = [(3, "1840"), (7, "26"), (5, "00:47"), (6, "235"), (8, "6"), (15, "2075"), (11, "14320")]
    tiles = load(W + "tiles.png")
    for i, (ln, val) in enumerate(rows, 1):
        y = int(190 + (200 / 7) * i)
        lab = txt_line("winScreen.txt", ln)
        L = 540 - width(lab, 20)
        text(screen, lab, L + 3, y + 3, 20, (0, 0, 0), 0.4)
        text(screen, val, 567, y + 3, 20, (0, 0, 0), 0.4)
        text(screen, lab, L, y, 20, GOLD)
        text(screen, val, 564, y, 20, (255, 255, 135))
        if i == 2:
            put(screen, tinted(tiles, (255, 255, 135)), L - tiles.width // 2 - 5, y + height(lab, 20) // 2, "c")
    lab = txt_line("winScreen.txt", 12)
    L = 540 - width(lab, 26)
    text(screen, lab, L + 3, 473, 26, (0, 0, 0), 0.4)
    text(screen, lab, L, 470, 26, GOLD)
    text(screen, "2", 554, 470, 26, (255, 255, 135))
    puz = load(W + "puzel.png")
    put(screen, tinted(puz, (255, 255, 135)), 535 - width(lab, 26) - puz.width // 2 - 5,
        470 + height(lab, 26) // 2, "c")
    note = "(5 " + txt_line("winScreen.txt", 14) + ")"
    wn = width(note, 14) // 2
    text(screen, note, 518 - wn + 2, 507, 14, (0, 0, 0), 0.4)
    text(screen, note, 518 - wn, 505, 14, GOLD)
    for b in widgets(W + "winScreen.gui"):
        draw_button(screen, b)
    rnd = random.Random(5)
    spark = Image.new("RGBA", (7, 7), (0, 0, 0, 0))
    ImageDraw.Draw(spark).ellipse((0, 0, 6, 6), fill=(255, 255, 255, 255))
    for cx, cy in ((180, 140), (860, 220)):
        for k in range(120):
            ang = math.radians(k * 3)
            d = rnd.uniform(40, 110)
            col = rnd.choice([(255, 120, 120), (255, 230, 100), (140, 220, 255), (190, 150, 255)])
            put(screen, tinted(spark, col), cx + d * math.cos(ang), cy + d * math.sin(ang), "c", 0.9,
                add=True)
    screen.convert("RGB").save(os.path.join(out, "won.png"))

    # 4. the lost screen over the frozen board
    screen, ws = game_screen(timed=True, match=2, armed=0, czas=0.0, back=3)
    rect(screen, 0, 0, 1024, 768, (0, 0, 0), 0.5)
    put(screen, load("gfx/gui/loseScreen/panel.png"), 512, 370, "c")
    spec_text(screen, txt_line("loseScreen.txt", 1), 360, 80, 305, "CENTER", 36, GOLD)
    for b in widgets("gfx/gui/loseScreen/loseScreen.gui"):
        draw_button(screen, b)
    screen.convert("RGB").save(os.path.join(out, "lost.png"))

    # 5. the credits roll
    screen = load("gfx/gui/credits/back.jpg")
    lines = open(os.path.join(RES, "txt/eng/credits.txt"), encoding="latin-1").read().split("\n")
    y = 40.0
    for ln in lines:
        if not ln:
            continue
        size = 26
        if ln[0] == "#":
            size, ln = 42, ln[1:-1]
        if ln and ln[0] == "$":
            size, ln = 60, ln[1:-1]
        text(screen, ln, 640 - width(ln, size) // 2, int(y), size, GOLD)
        y += height("A", size) * 1.25 + 2
    screen.convert("RGB").save(os.path.join(out, "credits.png"))

    # 6. the dog detail over a dimmed stand-in gallery
    screen = Image.open(os.path.join(RES, "gfx/backgrounds/livingroom.jpg")).convert("RGBA")
    rect(screen, 0, 0, 1024, 768, (0, 0, 0), 0.5)
    put(screen, load("gfx/gui/showDog/panel.png"), 512, 384, "c")
    name = "Biscuit"
    text(screen, name, 512 - width(name, 30) // 2 + 2, 92, 30, (0, 0, 0), 0.4)
    text(screen, name, 512 - width(name, 30) // 2, 90, 30, GOLD)
    surf, ctx = canvas(300, 300)
    puppy(ctx, 0, 0, 300, coat=SPOTTY_PUP)
    put(screen, to_pil(surf), 512, 324, "c")
    for b in widgets("gfx/gui/showDog/showDog.gui"):
        draw_button(screen, b)
    screen.convert("RGB").save(os.path.join(out, "dog.png"))


if __name__ == "__main__":
    main()
