#!/usr/bin/env python3
"""The stage dogs' jigsaws and the jigsaw screen's art.

    /usr/bin/python3 res/_src/jigsaw/jigsaws.py

For every stage dog (id 1..20) the dog's costumed picture,
gfx/dogs/dog-NN-costume.png (NN two digits), is set on a sunny card and cut
into real jigsaw pieces: tabs and blanks that interlock, each piece a PNG with
a true alpha edge and a soft bevel. Until the dogs' pictures exist the script
draws a stand-in dog in costume in the landed style (res/_src/art/palette.py);
run it again once they are there.

Writes:
- gfx/puzzles/dog-NN/jig-KK.png, one per piece;
- data/PuzzleLevels/puzzleLevel-<id>.dat (id unpadded): the board origin, each
  piece's picture, solved place, neighbours (always both ways) and the draw list;
- gfx/gui/puzzleGame/back.jpg, szarfa.png, puzzleGame.gui (buttons "back" and
  "menu"), txt/eng/puzzleGame.txt (their captions).

Places fixed by the game: the board square is 500 x 500 from `st`; the finished
picture lies 10 px inside it, at (272, 40)..(752, 520), so every piece of the
finished jigsaw lies wholly on the board square and on the mat; the sash slides in from the right edge at y 0. Each piece's
picture is as tight as the piece, with margin only where a tab sticks out.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "game"))

from common import *  # noqa: E402,F401,F403
from dialogs import icon_play  # noqa: E402
from PIL import Image  # noqa: E402

# piece counts of the stage dogs 1..20 (the quest plan's jigsaw sizes)
COUNTS = [9, 12, 12, 16, 16, 16, 20, 20, 20, 20, 25, 25, 25, 25, 30, 30, 30, 30, 30, 30]
GRIDS = {9: (3, 3), 12: (4, 3), 16: (4, 4), 20: (5, 4), 25: (5, 5), 30: (6, 5)}   # cols, rows
ST = (262, 30)                 # board square origin
PIC = 480                      # the finished picture, PIC x PIC
PIC_AT = (ST[0] + 10, ST[1] + 10)
GUI = "gfx/gui/puzzleGame/"
SASH_W, SASH_H = 236, 172
BTN_W, BTN_H = 196, 56


# ------------------------------------------------------------ the pictures

def stand_in_dog(n):
    """A puppy in a costume, 400 x 400, for dog n while the real one is missing."""
    coats = [TAN_PUP, SPOTTY_PUP, GOLDEN_PUP,
             Coat(fur=hexrgb("#B9835A"), ears=hexrgb("#7A5034"), patch=hexrgb("#7A5034"), collar=LILAC),
             Coat(fur=hexrgb("#F4EDE4"), ears=hexrgb("#3B3B3B"), patch=hexrgb("#3B3B3B"), collar=CORAL,
                  spots=((0.25, 0.6, 22), (-0.2, 0.75, 16)))]
    coat = coats[(n - 1) % len(coats)]
    surf, ctx = canvas(400, 400)
    puppy(ctx, 0, 0, 400, coat=coat, ear_flip=0.15 if n % 2 else 0.0)
    costume = (n - 1) % 4
    if costume == 0:      # party hat with a pom-pom
        ctx.move_to(160, 70)
        ctx.line_to(200, -20 + 30)
        ctx.line_to(240, 70)
        ctx.close_path()
        fill_stroke(ctx, hexrgb(["#7EC8F0", "#FF8A7A", "#B9A4E8", "#8BD36B"][n % 4]), 6)
        for k in range(3):
            star(ctx, 188 + k * 12, 56 - k * 14, 6, fill=SUN, lw=2)
        ctx.arc(200, 10, 13, 0, 2 * math.pi)
        fill_stroke(ctx, SUN, 5)
    elif costume == 1:    # a golden crown
        pts = [(148, 78), (150, 30), (174, 56), (200, 20), (226, 56), (250, 30), (252, 78)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        fill_stroke(ctx, SUN, 6)
        for x in (174, 200, 226):
            ctx.arc(x, 66, 6, 0, 2 * math.pi)
            fill_stroke(ctx, CORAL, 2.5)
    elif costume == 2:    # a knitted scarf
        rounded_rect(ctx, 120, 226, 160, 34, 16)
        fill_stroke(ctx, CORAL, 6)
        rounded_rect(ctx, 224, 240, 34, 100, 14)
        fill_stroke(ctx, CORAL, 6)
        ctx.set_source_rgba(*WHITE)
        ctx.set_line_width(6)
        for x in (150, 190, 230):
            ctx.move_to(x, 230)
            ctx.line_to(x, 256)
        ctx.stroke()
    else:                 # a big bow tie
        for side in (-1, 1):
            ctx.move_to(200, 240)
            ctx.line_to(200 + side * 56, 214)
            ctx.line_to(200 + side * 56, 270)
            ctx.close_path()
            fill_stroke(ctx, hexrgb("#B9A4E8"), 6)
        ctx.arc(200, 242, 14, 0, 2 * math.pi)
        fill_stroke(ctx, SUN, 5)
    return to_pil(surf)


def dog_picture(n):
    """The dog's costumed picture: the drawn one when it exists, else the stand-in."""
    path = res_path("gfx/dogs/dog-%02d-costume.png" % n)
    if os.path.exists(path):
        return Image.open(path).convert("RGBA"), True
    return stand_in_dog(n), False


