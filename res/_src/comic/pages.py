"""The page pictures of the three stories.

Each story is one or two comic sheets; each sheet is built panel by panel, one
page per panel (see page_files for which pages are keyed on green).
"""
import math
import random

from PIL import Image, ImageChops, ImageFilter

from comic import *  # noqa: F401,F403

# ------------------------------------------------------------------ story 1: the beginning


def s1_town(ctx, w, h):
    """Brindlemoor gets ready for the parade."""
    sky(ctx, w, h)
    sun(ctx, w - 80, 70, 40)
    cloud(ctx, 560, 70, 150, lw=3.5)
    hill(ctx, w, h, [(150, 236), (420, 220), (700, 240), (900, 226)], hexrgb("#BFE6A8"), lw=4)
    for x, ww, hh, wall, roof, ch in ((20, 110, 92, HOUSE_WALL, CORAL, True),
                                      (178, 96, 78, hexrgb("#D8F0FC"), LILAC, False),
                                      (640, 104, 86, hexrgb("#FFE2E8"), SKY, True),
                                      (800, 118, 96, HOUSE_WALL, GRASS_DARK, False)):
        house(ctx, x, 262, ww, hh, wall=wall, roof=roof, chimney=ch)
    tree(ctx, 600, 262, 0.8)
    tree(ctx, 950, 262, 0.9)
    ground(ctx, w, h, 262)
    bunting(ctx, -10, 26, w + 10, 30, 52, 22, size=26)
    rnd = random.Random(3)
    for _ in range(10):
        x, y = rnd.uniform(30, w - 30), rnd.uniform(290, h - 10)
        if 180 < x < 760:
            continue
        flower(ctx, x, y, rnd.uniform(7, 10), petal=rnd.choice((WHITE, PINK, hexrgb("#FFE99A"))))
    ball(ctx, 470, 322, 16, lw=3.5)
    pup(ctx, 330, 340, 170, PIP, eyes="open")
    dog(ctx, 1, False, 630, 344, 140)
    dog(ctx, 2, False, 790, 346, 118)


def s1_trunk(ctx, w, h):
    """The dress-up trunk, full of costumes."""
    sky(ctx, w, h, top=hexrgb("#8ED0F2"), bottom=hexrgb("#E2F4FC"))
    cloud(ctx, 400, 40, 120, lw=3.5)
    hill(ctx, w, h, [(120, 186), (300, 176), (470, 190)], GRASS, lw=5)
    rnd = random.Random(8)
    for _ in range(7):
        flower(ctx, rnd.uniform(20, w - 20), rnd.uniform(250, h - 10), rnd.uniform(7, 9),
               petal=rnd.choice((WHITE, PINK)))
    trunk(ctx, 340, 296, 210)
    dog(ctx, 2, True, 120, 306, 130)


def s1_wind(ctx, w, h):
    """Whoosh! The wind blows the costumes away."""
    sky(ctx, w, h, top=hexrgb("#5DA9DA"), bottom=hexrgb("#CDEBFA"))
    hill(ctx, w, h, [(120, 236), (300, 226), (470, 240)], GRASS, lw=5)
    trunk(ctx, 410, 296, 120, spill=False)
    for y, x, l, c in ((92, 150, 190, 0.8), (60, 200, 200, -0.7), (122, 110, 170, 0.6), (200, 300, 120, 0.6)):
        gust(ctx, x, y, l, c)
    loose(ctx, "helmet", 300, 36, 62, 0.8)
    loose_costume(ctx, "crown", 452, 118, 130, -0.6)
    loose_costume(ctx, "cape", 360, 120, 120, 0.9)
    loose(ctx, "pirate", 210, 30, 58, 0.3)
    loose(ctx, "chef", 430, 36, 52, -0.4)
    wind_cloud(ctx, 70, 48, 124, "blow")
    pup(ctx, 110, 306, 104, PIP, mood="oh", ear_flip=0.5)
    pup(ctx, 228, 308, 92, GOLDEN, mood="oh", ear_flip=0.4)


