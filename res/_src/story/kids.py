"""The dog owners: a chibi child standing and waving, drawn in a 300x380 box
(feet on y 376), with hair, skin and clothes chosen per child. The same figure
filled dark is the owner's shadow in the room pictures."""
from storyart import *  # noqa: F401,F403

KID_W, KID_H = 300, 380
LWK = 5.0

SKINS = [hexrgb("#FFE0C4"), hexrgb("#F6C9A0"), hexrgb("#E0A878"), hexrgb("#B97E52"), hexrgb("#8C5A3A")]
HAIRS = {
    "black": hexrgb("#3A2E2E"), "brown": hexrgb("#7A4A2C"), "blond": hexrgb("#F2CF6B"),
    "ginger": hexrgb("#E07B3C"), "auburn": hexrgb("#9E4A2E"), "chestnut": hexrgb("#A8703E"),
}


class Look:
    def __init__(self, girl, hair, hair_col, skin, shirt, legs, shoes, **kw):
        self.girl = girl
        self.hair = hair
        self.hair_col = HAIRS[hair_col] if isinstance(hair_col, str) else hair_col
        self.skin = SKINS[skin] if isinstance(skin, int) else skin
        self.shirt = shirt
        self.legs = legs                    # shorts, trousers or skirt colour
        self.shoes = shoes
        self.lower = kw.get("lower", "skirt" if girl else "shorts")
        self.stripes = kw.get("stripes")    # stripe colour on the shirt
        self.badge = kw.get("badge")        # "star", "heart", "paw", "bone"
        self.glasses = kw.get("glasses", False)
        self.freckles = kw.get("freckles", False)
        self.bow = kw.get("bow")            # hair bow / hair tie colour
        self.cap = kw.get("cap")            # cap colour (boys)
        self.socks = kw.get("socks", WHITE)


class Shadow:
    fill = hexrgb("#3C3050", 0.78)


def _f(sil, col):
    return Shadow.fill if sil else col


def _o(sil):
    return hexrgb("#3C3050", 0.9) if sil else OUTLINE


def fs(ctx, fill, sil, lw=LWK):
    fill_stroke(ctx, _f(sil, fill), lw, _o(sil))


def hair_back(ctx, k, sil):
    col = k.hair_col
    if k.hair == "long":
        smooth_closed(ctx, [(70, 110), (150, 40), (230, 110), (244, 200), (232, 250), (68, 250), (56, 200)], 0.7)
        fs(ctx, col, sil)
    elif k.hair == "bob":
        smooth_closed(ctx, [(66, 120), (150, 36), (234, 120), (240, 190), (214, 206), (86, 206), (60, 190)], 0.7)
        fs(ctx, col, sil)
    elif k.hair == "ponytail":
        smooth_closed(ctx, [(206, 60), (262, 50), (284, 110), (270, 180), (250, 200), (240, 150), (226, 100)], 0.6)
        fs(ctx, col, sil)
    elif k.hair == "pigtails":
        for side in (-1, 1):
            cx = 150 + side * 98
            smooth_closed(ctx, [(cx - side * 10, 110), (cx + side * 30, 120), (cx + side * 40, 170),
                                (cx + side * 24, 214), (cx + side * 4, 200), (cx - side * 6, 160)], 0.7)
            fs(ctx, col, sil)
    elif k.hair == "curlylong":
        ctx.new_path()
        scallop_path(ctx, [(64, 110), (150, 34), (236, 110), (250, 200), (226, 246), (74, 246), (50, 200)], 16, 9)
        fs(ctx, col, sil)


