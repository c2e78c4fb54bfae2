"""Previews of the dog stage, the gallery and the dog detail, composed from the
resource files the way the game draws them (not game resources):

    /usr/bin/python3 res/_src/story/look.py

Writes into previews/: stage_begin.jpg (the empty room and the boy's shadow),
stage_talk.jpg (dog 1 plain, its owner talking), stage_dog.jpg (dog 2 in
costume at its own place, its own blue speech window), stage_all.jpg (every
dog with its owner, small), gallery.jpg (the pin board, some dogs found, one
being revealed, one highlighted), showdog.jpg (the dog detail over the
gallery)."""
import importlib.util
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.join(HERE, "..", "game")
sys.path.insert(1, GAME)
sys.path.insert(1, os.path.join(HERE, "..", "board"))
sys.path.insert(1, os.path.join(HERE, "..", "art"))

_spec = importlib.util.spec_from_file_location("game_preview", os.path.join(GAME, "preview.py"))
gp = importlib.util.module_from_spec(_spec)
# game/preview.py imports the board's preview.py by the name "preview"
sys.path.insert(0, os.path.join(HERE, "..", "board"))
_spec.loader.exec_module(gp)
sys.path.pop(0)

from storyart import RES, preview_path  # noqa: E402
from gallery_layout import PLACES  # noqa: E402


def img(rel):
    return Image.open(os.path.join(RES, rel)).convert("RGBA")


def zcm_dogs():
    """(id, owner, texts) of data/dogs.dat, read the simple way."""
    dogs, cur = [], None
    for line in open(os.path.join(RES, "data/dogs.dat"), encoding="latin-1"):
        t = line.strip()
        if t.startswith("dog") and t.endswith("{") and t != "dogs {":
            cur = {"texts": []}
            dogs.append(cur)
        elif cur is not None and "=" in t:
            k, v = [s.strip() for s in t.split("=", 1)]
            if k.startswith("txt") and k != "txts":
                cur["texts"].append(v.strip('"'))
            else:
                cur[k] = v.strip('"')
    return dogs


def parse_def(d):
    box = dict(LEVEL=0, TEXT=0, WIDTH=400, HEIGHT=200, X=312, Y=284, who=1)
    for part in d.split("|"):
        if ":" not in part:
            continue
        k, v = [s.strip() for s in part.split(":", 1)]
        k = k.upper()
        v = int(v)
        if k == "WHO":
            if v == 2:
                box["who"] = 2
            else:
                box["Y"] -= 20
        else:
            box[k] = v
    return box


def window(screen, theme, x, y, w, h, a=1.0, tint=None):
    folder = os.path.join(RES, "gfx/gui/window", theme)
    p = {n: Image.open(os.path.join(folder, n + ".png")).convert("RGBA")
         for n in ("leftUp", "up", "rightUp", "left", "middle", "right", "leftDown", "down", "rightDown")}
    t = 36
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for yy in range(t, h - t, t):
        for xx in range(t, w - t, t):
            layer.paste(p["middle"], (xx, yy))
    for xx in range(t, w - t, t):
        layer.paste(p["up"], (xx, 0))
        layer.paste(p["down"], (xx, h - t))
    for yy in range(t, h - t, t):
        layer.paste(p["left"], (0, yy))
        layer.paste(p["right"], (w - t, yy))
    layer.paste(p["leftUp"], (0, 0))
    layer.paste(p["rightUp"], (w - t, 0))
    layer.paste(p["leftDown"], (0, h - t))
    layer.paste(p["rightDown"], (w - t, h - t))
    if tint is not None:
        layer = gp.tinted(layer, tint)
    gp.put(screen, layer, x, y, "tl", a)


def speech(screen, definition, a=1.0):
    b = parse_def(definition)
    x, y, w, h = b["X"], b["Y"], b["WIDTH"], b["HEIGHT"]
    window(screen, "temat1", x + 5, y + 5, w, h, 0.4 * a, tint=(0, 0, 0))
    window(screen, "temat2" if b["who"] == 2 else "temat1", x, y, w, h, a)
    gp.spec_text(screen, gp.txt_line("dogs.txt", b["TEXT"]), x + 20, y + 20, w - 40, "CENTER", 20,
                 (0, 0, 0), a)