def s1_scattered(ctx, w, h):
    """The costumes are all over town; the puppies are sad."""
    sky(ctx, w, h, top=hexrgb("#7FBFE6"), bottom=hexrgb("#E0F2FB"))
    cloud(ctx, 110, 60, 130, lw=3.5)
    cloud(ctx, 470, 40, 110, lw=3.5)
    hill(ctx, w, h, [(100, 330), (300, 300), (500, 320)], hexrgb("#BFE6A8"), lw=4)
    # the town below, with costumes stuck everywhere
    house(ctx, 40, 360, 120, 100, roof=CORAL, chimney=True)
    loose(ctx, "chef", 130, 206, 56, 0.15)                    # on the chimney
    house(ctx, 214, 372, 104, 84, wall=hexrgb("#D8F0FC"), roof=LILAC)
    loose_costume(ctx, "crown", 266, 226, 140, -0.2)          # on the roof top
    tree(ctx, 420, 378, 1.5)
    ctx.save()                                                 # a cape caught in the tree
    ctx.translate(446, 226)
    ctx.rotate(0.25)
    cape(ctx, -200 * 0.3, -236 * 0.3, 120)
    cape_clasp(ctx, -200 * 0.3, -236 * 0.3, 120)
    ctx.restore()
    house(ctx, 470, 380, 96, 82, wall=hexrgb("#FFE2E8"), roof=SKY)
    # a flagpole with the tutu
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(6)
    ctx.move_to(548, 380)
    ctx.line_to(548, 150)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(548, 146, 8, 0, 2 * math.pi)
    fill_stroke(ctx, GOLD, 3)
    loose_costume(ctx, "tutu", 512, 176, 130, 0.3)
    ground(ctx, w, h, 400)
    rnd = random.Random(5)
    for _ in range(12):
        flower(ctx, rnd.uniform(20, w - 20), rnd.uniform(430, h - 10), rnd.uniform(7, 10),
               petal=rnd.choice((WHITE, PINK, hexrgb("#FFE99A"))))
    pup(ctx, 130, 676, 180, PIP, mood="sad")
    pup(ctx, 300, 680, 150, GOLDEN, mood="sad", eyes="open")
    pup(ctx, 460, 682, 140, SPOTTY, mood="sad")
    tears(ctx, 130, 676, 180)
    tears(ctx, 460, 682, 140)


def s1_help(ctx, w, h):
    """Pip asks the child for help."""
    ctx.set_source(rgrad(w / 2, h * 0.62, 20, w * 0.9, [(0, hexrgb("#FFF3C4")), (1, hexrgb("#FFC9A8"))]))
    ctx.paint()
    # rays behind Pip
    ctx.save()
    ctx.translate(w / 2, h * 0.7)
    for i in range(16):
        ctx.rotate(2 * math.pi / 16)
        ctx.move_to(0, 0)
        ctx.line_to(-40, -h)
        ctx.line_to(40, -h)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.fill()
    ctx.restore()
    for (x, y, s, a) in ((60, 120, 44, -0.3), (330, 90, 36, 0.3), (320, 220, 30, 0.2), (50, 300, 30, -0.2)):
        heart(ctx, x, y, s, fill=CORAL, lw=3.5, angle=a)
    pup(ctx, w / 2, 676, 300, PIP, eyes="open")


# ------------------------------------------------------------------ story 3: the middle


def s3_hooray(ctx, w, h):
    """Two puppies dance in the costumes the child won back."""
    sky(ctx, w, h, top=hexrgb("#FFD9A8"), bottom=hexrgb("#FFF4DC"))
    rnd = random.Random(21)
    ctx.save()
    ctx.translate(w / 2, 620)
    for i in range(18):
        ctx.rotate(2 * math.pi / 18)
        ctx.move_to(0, 0)
        ctx.line_to(-50, -900)
        ctx.line_to(50, -900)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.3)
        ctx.fill()
    ctx.restore()
    for x, y, r, c in ((50, 80, 30, CORAL), (420, 60, 34, SKY), (440, 250, 26, LILAC), (60, 280, 24, SUN)):
        balloon(ctx, x, y, r, c)
    confetti(ctx, rnd, 10, 10, w - 10, 420, 60)
    hill(ctx, w, h, [(140, 560), (340, 548)], GRASS, lw=5)
    for _ in range(8):
        flower(ctx, rnd.uniform(20, w - 20), rnd.uniform(580, h - 10), rnd.uniform(7, 10),
               petal=rnd.choice((WHITE, PINK)))
    dog(ctx, 1, True, 136, 664, 190, -0.1)
    dog(ctx, 2, True, 352, 666, 190, 0.1)
    for x, y in ((36, 470), (454, 470), (244, 440)):
        star(ctx, x, y, 18, fill=SUN, lw=3)