def card(dog, n):
    """The finished jigsaw picture: the dog on a sunny little scene."""
    rnd = random.Random(100 + n)
    surf, ctx = canvas(PIC, PIC)
    sky_background(ctx, PIC, PIC, hexrgb(["#6FBFEE", "#8ED0F2", "#7EC8F0"][n % 3]), hexrgb("#E4F5FD"))
    sun(ctx, PIC - 70, 70, 36, face=False)
    cloud(ctx, 110, 80, 120)
    cloud(ctx, 300, 130, 90)
    hill(ctx, PIC, PIC, [(0, 330), (120, 300), (260, 330), (380, 300), (PIC, 320)], GRASS)
    for _ in range(9):
        flower(ctx, rnd.uniform(20, PIC - 20), rnd.uniform(360, PIC - 16), rnd.uniform(7, 11),
               petal=[WHITE, PINK, SUN][rnd.randrange(3)])
    for _ in range(6):
        grass_tuft(ctx, rnd.uniform(10, PIC - 10), rnd.uniform(350, PIC - 6), rnd.uniform(10, 18))
    back = to_pil(surf)
    # the dog at the size the dog stage shows it (400 x 360 with its paws 8 px
    # above the bottom), standing on the grass; a larger picture is fitted
    box = (440, 440)
    s = min(1.0, box[0] / dog.width, box[1] / dog.height)
    w, h = max(1, round(dog.width * s)), max(1, round(dog.height * s))
    d = dog if s == 1.0 else dog.resize((w, h), Image.LANCZOS)
    back.alpha_composite(d, ((PIC - w) // 2, PIC - 16 - h))
    return back


# ------------------------------------------------------------- the cutting

# One tab along an edge of length L: (u along, v outward) in units of the
# knob size K, u measured from the edge's middle; cubic segments.
TAB = [((-0.50, 0.00), (-0.25, -0.04), (-0.10, -0.05), (-0.09, 0.03)),
       ((-0.09, 0.03), (-0.07, 0.10), (-0.22, 0.14), (-0.17, 0.25)),
       ((-0.17, 0.25), (-0.13, 0.34), (0.13, 0.34), (0.17, 0.25)),
       ((0.17, 0.25), (0.22, 0.14), (0.07, 0.10), (0.09, 0.03)),
       ((0.09, 0.03), (0.10, -0.05), (0.25, -0.04), (0.50, 0.00))]


def edge_segments(p, q, k, sign, jitter):
    """Cubic segments from p to q; sign 0 is straight, +1/-1 bulges right/left of p->q."""
    (px, py), (qx, qy) = p, q
    length = math.hypot(qx - px, qy - py)
    dx, dy = (qx - px) / length, (qy - py) / length
    nx, ny = dy, -dx                  # left of the direction in screen space (y down)
    if sign == 0:
        return [(p, p, q, q)]
    shift, size = jitter
    mid = length / 2 + shift * k

    def pt(u, v):
        if abs(u) >= 0.499:           # the corners stay exact
            along = 0 if u < 0 else length
            return (px + dx * along, py + dy * along)
        along = mid + u * k * size
        out = v * k * size * sign
        return (px + dx * along + nx * out, py + dy * along + ny * out)

    # the flat parts reach the corners, the knob scales about the middle
    segs = []
    for a, b, c, d in TAB:
        segs.append((pt(*a), pt(*b), pt(*c), pt(*d)))
    # the first and last segments run to the corners along the edge
    (a0, b0, c0, d0) = segs[0]
    segs[0] = (p, (px + dx * (mid - 0.25 * k), py + dy * (mid - 0.25 * k)), c0, d0)
    (a4, b4, c4, d4) = segs[-1]
    segs[-1] = (a4, b4, (px + dx * (mid + 0.25 * k), py + dy * (mid + 0.25 * k)), q)
    return segs


def reverse(segs):
    return [(d, c, b, a) for a, b, c, d in reversed(segs)]


def cut(n, count):
    cols, rows = GRIDS[count]
    cw, ch = PIC / cols, PIC / rows
    k = min(cw, ch)
    rnd = random.Random(7000 + n)

    def jit():
        return (rnd.uniform(-0.08, 0.08), rnd.uniform(0.92, 1.08))

    # horizontal edges between rows r-1 and r (top of row r), vertical between columns
    h_edges, v_edges = {}, {}
    for r in range(rows + 1):
        for c in range(cols):
            p, q = (c * cw, r * ch), ((c + 1) * cw, r * ch)
            inner = 0 < r < rows
            h_edges[r, c] = edge_segments(p, q, k, rnd.choice((-1, 1)) if inner else 0, jit())
    for r in range(rows):
        for c in range(cols + 1):
            p, q = (c * cw, r * ch), (c * cw, (r + 1) * ch)
            inner = 0 < c < cols
            v_edges[r, c] = edge_segments(p, q, k, rnd.choice((-1, 1)) if inner else 0, jit())
    pieces = []
    for r in range(rows):
        for c in range(cols):
            outline = (h_edges[r, c] + v_edges[r, c + 1] + reverse(h_edges[r + 1, c])
                       + reverse(v_edges[r, c]))
            pieces.append((r, c, outline))
    return cols, rows, cw, ch, k, pieces


def draw_outline(ctx, outline):
    ctx.move_to(*outline[0][0])
    for _, b, c, d in outline:
        ctx.curve_to(b[0], b[1], c[0], c[1], d[0], d[1])
    ctx.close_path()


def piece_picture(picture_surface, outline, x0, y0, w, h):
    """The piece's pixels inside its outline, with a light and a dark bevel edge."""
    surf, ctx = canvas(w, h)
    ctx.translate(-x0, -y0)
    draw_outline(ctx, outline)
    ctx.save()
    ctx.clip_preserve()
    ctx.set_source_surface(picture_surface, 0, 0)
    ctx.paint()
    # bevel: light from the top left, shade to the bottom right, inside the edge
    for (ox, oy, col, lw) in ((1.5, 1.5, (1, 1, 1, 0.55), 3.0), (-1.5, -1.5, with_alpha(OUTLINE_DARK, 0.35), 3.0)):
        ctx.save()
        ctx.translate(ox, oy)
        draw_outline(ctx, outline)
        ctx.restore()
        ctx.new_path()
        ctx.save()
        ctx.translate(-ox, -oy)
        draw_outline(ctx, outline)
        ctx.restore()
        ctx.set_source_rgba(*col)
        ctx.set_line_width(lw)
        ctx.stroke()
    ctx.restore()
    draw_outline(ctx, outline)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.55))
    ctx.set_line_width(1.2)
    ctx.stroke()
    return to_pil(surf)


