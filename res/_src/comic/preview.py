"""Previews of every story page as the story screen composes it: the page
before (still drawn), the page with green keyed out, the bubble frame, the text
in the game's bubble font, the tail, the click hint and the skip button.

Reads the committed story files and texts, like the game. Writes
previews/story-N-page-M-K.jpg (bubble K of the page) and previews/story-N.jpg,
a small sheet of every step of story N - not game resources. Pass a font size
(e.g. 20) to see the bubbles with larger text.
"""
import os
import sys

from PIL import Image, ImageChops, ImageDraw

from bubbles import font, line_height, wrap
from comic import channel_max
from frame import SKIP_ADD, SKIP_FONT, SKIP_POS
from palette import RES

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "previews")


def load_zcm(path):
    """A small reader for our own ZCM files: nested dicts, keys lower-cased."""
    root, stack = {}, []
    cur = root
    for raw in open(path, encoding="latin-1"):
        line = raw.strip()
        if line.endswith("{"):
            name = line[:-1].strip().lower()
            cur[name] = {}
            stack.append(cur)
            cur = cur[name]
        elif line == "}":
            cur = stack.pop()
        elif "=" in line:
            k, v = line.split("=", 1)
            vals = [x.strip().strip('"') for x in v.split(",")]
            cur[k.strip().lower()] = vals
    return root


def res(rel):
    return os.path.join(RES, rel)


def keyed_page(rel):
    """The page as the game shows it: an RGB picture loses its pure green."""
    img = Image.open(res(rel))
    if img.mode == "RGBA":
        return img
    img = img.convert("RGB")
    green = Image.new("RGB", img.size, (0, 255, 0))
    mask = channel_max(ImageChops.difference(img, green)).point(lambda v: 0 if v == 0 else 255)
    out = img.convert("RGBA")
    out.putalpha(mask)
    return out


PIECES = {}


def piece(name):
    if name not in PIECES:
        PIECES[name] = Image.open(res("gfx/story/comic/" + name)).convert("RGBA")
    return PIECES[name]


def paste(dst, img, x, y, sx=1.0, sy=1.0):
    if sx != 1.0 or sy != 1.0:
        img = img.resize((max(1, int(round(img.width * sx))), max(1, int(round(img.height * sy)))),
                         Image.BILINEAR)
    dst.alpha_composite(img, (int(x), int(y))) if x >= 0 and y >= 0 else dst.paste(img, (int(x), int(y)), img)


def comic_box(dst, x, y, w, h):
    lg, g, pg = piece("lewo-gora.png"), piece("gora.png"), piece("prawo-gora.png")
    l, p = piece("lewo.png"), piece("prawo.png")
    ld, d, pd, s = piece("lewo-Dol.png"), piece("dol.png"), piece("prawo-dol.png"), piece("srodek.png")
    paste(dst, lg, x - (lg.width - 1), y - (lg.height - 1))
    paste(dst, pg, x + w, y - (pg.height - 1))
    paste(dst, ld, x - (ld.width - 1), y + h)
    paste(dst, pd, x + w, y + h)
    paste(dst, g, x, y - (g.height - 1), w / g.width, 1)
    paste(dst, d, x, y + h, w / d.width, 1)
    paste(dst, l, x - (l.width - 1), y, 1, h / l.height)
    paste(dst, p, x + w, y, 1, h / p.height)
    paste(dst, s, x, y, w / s.width, h / s.height)