def s3_map(ctx, w, h):
    """Pip's map of the town, with a mark wherever a costume is."""
    ctx.set_source_rgba(*hexrgb("#FCE8C4"))
    ctx.paint()
    # wallpaper stripes of the clubhouse
    for x in range(0, int(w), 40):
        ctx.rectangle(x, 0, 20, h)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    ctx.rectangle(0, h - 40, w, 40)
    fill_stroke(ctx, WOOD, 4)
    # the map on an easel
    mx, my, mw, mh = 196, 110, 270, 200
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(8)
    for a, b in (((mx + 40, my + mh), (mx + 20, h - 30)), ((mx + mw - 40, my + mh), (mx + mw - 20, h - 30))):
        ctx.move_to(*a)
        ctx.line_to(*b)
    ctx.stroke()
    rounded_rect(ctx, mx, my, mw, mh, 10)
    fill_stroke(ctx, hexrgb("#FFF8E8"), 6)
    ctx.save()
    rounded_rect(ctx, mx + 10, my + 10, mw - 20, mh - 20, 6)
    ctx.clip()
    ctx.set_source_rgba(*hexrgb("#D4F0C0"))
    ctx.paint()
    ctx.move_to(mx, my + 150)
    ctx.curve_to(mx + 80, my + 100, mx + 160, my + 190, mx + mw, my + 120)
    ctx.set_source_rgba(*SKY)
    ctx.set_line_width(18)
    ctx.stroke()
    ctx.set_dash([10, 8])
    ctx.set_source_rgba(*CORAL_DEEP)
    ctx.set_line_width(4)
    ctx.move_to(mx + 30, my + 40)
    ctx.curve_to(mx + 120, my + 20, mx + 90, my + 110, mx + 200, my + 80)
    ctx.curve_to(mx + 240, my + 70, mx + 230, my + 150, mx + 150, my + 160)
    ctx.stroke()
    ctx.set_dash([])
    ctx.restore()
    house(ctx, mx + 30, my + 80, 44, 36, roof=CORAL)
    tree(ctx, mx + 210, my + 122, 0.45)
    for (x, y) in ((mx + 200, my + 80), (mx + 150, my + 160), (mx + 122, my + 52)):
        ctx.set_source_rgba(*CORAL_DEEP)
        ctx.set_line_width(7)
        ctx.move_to(x - 11, y - 11)
        ctx.line_to(x + 11, y + 11)
        ctx.move_to(x + 11, y - 11)
        ctx.line_to(x - 11, y + 11)
        ctx.stroke()
    loose(ctx, "cowboy", mx + 232, my + 40, 34, 0.2)
    loose_costume(ctx, "wizard", mx + 70, my + 150, 60, -0.2)
    loose(ctx, "helmet", mx + 150, my + 134, 30, 0.2)
    pup(ctx, 100, h - 18, 160, PIP, eyes="open")
    # a pointing stick from Pip to the map
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(9)
    ctx.move_to(150, h - 110)
    ctx.line_to(mx + 96, my + 70)
    ctx.stroke()
    ctx.set_source_rgba(*SUN)
    ctx.set_line_width(4)
    ctx.move_to(150, h - 110)
    ctx.line_to(mx + 96, my + 70)
    ctx.stroke()


def s3_sorry(ctx, w, h):
    """Mister Wind says sorry and helps to look."""
    sky(ctx, w, h, top=hexrgb("#7EC8F0"), bottom=hexrgb("#E6F6FD"))
    hill(ctx, w, h, [(100, 260), (300, 248), (470, 262)], GRASS, lw=5)
    tree(ctx, 440, 290, 0.9)
    # the wind carries a hat back, gently
    gust(ctx, 250, 180, 110, 0.6, lw=4)
    loose(ctx, "chef", 316, 204, 60, -0.3)
    wind_cloud(ctx, 392, 74, 160, "sorry", flip=True)
    heart(ctx, 300, 40, 26, fill=PINK, lw=3)
    pup(ctx, 110, 318, 156, PIP, eyes="happy")


# ------------------------------------------------------------------ story 2: the ending


# Stage dogs on the stage of the last story: (x, dog id)
LINEUP = ((70, 3), (175, 4), (280, 5), (392, 1), (608, 2), (720, 6), (825, 7), (930, 20))