def zcm_group(name, entries, groups, depth):
    tab = "\t" * depth
    out = tab + name + " {\n"
    if not entries:
        out += "\n"
    for key, value in entries:
        out += tab + "\t" + key + " = " + value + "\n"
    for g in groups:
        out += g
    return out + tab + "}\n\n"


def make_jigsaw(n, count):
    dog, real = dog_picture(n)
    picture = card(dog, n)
    pic_surface = cairo.ImageSurface.create_for_data(
        bytearray(picture.tobytes("raw", "BGRa")), cairo.FORMAT_ARGB32, PIC, PIC)
    cols, rows, cw, ch, k, pieces = cut(n, count)
    scratch = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1))
    folder = "gfx/puzzles/dog-%02d/" % n
    os.makedirs(res_path(folder), exist_ok=True)
    for old in os.listdir(res_path(folder)):
        os.remove(os.path.join(res_path(folder), old))
    piece_groups = []
    draw_list = []
    for idx, (r, c, outline) in enumerate(pieces):
        pid = idx + 1
        # the picture is as tight as the piece: flat and blank sides add no margin
        scratch.new_path()
        draw_outline(scratch, outline)
        ex1, ey1, ex2, ey2 = scratch.fill_extents()
        x0, y0 = max(0, int(math.floor(ex1)) - 2), max(0, int(math.floor(ey1)) - 2)
        w = min(PIC, int(math.ceil(ex2)) + 2) - x0
        h = min(PIC, int(math.ceil(ey2)) + 2) - y0
        img = piece_picture(pic_surface, outline, x0, y0, w, h)
        rel = folder + "jig-%02d.png" % pid
        img.save(res_path(rel), optimize=True)
        neighbours = []
        for dr, dc in ((-1, 0), (0, -1), (0, 1), (1, 0)):
            rr, cc = r + dr, c + dc
            if 0 <= rr < rows and 0 <= cc < cols:
                neighbours.append(str(rr * cols + cc + 1))
        sx, sy = PIC_AT[0] + x0, PIC_AT[1] + y0
        piece_groups.append(zcm_group("p%d" % pid, [
            ("id", str(pid)), ("img", '"%s"' % rel), ("ddim", "%d, %d" % (sx, sy)),
            ("sasiedzi", '"%s"' % " ".join(neighbours)), ("dim", "%d, %d" % (sx, sy)), ("active", "0")],
            [], 1))
        draw_list.append(zcm_group("pog%d" % pid, [("typ", '"PUZZLE"'), ("id", str(pid)), ("a", "0")], [], 2))
    pag = zcm_group("puzzlesAndGroups", [("i", str(len(pieces)))], draw_list, 1)
    text = zcm_group("puzzles", [("st", "%d, %d" % ST), ("i", str(len(pieces)))], piece_groups + [pag], 0)
    with open(res_path("data/PuzzleLevels/puzzleLevel-%d.dat" % n), "w", newline="\n") as f:
        f.write(text)
    return real