def draw_text(dst, text, x, y, w, size, colour=(0, 0, 0, 255)):
    f = font(size)
    lh = line_height(f)
    d = ImageDraw.Draw(dst)
    asc = f.getmetrics()[0]
    for i, line in enumerate(wrap(text, w, f)):
        lw_ = f.getlength(line)
        d.text((int(x + w / 2 - int(lw_) // 2), y + i * lh + asc), line, font=f, fill=colour, anchor="ls")
    return lh * len(wrap(text, w, f))


def bubble(dst, b, txt, size):
    x, y, w, h = [int(float(v)) for v in b["dim"]]
    text = txt[int(float(b["text"][0])) - 1]
    comic_box(dst, x, y, w, h)
    th = len(wrap(text, w, font(16))) * line_height(font(16))    # the game centres by the 16 px height
    draw_text(dst, text, x, int(y + h / 2 - th / 2), w, size)
    n = int(float(b["typkomiksu"][0]))
    dX, dy, sx, sy = [float(v) for v in b["dziubek"]]
    paste(dst, Image.open(res("gfx/story/comic/dziubek-%d.png" % (n + 1))).convert("RGBA"), dX, dy, sx, sy)


def hint_and_skip(dst, hint):
    f = font(16)
    tw = int(f.getlength(hint))
    th = line_height(f)
    over = Image.new("RGBA", dst.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(over)
    d.rectangle((512 - tw // 2 - 10, 737, 512 - tw // 2 - 10 + tw + 20, 737 + th + 10), fill=(0, 0, 0, 128))
    dst.alpha_composite(over)
    d = ImageDraw.Draw(dst)
    d.text((512 - tw // 2 + 2, 742), hint, font=f, fill=(0, 0, 0, 128))
    d.text((512 - tw // 2, 740), hint, font=f, fill=(255, 255, 255, 255))
    skip = Image.open(res("gfx/gui/story/skip.png")).convert("RGBA")
    paste(dst, skip, SKIP_POS[0] - skip.width // 2, SKIP_POS[1] - skip.height // 2)
    f20 = font(SKIP_FONT)
    word = open(res("txt/eng/story.txt"), encoding="latin-1").read().split("\n")[0]
    wx = SKIP_POS[0] - int(f20.getlength(word)) // 2 + SKIP_ADD[0]
    wy = SKIP_POS[1] - line_height(f20) // 2 + SKIP_ADD[1]
    for ox, oy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        d.text((wx + ox, wy + oy), word, font=f20, fill=(107, 66, 38, 255))
    d.text((wx, wy), word, font=f20, fill=(255, 255, 255, 255))


def contact_sheet(shots, cols=3, w=340):
    h = w * 768 // 1024
    rows = (len(shots) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * (w + 6) + 6, rows * (h + 6) + 6), (60, 40, 28))
    for k, shot in enumerate(shots):
        sheet.paste(shot.resize((w, h), Image.LANCZOS), (6 + (k % cols) * (w + 6), 6 + (k // cols) * (h + 6)))
    return sheet


def main(size):
    os.makedirs(OUT, exist_ok=True)
    txt = open(res("txt/eng/story-comic.txt"), encoding="latin-1").read().split("\n")
    hint = open(res("txt/eng/story.txt"), encoding="latin-1").read().split("\n")[1]
    for n in (1, 2, 3):
        st = load_zcm(res("data/story-%d.dat" % n))["story"]
        prev, shots = None, []
        for i in range(1, int(st["i"][0]) + 1):
            p = st["story%d" % i]
            page = keyed_page(p["gfx"][0])
            base = Image.new("RGBA", (1024, 768), (0, 0, 0, 255))
            if prev is not None:
                base.alpha_composite(prev)
            base.alpha_composite(page)
            for j in range(1, int(p["texts"][0]) + 1):
                shot = base.copy()
                bubble(shot, p["txt%d" % j], txt, size)
                hint_and_skip(shot, hint)
                tag = "" if size == 16 else "-%dpx" % size
                shot.convert("RGB").save(os.path.join(OUT, "story-%d-page-%d-%d%s.jpg" % (n, i, j, tag)),
                                         quality=80)
                shots.append(shot.convert("RGB"))
            prev = page
        contact_sheet(shots).save(os.path.join(OUT, "story-%d%s.jpg" % (n, tag)), quality=78)


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 16)