def hair_front(ctx, k, sil):
    col = k.hair_col
    h = k.hair
    if h in ("short", "side", "cap", "long", "bob", "ponytail", "pigtails", "buns"):
        ctx.move_to(72, 124)
        ctx.curve_to(64, 60, 110, 30, 150, 30)
        ctx.curve_to(196, 30, 238, 60, 228, 124)
        if h == "side":
            ctx.curve_to(214, 100, 190, 84, 150, 82)
            ctx.curve_to(120, 80, 100, 96, 96, 110)
            ctx.curve_to(90, 96, 80, 100, 72, 124)
        elif h in ("long", "bob", "ponytail", "pigtails", "buns"):
            ctx.curve_to(216, 96, 190, 78, 160, 76)
            ctx.curve_to(150, 92, 120, 96, 100, 92)
            ctx.curve_to(88, 100, 78, 110, 72, 124)
        else:
            for x in (208, 186, 164, 142, 120, 98):
                ctx.curve_to(x + 8, 96, x + 2, 92, x - 6, 86 if x > 100 else 104)
            ctx.line_to(72, 124)
        ctx.close_path()
        fs(ctx, col, sil)
    elif h == "spiky":
        pts = [(72, 124), (66, 80), (76, 52), (96, 30), (112, 8), (130, 28), (150, 2), (170, 26),
               (192, 8), (204, 32), (226, 48), (234, 80), (228, 124), (200, 92), (150, 86), (100, 92)]
        smooth_closed(ctx, pts, 0.25)
        fs(ctx, col, sil)
    elif h in ("curly", "curlylong"):
        ctx.new_path()
        scallop_path(ctx, [(74, 120), (70, 70), (110, 36), (150, 30), (190, 36), (230, 70), (226, 120),
                           (190, 92), (150, 86), (110, 92)], 16, 8)
        fs(ctx, col, sil)
    if not sil:
        ctx.set_source_rgba(1, 1, 1, 0.28)
        ctx.set_line_width(6)
        ctx.arc(150, 112, 66, math.pi * 1.15, math.pi * 1.4)
        ctx.stroke()
    if h == "buns":
        for side in (-1, 1):
            ctx.new_sub_path()
            ctx.arc(150 + side * 58, 40, 26, 0, 2 * math.pi)
            fs(ctx, col, sil)
    if h == "pigtails" and k.bow is not None:
        for side in (-1, 1):
            ctx.new_sub_path()
            ctx.arc(150 + side * 92, 116, 10, 0, 2 * math.pi)
            fs(ctx, k.bow, sil, LWK * 0.7)
    if h == "cap":
        ctx.move_to(74, 96)
        ctx.curve_to(74, 24, 226, 24, 226, 96)
        ctx.close_path()
        fs(ctx, k.cap or CORAL, sil)
        ctx.move_to(70, 96)
        ctx.curve_to(40, 96, 28, 108, 36, 116)
        ctx.curve_to(80, 112, 120, 100, 150, 96)
        ctx.close_path()
        fs(ctx, k.cap or CORAL, sil)
        if not sil:
            ctx.new_sub_path()
            ctx.arc(150, 32, 7, 0, 2 * math.pi)
            fs(ctx, WHITE, sil, 3)
    if k.bow is not None and h in ("bob", "long", "ponytail", "curlylong", "buns"):
        bx, by = (206, 54) if h != "buns" else (150, 40)
        for side in (-1, 1):
            smooth_closed(ctx, [(bx, by), (bx + side * 26, by - 16), (bx + side * 26, by + 16)], 0.5)
            fs(ctx, k.bow, sil, LWK * 0.7)
        ctx.new_sub_path()
        ctx.arc(bx, by, 8, 0, 2 * math.pi)
        fs(ctx, k.bow, sil, LWK * 0.7)