def s2_lineup(ctx, w, h):
    """Every puppy has its costume again."""
    sky(ctx, w, h, top=hexrgb("#8ED0F2"), bottom=hexrgb("#E6F6FD"))
    sun(ctx, 70, 64, 36)
    rnd = random.Random(31)
    ctx.save()
    # a little stage with a curtain edge
    rounded_rect(ctx, 40, 300, w - 80, 70, 10)
    fill_stroke(ctx, vgrad(300, 370, [(0, WOOD), (1, WOOD_DARK)]), 5)
    ctx.restore()
    bunting(ctx, -10, 30, w + 10, 26, 46, 24, size=24)
    confetti(ctx, rnd, 20, 40, w - 20, 180, 50)
    for x, k in LINEUP:
        dog(ctx, k, True, x, 336, 112)
    pup(ctx, 500, 338, 110, PIP, eyes="happy")


def s2_medal(ctx, w, h):
    """Pip gives the child a medal; Mister Wind smiles."""
    ctx.set_source(rgrad(w / 2, h / 2, 20, w * 0.6, [(0, hexrgb("#FFF6CF")), (1, hexrgb("#FFD7B0"))]))
    ctx.paint()
    rnd = random.Random(41)
    confetti(ctx, rnd, 10, 10, w - 10, h - 10, 40)
    for (x, y, r) in ((420, 80, 14), (580, 70, 10), (560, 240, 12), (380, 250, 9)):
        sparkle(ctx, x, y, r)
    rosette(ctx, 500, 150, 66)
    pup(ctx, 250, h - 10, 160, PIP, eyes="happy")
    wind_cloud(ctx, 820, 120, 200, "sorry", flip=True)
    for (x, y, s) in ((700, 230, 34), (940, 240, 28), (660, 60, 26)):
        heart(ctx, x, y, s, fill=PINK, lw=3)


def parade_float(ctx, x, base, w, cast):
    h = 70
    rounded_rect(ctx, x, base - h, w, h, 14)
    fill_stroke(ctx, vgrad(base - h, base, [(0, hexrgb("#B9A4E8")), (1, hexrgb("#8C72D0"))]), 6)
    # scalloped trim
    for i in range(int(w / 34)):
        ctx.new_sub_path()
        ctx.arc(x + 17 + i * 34, base - h, 15, 0, math.pi)
        fill_stroke(ctx, (SUN, PINK, SKY)[i % 3], 3.5)
    for i in range(6):
        star(ctx, x + 40 + i * (w - 80) / 5.0, base - h / 2 + 6, 12, fill=SUN, lw=3)
    for wx in (x + 50, x + w - 50):
        ctx.new_sub_path()
        ctx.arc(wx, base + 6, 26, 0, 2 * math.pi)
        fill_stroke(ctx, WOOD, 5)
        ctx.new_sub_path()
        ctx.arc(wx, base + 6, 9, 0, 2 * math.pi)
        fill_stroke(ctx, GOLD, 3)
    n = len(cast)
    for i, (k, height) in enumerate(cast):
        dog(ctx, k, True, x + w * (i + 0.5) / n, base - h + 12, height)


# The parade floats' riders: (dog id, height)
FLOAT_1 = ((1, 108), (20, 118), (2, 108))
FLOAT_2 = ((5, 100), (4, 100))


def s2_parade(ctx, w, h):
    """The Big Puppy Parade, at sunset, with fireworks. The right third is
    covered later by the goodbye panel, so the parade rolls on the left."""
    sky(ctx, w, h, top=hexrgb("#7C6FC9"), bottom=hexrgb("#FFC69A"))
    for (x, y, r, c) in ((110, 80, 58, SUN), (350, 56, 44, PINK), (560, 110, 62, SKY), (820, 80, 50, GRASS)):
        firework(ctx, x, y, r, c)
    for (x, y) in ((40, 170), (250, 150), (700, 40), (960, 40), (460, 30)):
        sparkle(ctx, x, y, 8)
    # the town behind, roofs against the sunset
    for x, ww, hh, roof in ((0, 130, 110, CORAL), (160, 110, 90, LILAC), (300, 120, 120, SKY),
                            (470, 110, 96, CORAL), (620, 100, 86, GRASS_DARK), (770, 130, 116, LILAC)):
        house(ctx, x, 400, ww, hh, roof=roof, chimney=ww > 115)
    bunting(ctx, -10, 236, 480, 250, 30, 11, size=22)
    bunting(ctx, 500, 250, w + 10, 236, 30, 11, size=22)
    ground(ctx, w, h, 400, col=hexrgb("#9ED97E"))
    # the road
    ctx.move_to(-10, 470)
    ctx.curve_to(300, 452, 700, 452, w + 10, 470)
    ctx.line_to(w + 10, 640)
    ctx.curve_to(700, 624, 300, 624, -10, 640)
    ctx.close_path()
    fill_stroke(ctx, vgrad(450, 640, [(0, hexrgb("#F3DDB5")), (1, hexrgb("#E2C08E"))]), 5)
    for x, y, r, c in ((936, 300, 28, SKY), (890, 330, 22, PINK)):
        balloon(ctx, x, y, r, c)
    rnd = random.Random(51)
    confetti(ctx, rnd, 10, 190, w - 10, 400, 60)
    parade_float(ctx, 24, 540, 400, FLOAT_1)
    parade_float(ctx, 440, 546, 250, FLOAT_2)
    # cheering puppies in front
    dog(ctx, 13, True, 110, 690, 112)
    pup(ctx, 262, 690, 118, PIP, costume=("party",), eyes="happy", shadow=False)


