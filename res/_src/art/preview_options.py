"""Preview of the options overlay as the game lays it out, for checking the art.

Reads gfx/gui/options/options.gui with the layout grammar (quoted tokens,
brace-counted blocks, "key = value" entries), places the ANIM, TEXT and BUTTON
widgets the way the toolkit does, adds the two volume bars and knobs, and
writes a PNG. Usage: preview_options.py OUT.png [screen] [music] [sound]
where screen is "menu", "game" or "puzzle".
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from palette import RES

FONT_FILE = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"


def tokens(text):
    out, cur, quoted = [], "", False
    for ch in text:
        if ch == '"':
            quoted = not quoted
        elif ch in "\n \t" and not quoted:
            out.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        out.append(cur.strip())
    blocks, block, depth = [], [], 0
    for t in out:
        if t == "}" and depth == 1:
            blocks.append(block)
            block, depth = [], 0
        elif t == "}":
            block.append(t)
            depth -= 1
        elif t == "":
            continue
        else:
            block.append(t)
            if t == "{":
                depth += 1
    if block:
        blocks.append(block)
    return blocks


def parse(path):
    res = []
    for blk in tokens(open(path, encoding="latin-1").read()):
        kind, name, rest = blk[0].upper(), blk[1], blk[3:]
        assert blk[2] == "{", blk
        entries, pos, key = {}, 1, None
        for t in rest:
            if pos == 1:
                key, pos = t, 2
            elif pos == 2:
                if t != "=":
                    raise SystemExit("bad entry in %s: %s" % (name, t))
                pos = 3
            else:
                entries[key.upper()] = t
                pos = 1
        if pos != 1:
            raise SystemExit("incomplete entry in %s" % name)
        res.append((kind, name, entries))
    return res


def text_ref(value, folder):
    if len(value) >= 2 and value[0] == "[" and value[-1] == "]":
        path, line = value[1:-1].split("|")[:2]
        d, f = os.path.split(path)
        full = os.path.normpath(os.path.join(folder, d, "eng", f))
        lines = open(full, encoding="latin-1").read().split("\n")
        n = int(line)
        return lines[n - 1] if 1 <= n <= len(lines) else "(BEYOND TEXT ARRAY LENGTH!)"
    return value


def rgb(v):
    return tuple(int(x) for x in v.split(" ")[:3])


def render(out, screen="menu", music=0.3, sound=0.5, opts=(1, 0, 0)):
    folder = os.path.join(RES, "gfx/gui/options")
    base = Image.open(os.path.join(RES, "gfx/gui/loading/back.jpg")).convert("RGBA")
    base.alpha_composite(Image.new("RGBA", base.size, (0, 0, 0, 128)))
    d = ImageDraw.Draw(base)
    fonts = {}
    hidden = {"menu": {"restart", "mainmenu"}, "game": {"credits", "gallery"},
              "puzzle": {"restart", "gallery"}}[screen]
    full, wide, cur = opts
    hidden |= {"off" if full else "on", "offw" if wide else "onw", "offc" if cur else "onc"}
    ids = []
    for kind, name, e in parse(os.path.join(folder, "options.gui")):
        ids.append(name)
        if kind == "FONT":
            fonts[name.lower()] = ImageFont.truetype(FONT_FILE, int(e.get("SIZE", 12)))
            continue
        if name.lower() in hidden:
            continue
        x, y = (int(v) for v in e.get("POSITION", "0 0").split(" ")[:2])
        if kind == "ANIM":
            base.alpha_composite(Image.open(os.path.join(folder, e["GFX"])), (x, y))
        elif kind == "TEXT":
            f = fonts[e["FONT"].lower()]
            t = text_ref(e.get("TXT", ""), folder)
            parts = e["POSITION"].split(" ")
            if e.get("ALIGN", "LEFT").upper() == "CENTER":
                x += (int(parts[2]) - int(d.textlength(t, font=f))) // 2
                y += 1
            if "SHADOW" in e:
                d.text((x + 1, y + 1), t, font=f, fill=rgb(e["SHADOW"]), anchor="la")
            d.text((x, y), t, font=f, fill=rgb(e.get("RGB", "255 255 255")), anchor="la")
        elif kind == "BUTTON":
            img = Image.open(os.path.join(folder, e["GFX"]))
            base.alpha_composite(img, (x - img.width // 2, y - img.height // 2))
            if e.get("TYP") == "TEXT_SPEC_BUTTON2":
                f = fonts[e["FONT"].lower()]
                t = text_ref(e["TXT"], folder)
                asc, desc = f.getmetrics()
                W, H = d.textlength(t, font=f), asc + desc
                ax, ay = (int(v) for v in e.get("ADDDIM", "0 0").split(" ")[:2])
                lx, ly = int(x - W / 2 + ax), int(y - H / 2 + ay)
                if e.get("OUTLINE", "").split(" ")[0] != "NONE":
                    for ox, oy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
                        d.text((lx + ox, ly + oy), t, font=f, fill=rgb(e.get("OUTLINE", "255 255 255")),
                               anchor="la")
                d.text((lx, ly), t, font=f, fill=rgb(e["RGB"]), anchor="la")
    bar = Image.open(os.path.join(folder, "pasek.png"))
    knob = Image.open(os.path.join(folder, "suwak.png"))
    for vol, by, ky in ((music, 218, 224), (sound, 298, 305)):
        w = int(bar.width * vol)
        if w > 0:
            base.alpha_composite(bar.crop((0, 0, w, bar.height)), (378, by))
        kx = int(380 + 291 * vol)
        base.alpha_composite(knob, (kx - knob.width // 2, ky - knob.height // 2))
    base.save(out)
    return ids


if __name__ == "__main__":
    a = sys.argv[1:] + [None] * 4
    print(render(a[0], a[1] or "menu", float(a[2] or 0.3), float(a[3] or 0.5)))