def face(ctx, k):
    for ex in (122, 178):
        ellipse(ctx, ex, 128, 11, 14)
        fill_stroke(ctx, NOSE, 2.5)
        ctx.set_source_rgba(1, 1, 1, 1)
        ellipse(ctx, ex + 4, 122, 4.5, 5)
        ctx.fill()
        ellipse(ctx, ex - 4, 133, 2, 2)
        ctx.fill()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(3.5)
    for ex, d in ((122, -1), (178, 1)):
        ctx.move_to(ex - 12, 104 - d * 0)
        ctx.curve_to(ex - 4, 98, ex + 4, 98, ex + 12, 104)
    ctx.stroke()
    ctx.set_source_rgba(*with_alpha(CORAL, 0.5))
    ellipse(ctx, 102, 152, 14, 8)
    ctx.fill()
    ellipse(ctx, 198, 152, 14, 8)
    ctx.fill()
    if k.freckles:
        ctx.set_source_rgba(*with_alpha(OUTLINE, 0.45))
        for x, y in ((96, 144), (104, 150), (110, 142), (190, 142), (196, 150), (204, 144)):
            ctx.new_sub_path()
            ctx.arc(x, y, 2, 0, 2 * math.pi)
            ctx.fill()
    # open smile
    ctx.move_to(132, 152)
    ctx.curve_to(136, 178, 164, 178, 168, 152)
    ctx.close_path()
    fill_stroke(ctx, hexrgb("#C8505A"), 3)
    ctx.save()
    ctx.move_to(132, 152)
    ctx.curve_to(136, 178, 164, 178, 168, 152)
    ctx.close_path()
    ctx.clip()
    ellipse(ctx, 150, 172, 12, 7)
    ctx.set_source_rgba(*TONGUE)
    ctx.fill()
    ctx.rectangle(130, 150, 40, 6)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    ctx.restore()
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.6))
    ctx.set_line_width(2.5)
    ctx.arc(150, 140, 5, 0.15 * math.pi, 0.85 * math.pi)
    ctx.stroke()
    if k.glasses:
        ctx.set_source_rgba(*hexrgb("#4A6FA5"))
        ctx.set_line_width(4)
        for ex in (122, 178):
            ctx.new_sub_path()
            ctx.arc(ex, 128, 20, 0, 2 * math.pi)
        ctx.move_to(142, 126)
        ctx.line_to(158, 126)
        ctx.stroke()
        ctx.set_source_rgba(1, 1, 1, 0.25)
        for ex in (122, 178):
            ctx.new_sub_path()
            ctx.arc(ex, 128, 18, 0, 2 * math.pi)
        ctx.fill()


def badge(ctx, k, cx, cy):
    if k.badge == "star":
        star(ctx, cx, cy, 16, fill=SUN, lw=3)
    elif k.badge == "heart":
        heart(ctx, cx, cy, 30, fill=CORAL, lw=3)
    elif k.badge == "paw":
        paw_print(ctx, cx, cy, 30, fill=WHITE, lw=2.5)
    elif k.badge == "bone":
        bone(ctx, cx, cy, 40, 10, angle=-0.3, lw=3)


def sleeve(ctx, k, sil, p0, c1, c2, p1):
    """An arm in its shirt sleeve: a thick outlined curve."""
    for col, w in ((_o(sil), 26 + 2 * LWK), (_f(sil, k.shirt), 26)):
        ctx.move_to(*p0)
        ctx.curve_to(*c1, *c2, *p1)
        ctx.set_source_rgba(*col)
        ctx.set_line_width(w)
        ctx.stroke()