# ------------------------------------------------------------ screen art

def make_back():
    """A cosy playroom table: warm wood, a felt mat where the jigsaw goes."""
    W, H = 1024, 768
    rnd = random.Random(5)
    surf, ctx = canvas(W, H)
    ctx.set_source(vgrad(0, H, [(0, hexrgb("#C98A4B")), (1, hexrgb("#A8703E"))]))
    ctx.paint()
    # planks
    for y in range(0, H, 96):
        ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.25))
        ctx.set_line_width(3)
        ctx.move_to(0, y)
        ctx.line_to(W, y)
        ctx.stroke()
        for _ in range(5):
            x = rnd.uniform(0, W)
            ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.12))
            ctx.set_line_width(2)
            ctx.move_to(x, y + 20)
            ctx.curve_to(x + 60, y + 30, x + 120, y + 14, x + 200, y + 26)
            ctx.stroke()
    # scattered paw prints and bones on the table edges
    for _ in range(16):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(20, H - 20)
        if 250 < x < 770 and 20 < y < 540:
            continue
        paw_print(ctx, x, y, rnd.uniform(18, 26), fill=with_alpha(FUR_LIGHT, 0.45),
                  outline=with_alpha(OUTLINE, 0.3), lw=2, angle=rnd.uniform(-0.6, 0.6))
    # the felt mat under the finished picture, 516 x 516 from ST - 8; the
    # game snaps neighbours on it by their distance alone
    mx, my, mw, mh = PIC_AT[0] - 18, PIC_AT[1] - 18, PIC + 36, PIC + 36
    shadow_rr(ctx, mx, my, mw, mh, 26, 6, 10, 0.35)
    rounded_rect(ctx, mx, my, mw, mh, 26)
    ctx.set_source(vgrad(my, my + mh, [(0, hexrgb("#9ED98A")), (1, hexrgb("#6FBF5A"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke()
    stitch_rr(ctx, mx + 10, my + 10, mw - 20, mh - 20, 18, col=with_alpha(WHITE, 0.6))
    # a faint dashed frame where the picture comes together
    ctx.set_source_rgba(*with_alpha(WHITE, 0.35))
    ctx.set_line_width(3)
    ctx.set_dash([14, 10])
    rounded_rect(ctx, PIC_AT[0], PIC_AT[1], PIC, PIC, 8)
    ctx.stroke()
    ctx.set_dash([])
    for cx, cy in ((PIC_AT[0] + PIC / 2, PIC_AT[1] + PIC / 2),):
        paw_print(ctx, cx, cy, 90, fill=with_alpha(WHITE, 0.16), outline=with_alpha(WHITE, 0.0), lw=1)
    save_jpg(surf, GUI + "back.jpg")


def make_sash():
    """The ribbon at the top right that carries the two buttons."""
    surf, ctx = canvas(SASH_W, SASH_H)
    ctx.move_to(16, 0)
    ctx.line_to(SASH_W, 0)
    ctx.line_to(SASH_W, SASH_H - 6)
    ctx.curve_to(SASH_W - 60, SASH_H - 26, 80, SASH_H - 4, 16, SASH_H - 24)
    ctx.curve_to(4, SASH_H - 60, 8, 40, 16, 0)
    ctx.close_path()
    ctx.set_source(vgrad(0, SASH_H, [(0, CHOC_LIGHT), (1, CHOC)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*OUTLINE_DARK)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.set_source_rgba(*with_alpha(SUN, 0.7))
    ctx.set_line_width(2.5)
    ctx.set_dash([8, 7])
    ctx.move_to(28, 8)
    ctx.curve_to(20, 50, 18, 100, 28, SASH_H - 36)
    ctx.stroke()
    ctx.set_dash([])
    for x, y in ((SASH_W - 22, SASH_H - 28), (40, SASH_H - 40)):
        paw_print(ctx, x, y, 14, fill=with_alpha(SUN, 0.6), outline=with_alpha(OUTLINE_DARK, 0.5), lw=1.5)
    save_png(surf, GUI + "szarfa.png")


def make_buttons_and_layout():
    pill_button(BTN_W, BTN_H, PILL_GREEN, icon_play, 30).save(res_path(GUI + "btn_back.png"))
    pill_button(BTN_W, BTN_H, PILL_YELLOW, icon_menu, 30).save(res_path(GUI + "btn_menu.png"))
    t = "../../../txt/puzzleGame.txt"
    x = 1024 - SASH_W // 2 + 6
    write_text(GUI + "puzzleGame.gui", "\n".join([
        font_block("button", 24),
        labelled("back", "btn_back.png", x, 46, "[%s|1]" % t, "button", add="16 -3"),
        labelled("menu", "btn_menu.png", x, 112, "[%s|2]" % t, "button", add="16 -3"),
    ]))
    write_text("txt/eng/puzzleGame.txt", "More levels\nMenu\n")


def main():
    real = []
    for n, count in enumerate(COUNTS, start=1):
        if make_jigsaw(n, count):
            real.append(n)
    make_back()
    make_sash()
    make_buttons_and_layout()
    print("jigsaws from the dogs' own pictures:", real or "none yet (stand-ins)")


if __name__ == "__main__":
    main()