def stage(dog_id, costume=0.0, owner=True, room="empty", texts=(), shadow=None, gui=1.0):
    screen = img("gfx/gui/ubieranie/back.jpg")
    if dog_id == 2 or dog_id == 8:
        dx, dy = 180, 580
    else:
        dx, dy = 234, 545
    dogs = zcm_dogs()
    d = dogs[dog_id - 1]
    if room:
        gp.put(screen, img("gfx/gui/ubieranie/empty.jpg"), 433, 0)
    if shadow is not None:
        gp.put(screen, img("gfx/gui/ubieranie/%s.jpg" % ("boy", "girl")[int(d["owner"])]), 433, 0, "tl", shadow)
    if costume < 1:
        p = img(d["url0"])
        gp.put(screen, p, dx, dy, (p.width // 2, p.height), 1 - costume)
    if costume > 0:
        p = img(d["url1"])
        gp.put(screen, p, dx, dy, (p.width // 2, p.height), costume)
    if owner:
        o = img(d["ownerImg"])
        gp.put(screen, o, 1024, 400, (o.width, o.height))
    for t in texts:
        speech(screen, d["texts"][t])
    panel = img("gfx/gui/ubieranie/panel-right.png")
    gp.put(screen, panel, 1024, 700, "tr", gui)
    for b in gp.widgets("gfx/gui/ubieranie/ubieranie.gui"):
        gp.draw_button(screen, b, gui)
    hint = gp.txt_line("ubieranie.txt", 7)
    w = gp.width(hint, 16)
    x, y = 512 - w // 2, 745
    gp.rect(screen, x - 10, y - 5, w + 20, gp.height(hint, 16) + 10, (0, 0, 0), 0.5)
    gp.text(screen, hint, x + 1, y + 1, 16, (0, 0, 0), 0.4)
    gp.text(screen, hint, x, y, 16, (255, 255, 255))
    return screen


def gallery(found, reveal=None, hover=None):
    screen = img("gfx/gui/galeria/back.jpg")
    dogs = zcm_dogs()
    ramka = img("gfx/gui/galeria/ramka.png")
    for k, d in enumerate(dogs):
        x, y, rot = [int(v) for v in d["imgXY"].split(",")]
        kid = k + 1
        if kid in found and kid != reveal:
            gp.put(screen, img(d["smallImg"]), x, y, (64, 18), rot=rot)
            if kid == hover:
                gp.put(screen, ramka, x, y, (68, 20), rot=rot)
        else:
            gp.put(screen, img(d["emptyImg"]), x, y, (64, 18), rot=rot)
            if kid == reveal:
                gp.put(screen, img(d["smallImg"]), x, y, (64, 18), 0.6, rot=rot)
                gp.put(screen, ramka, x, y, (68, 20), 0.6, rot=rot)
    pins = [img("gfx/gui/galeria/szpilka0.png"), img("gfx/gui/galeria/szpilka1.png")]
    import random
    rnd = random.Random(5)
    for d in dogs:
        x, y, rot = [int(v) for v in d["imgXY"].split(",")]
        if x >= 512:
            gp.put(screen, pins[1], x, y, (0, 32), rot=rnd.randint(-20, 20))
        else:
            gp.put(screen, pins[0], x, y, (34, 28), rot=rnd.randint(-20, 20))
    sash = img("gfx/gui/galeria/szarfa.png")
    gp.put(screen, sash, 1024 - sash.width, 0)
    for b in gp.widgets("gfx/gui/galeria/galeria.gui"):
        gp.draw_button(screen, b)
    return screen


def save(screen, name):
    screen.convert("RGB").save(preview_path(name.replace(".png", ".jpg")), quality=88)


def main():
    save(stage(1, owner=False, shadow=1.0, gui=0.6), "stage_begin.png")
    save(stage(1, texts=(0,)), "stage_talk.png")
    save(stage(2, costume=1.0, texts=(1,)), "stage_dog.png")
    if os.path.exists(os.path.join(RES, "gfx/gui/galeria/back.jpg")):
        save(gallery(found=set(range(1, 9)) | {12}, reveal=9, hover=4), "gallery.png")
        # the dog detail over the gallery
        g = gallery(found=set(range(1, 10)))
        gp.rect(g, 0, 0, 1024, 768, (0, 0, 0), 0.45)
        gp.put(g, img("gfx/gui/showDog/panel.png"), 512, 384, "c")
        name = gp.txt_line("dogNames.txt", 6)
        gp.text(g, name, 512 - gp.width(name, 30) // 2, 90, 30, (247, 222, 113))
        gp.put(g, img("gfx/dogs/dog-06-costume.png"), 512, 324, "c")
        for b in gp.widgets("gfx/gui/showDog/showDog.gui"):
            gp.draw_button(g, b)
        save(g, "showdog.png")
    sheet = Image.new("RGB", (5 * 410, 4 * 308))
    for k in range(20):
        s = stage(k + 1, costume=1.0 if k % 2 else 0.0, texts=(0,)).convert("RGB").resize((410, 308), Image.LANCZOS)
        sheet.paste(s, ((k % 5) * 410, (k // 5) * 308))
    sheet.save(preview_path("stage_all.jpg"), quality=66)


if __name__ == "__main__":
    main()