def child(ctx, k, sil=False):
    """One child in the 300x380 box."""
    if not sil:
        ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.2))
        ellipse(ctx, 150, 374, 80, 9)
        ctx.fill()
    hair_back(ctx, k, sil)
    # legs and shoes
    for side in (-1, 1):
        lx = 150 + side * 24
        rounded_rect(ctx, lx - 14, 280, 28, 84, 12)
        fs(ctx, k.legs if k.lower == "trousers" else k.skin, sil)
        if k.lower != "trousers" and not sil:
            rounded_rect(ctx, lx - 14, 330, 28, 26, 6)
            fill_stroke(ctx, k.socks, LWK * 0.8)
        ellipse(ctx, lx + side * 6, 364, 24, 13)
        fs(ctx, k.shoes, sil)
        if not sil:
            ctx.set_source_rgba(1, 1, 1, 0.5)
            ellipse(ctx, lx + side * 6 - 8, 359, 7, 3.5)
            ctx.fill()
    # lower clothes
    if k.lower == "skirt":
        smooth_closed(ctx, [(110, 262), (190, 262), (214, 322), (150, 330), (86, 322)], 0.3)
        fs(ctx, k.legs, sil)
        if not sil:
            ctx.set_source_rgba(*with_alpha(OUTLINE, 0.35))
            ctx.set_line_width(3)
            for x in (126, 150, 174):
                ctx.move_to(x, 270)
                ctx.line_to(x + (x - 150) * 0.4, 322)
            ctx.stroke()
    elif k.lower == "shorts":
        smooth_closed(ctx, [(108, 262), (192, 262), (200, 312), (156, 316), (150, 296), (144, 316), (100, 312)], 0.2)
        fs(ctx, k.legs, sil)
    else:
        rounded_rect(ctx, 108, 262, 84, 40, 14)
        fs(ctx, k.legs, sil)
    # arms: the left one waves, the right one hangs
    sleeve(ctx, k, sil, (210, 200), (226, 230), (230, 260), (222, 280))
    ctx.new_sub_path()
    ctx.arc(222, 286, 15, 0, 2 * math.pi)
    fs(ctx, k.skin, sil)
    sleeve(ctx, k, sil, (92, 204), (66, 190), (52, 160), (50, 128))
    # waving hand with fingers
    ctx.new_sub_path()
    ctx.arc(48, 116, 17, 0, 2 * math.pi)
    fs(ctx, k.skin, sil)
    for a in (-2.2, -1.75, -1.3, -0.85):
        ex, ey = 48 + 22 * math.cos(a), 116 + 22 * math.sin(a)
        ellipse(ctx, ex, ey, 5.5, 9, a + math.pi / 2)
        fs(ctx, k.skin, sil, LWK * 0.6)
    if not sil:
        for a, r in ((-2.6, 34), (-2.9, 40)):
            ctx.set_source_rgba(*with_alpha(OUTLINE, 0.5))
            ctx.set_line_width(3)
            ctx.arc(48, 116, r, a - 0.25, a + 0.25)
            ctx.stroke()
    # body
    smooth_closed(ctx, [(150, 180), (204, 190), (214, 230), (200, 276), (150, 282), (100, 276),
                        (86, 230), (96, 190)], 0.6)
    body = ctx.copy_path()
    fs(ctx, k.shirt, sil)
    if not sil:
        def deco():
            if k.stripes is not None:
                for y in range(206, 280, 20):
                    ctx.rectangle(80, y, 140, 9)
                ctx.set_source_rgba(*k.stripes)
                ctx.fill()
            ctx.set_source(rgrad(130, 200, 10, 100, [(0, (1, 1, 1, 0.25)), (1, (0.42, 0.26, 0.15, 0.12))]))
            ctx.paint()
        clip_fill(ctx, body, deco)
        stroke_path(ctx, body, LWK)
        if k.lower == "skirt" and k.girl and k.stripes is None:
            pass
        badge(ctx, k, 150, 232)
        # collar
        ctx.move_to(128, 184)
        ctx.curve_to(136, 200, 164, 200, 172, 184)
        ctx.set_source_rgba(*OUTLINE)
        ctx.set_line_width(3.5)
        ctx.stroke()
    # head
    for side in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(150 + side * 78, 128, 14, 0, 2 * math.pi)
        fs(ctx, k.skin, sil)
    ellipse(ctx, 150, 116, 78, 72)
    fs(ctx, k.skin, sil)
    if not sil:
        face(ctx, k)
    hair_front(ctx, k, sil)


def render_child(k, sil=False):
    surf, ctx = canvas(KID_W, KID_H)
    child(ctx, k, sil)
    return to_pil(surf)