def s2_bye(ctx, w, h):
    """The last small panel: Pip and a friend wave goodbye."""
    ctx.set_source(rgrad(w / 2, h * 0.7, 10, h * 0.9, [(0, hexrgb("#FFF3C4")), (1, hexrgb("#FFB8C8"))]))
    ctx.paint()
    heart(ctx, w / 2, h * 0.7, 250, fill=hexrgb("#FFD0DA"), lw=5)
    pup(ctx, w * 0.32, h - 10, 132, PIP, costume=("party",), eyes="happy")
    dog(ctx, 1, True, w * 0.72, h - 8, 104)
    for (x, y, r) in ((30, 40, 10), (w - 36, 60, 12), (w - 30, h - 160, 9), (40, h - 200, 8)):
        sparkle(ctx, x, y, r, col=WHITE)


# ------------------------------------------------------------------ sheets

# Panels stay inside x 16..1008, y 34..724 (the skip button and the click hint
# fall on the paper under them).
STORIES = {
    1: [[((16, 34, 1008, 392), s1_town), ((16, 408, 504, 724), s1_trunk), ((520, 408, 1008, 724), s1_wind)],
        [((16, 34, 600, 724), s1_scattered), ((616, 34, 1008, 724), s1_help)]],
    3: [[((16, 34, 504, 724), s3_hooray), ((520, 34, 1008, 372), s3_map), ((520, 388, 1008, 724), s3_sorry)]],
    2: [[((16, 34, 1008, 392), s2_lineup), ((16, 408, 1008, 724), s2_medal)],
        [((16, 34, 1008, 724), s2_parade), ((712, 300, 992, 712), s2_bye)]],
}


def page_files(n):
    """The page pictures of story n in order: (path under res/, panel rect).

    The game draws a page over the one page before it only, so every page but
    the story's last is the whole sheet so far (a JPEG): fading it in over the
    page before shows just its new panel appearing. The last page holds only
    its new panel, keyed on green (a PNG): nothing follows it, so the page
    before stays beneath it until the screen has faded out."""
    out = []
    sheets = STORIES[n]
    total = sum(len(sheet) for sheet in sheets)
    k = 0
    for sheet in sheets:
        for i, (rect, _) in enumerate(sheet):
            k += 1
            ext = "png" if (k == total and i > 0) else "jpg"
            out.append(("gfx/story/story-%d/page-%d.%s" % (n, k, ext), rect))
    return out


def sheet_states(sheet):
    """The sheet after each of its panels, as RGB pictures."""
    surf, ctx = canvas(W, H)
    paper(ctx)
    states = []
    for rect, painter in sheet:
        panel(ctx, rect, painter)
        states.append(to_pil(surf).convert("RGB"))
    return states


def keyed(before, after):
    """The pixels that changed (grown by a pixel), pure green elsewhere."""
    diff = channel_max(ImageChops.difference(before, after))
    mask = diff.point(lambda v: 255 if v > 0 else 0).filter(ImageFilter.MaxFilter(3))
    # a real picture pixel must never read as the key colour
    key = Image.new("RGB", after.size, GREEN_KEY)
    is_key = channel_max(ImageChops.difference(after, key)).point(lambda v: 255 if v == 0 else 0)
    safe = after.copy()
    safe.paste((1, 254, 1), mask=is_key)
    out = key.copy()
    out.paste(safe, mask=mask)
    return out


def write_story(n):
    files = iter(page_files(n))
    for sheet in STORIES[n]:
        states = sheet_states(sheet)
        for i, state in enumerate(states):
            path, _ = next(files)
            if path.endswith(".png"):
                save_png(keyed(states[i - 1], state), path)
            else:
                save_jpg(state.convert("RGBA"), path, quality=88)


def main():
    for n in STORIES:
        write_story(n)


if __name__ == "__main__":
    main()
