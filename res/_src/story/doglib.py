"""The stage dogs: one sitting puppy pose, drawn in the 400-unit space of the
landed puppy (palette.puppy), with the breed in its coat, ears, markings, muzzle
and tail, and a costume laid over the same pose in layers (behind the dog, on
the body, on the sleeves, at the neck, on the head, held in front).

Both pictures of a dog use the same transform, so the costume lies exactly over
the plain dog when the dog stage cross-fades them.
"""
from storyart import *  # noqa: F401,F403

# 400-unit dog space -> DOG_W x DOG_H canvas: paws end at unit 397.
SCALE = 0.76
OX = DOG_W / 2.0 - 200 * SCALE
OY = DOG_H - 8 - 397 * SCALE
LW = 7.0


def c(h, a=1.0):
    return hexrgb(h, a)


class Breed:
    def __init__(self, name, fur, **kw):
        self.name = name
        self.fur = fur
        self.ears_col = kw.get("ears_col", fur)
        self.belly = kw.get("belly", WHITE_FUR)
        self.muzzle = kw.get("muzzle", WHITE_FUR)
        self.paws = kw.get("paws", self.belly)
        self.legs = kw.get("legs", fur)
        self.ears = kw.get("ears", "floppy")
        self.patch = kw.get("patch")            # (colour, side) round the eye
        self.mask = kw.get("mask")              # colour of the top of the head (husky, bernese)
        self.blaze = kw.get("blaze")            # colour of a stripe down the forehead
        self.brows = kw.get("brows")            # colour of two dots over the eyes
        self.snout = kw.get("snout", "normal")  # normal, short (pug), long
        self.snout_col = kw.get("snout_col")    # dark muzzle of pugs and frenchies
        self.eye = kw.get("eye", c("#5A3820"))
        self.fluffy = kw.get("fluffy", False)
        self.beard = kw.get("beard")            # colour of a schnauzer beard
        self.tail = kw.get("tail", "up")
        self.tail_tip = kw.get("tail_tip")
        self.spots = kw.get("spots", ())        # body spots (x, y, r) in dog units
        self.head_spots = kw.get("head_spots", ())
        self.collar = kw.get("collar", CORAL)
        self.tag = kw.get("tag", SUN)
        self.wide = kw.get("wide", 1.0)
        self.tuft = kw.get("tuft", True)
        self.saddle = kw.get("saddle")          # colour over the shoulders (beagle)
        self.chest = kw.get("chest", True)      # light belly patch


class Costume:
    """A costume: any of the layer functions may be left out."""

    def __init__(self, name, **kw):
        self.name = name
        self.back = kw.get("back")          # (ctx, dog) behind everything
        self.body = kw.get("body")          # (ctx, dog) clipped to the body
        self.sleeve = kw.get("sleeve")      # colour of the front legs down to the paws
        self.sleeve_band = kw.get("sleeve_band")
        self.legs_over = kw.get("legs_over")  # (ctx, dog) after the legs (skirts)
        self.neck = kw.get("neck")          # (ctx, dog) after the collar
        self.hide_collar = kw.get("hide_collar", False)
        self.head = kw.get("head")          # (ctx, dog) over the head
        self.front = kw.get("front")        # (ctx, dog) in front of all


# ------------------------------------------------------------------ geometry

HEAD = [(200, 52), (262, 60), (312, 100), (322, 160), (300, 215), (250, 244),
        (200, 250), (150, 244), (100, 215), (78, 160), (88, 100), (138, 60)]
BODY = [(200, 214), (256, 228), (292, 282), (312, 350), (296, 384),
        (200, 390), (104, 384), (88, 350), (108, 282), (144, 228)]


def body_pts(b):
    return [(200 + (x - 200) * b.wide, y) for x, y in BODY]


def body_path(ctx, b):
    ctx.new_path()
    if b.fluffy:
        scallop_path(ctx, body_pts(b), 22, 7)
    else:
        smooth_closed(ctx, body_pts(b), 0.8)
    p = ctx.copy_path()
    ctx.new_path()
    return p


def head_path(ctx, b):
    ctx.new_path()
    if b.fluffy:
        scallop_path(ctx, HEAD, 20, 8)
    else:
        smooth_closed(ctx, HEAD, 0.85)
    p = ctx.copy_path()
    ctx.new_path()
    return p


def mirror(ctx, side, fn):
    ctx.save()
    ctx.translate(200, 0)
    ctx.scale(side, 1)
    ctx.translate(-200, 0)
    fn()
    ctx.restore()


# ------------------------------------------------------------------ ears

EAR_SHAPES = {
    "floppy": [(118, 66), (84, 70), (52, 110), (40, 172), (50, 224), (78, 236), (98, 206),
               (106, 160), (118, 120), (132, 84)],
    "long": [(120, 64), (82, 70), (48, 120), (34, 196), (40, 262), (74, 282), (100, 250),
             (106, 190), (116, 130), (134, 84)],
    "folded": [(116, 58), (74, 50), (58, 70), (74, 104), (96, 118), (112, 98), (140, 72)],
    "pointy": [(96, 118), (84, 52), (94, -2), (122, 14), (172, 62)],
    "big": [(96, 130), (58, 50), (44, -22), (84, -14), (122, 20), (168, 66)],
    "bat": [(100, 120), (70, 52), (68, 0), (104, 4), (134, 36), (166, 66)],
}
EAR_INNER = {
    "pointy": [(106, 96), (100, 50), (106, 18), (124, 34), (150, 68)],
    "big": [(104, 106), (74, 52), (66, 2), (92, 4), (116, 34), (146, 70)],
    "bat": [(108, 100), (84, 54), (84, 18), (104, 20), (124, 44), (146, 70)],
}


def ears_behind(ctx, b):
    if b.ears not in EAR_INNER:
        return

    def one():
        smooth_closed(ctx, EAR_SHAPES[b.ears], 0.55)
        fill_stroke(ctx, b.ears_col, LW)
        smooth_closed(ctx, EAR_INNER[b.ears], 0.55)
        ctx.set_source_rgba(*mix(PINK, b.ears_col, 0.2))
        ctx.fill()
    for side in (-1, 1):
        mirror(ctx, side, one)


def ears_front(ctx, b):
    if b.ears in EAR_INNER:
        return
    for side in (-1, 1):
        def one():
            if b.ears == "round":
                ctx.new_path()
                scallop_path(ctx, [(86, 96), (120, 120), (128, 180), (112, 240), (76, 262),
                                   (44, 236), (36, 170), (50, 116)], 14, 7)
                fill_stroke(ctx, b.ears_col, LW)
                return
            smooth_closed(ctx, EAR_SHAPES[b.ears], 0.8)
            fill_stroke(ctx, b.ears_col, LW)
            ctx.set_source_rgba(1, 1, 1, 0.22)
            ctx.set_line_width(LW * 0.9)
            if b.ears == "folded":
                ctx.move_to(78, 62)
                ctx.curve_to(90, 66, 110, 66, 124, 70)
            elif b.ears == "long":
                ctx.move_to(82, 96)
                ctx.curve_to(60, 140, 54, 200, 60, 250)
            else:
                ctx.move_to(84, 96)
                ctx.curve_to(66, 126, 60, 170, 66, 206)
            ctx.stroke()
        mirror(ctx, side, one)


# ------------------------------------------------------------------ head

def draw_head(ctx, b):
    ears_behind(ctx, b)
    hp = head_path(ctx, b)
    ctx.append_path(hp)
    fill_stroke(ctx, b.fur, 0)

    def marks():
        if b.mask is not None:
            # dark cap over the top of the head, a light face below the eyes
            ctx.set_source_rgba(*b.mask)
            ctx.rectangle(0, 0, 400, 400)
            ctx.fill()
            ctx.move_to(200, 96)
            ctx.curve_to(180, 110, 170, 116, 150, 112)
            ctx.curve_to(110, 110, 96, 150, 104, 190)
            ctx.line_to(100, 260)
            ctx.line_to(300, 260)
            ctx.line_to(296, 190)
            ctx.curve_to(304, 150, 290, 110, 250, 112)
            ctx.curve_to(230, 116, 220, 110, 200, 96)
            ctx.close_path()
            ctx.set_source_rgba(*b.fur)
            ctx.fill()
        if b.blaze is not None:
            ctx.move_to(186, 20)
            ctx.curve_to(190, 70, 176, 120, 170, 170)
            ctx.line_to(230, 170)
            ctx.curve_to(224, 120, 210, 70, 214, 20)
            ctx.close_path()
            ctx.set_source_rgba(*b.blaze)
            ctx.fill()
        for (hx, hy, hr) in b.head_spots:
            ellipse(ctx, hx, hy, hr * 1.2, hr)
            ctx.set_source_rgba(*b.ears_col)
            ctx.fill()
        if b.patch is not None:
            col, side = b.patch
            def p():
                smooth_closed(ctx, [(226, 96), (262, 88), (292, 112), (292, 156), (266, 176),
                                    (236, 168), (222, 136)], 0.9)
                ctx.set_source_rgba(*col)
                ctx.fill()
            mirror(ctx, side, p)
        if b.brows is not None:
            for ex in (150, 250):
                ellipse(ctx, ex, 100, 15, 9)
                ctx.set_source_rgba(*b.brows)
                ctx.fill()
        ctx.set_source(rgrad(165, 95, 10, 150, [(0, (1, 1, 1, 0.33)), (1, (1, 1, 1, 0))]))
        ctx.paint()
        ctx.set_source(rgrad(200, 140, 90, 190, [(0, (0, 0, 0, 0)), (1, (0.42, 0.26, 0.15, 0.16))]))
        ctx.paint()
    clip_fill(ctx, hp, marks)
    stroke_path(ctx, hp, LW)
    if b.tuft:
        ctx.move_to(184, 58)
        ctx.curve_to(184, 30, 204, 22, 214, 34)
        ctx.curve_to(206, 34, 200, 42, 204, 54)
        ctx.curve_to(212, 40, 232, 44, 230, 62)
        fill_stroke(ctx, b.mask or b.fur, LW * 0.8)
    # muzzle
    if b.snout == "short":
        mz = [(200, 156), (252, 164), (272, 200), (246, 230), (200, 236), (154, 230), (128, 200), (148, 164)]
    elif b.snout == "long":
        mz = [(200, 140), (240, 150), (258, 196), (238, 234), (200, 242), (162, 234), (142, 196), (160, 150)]
    else:
        mz = [(200, 150), (244, 160), (262, 196), (240, 228), (200, 236), (160, 228), (138, 196), (156, 160)]
    smooth_closed(ctx, mz, 0.9)
    fill_stroke(ctx, b.snout_col or b.muzzle, LW * 0.75)
    if b.snout == "short":
        # pug wrinkles
        ctx.set_source_rgba(*with_alpha(OUTLINE, 0.55))
        ctx.set_line_width(LW * 0.4)
        ctx.move_to(176, 118)
        ctx.curve_to(190, 112, 210, 112, 224, 118)
        ctx.move_to(184, 130)
        ctx.curve_to(194, 126, 206, 126, 216, 130)
        ctx.stroke()
    if b.beard is not None:
        ctx.new_path()
        scallop_path(ctx, [(150, 196), (200, 206), (250, 196), (262, 236), (236, 276),
                           (200, 286), (164, 276), (138, 236)], 12, 6)
        fill_stroke(ctx, b.beard, LW * 0.7)
    # cheeks
    ctx.set_source_rgba(*with_alpha(CORAL, 0.42))
    ellipse(ctx, 118, 196, 20, 12, -0.1)
    ctx.fill()
    ellipse(ctx, 282, 196, 20, 12, 0.1)
    ctx.fill()
    # mouth and tongue
    if b.beard is None:
        ctx.move_to(178, 212)
        ctx.curve_to(178, 246, 222, 246, 222, 212)
        ctx.close_path()
        fill_stroke(ctx, TONGUE, LW * 0.65)
        ctx.set_source_rgba(*with_alpha(CORAL_DEEP, 0.8))
        ctx.set_line_width(LW * 0.35)
        ctx.move_to(200, 216)
        ctx.line_to(200, 232)
        ctx.stroke()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(LW * 0.65)
    ctx.move_to(200, 186)
    ctx.line_to(200, 203)
    ctx.move_to(164, 200)
    ctx.curve_to(170, 214, 194, 216, 200, 203)
    ctx.curve_to(206, 216, 230, 214, 236, 200)
    ctx.stroke()
    # nose
    ctx.move_to(200, 192)
    ctx.curve_to(184, 190, 174, 178, 176, 170)
    ctx.curve_to(178, 160, 222, 160, 224, 170)
    ctx.curve_to(226, 178, 216, 190, 200, 192)
    ctx.close_path()
    fill_stroke(ctx, NOSE, LW * 0.5)
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ellipse(ctx, 192, 170, 9, 4.5, -0.15)
    ctx.fill()
    draw_eyes(ctx, b)
    # eyebrows
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(LW * (1.1 if b.beard is not None else 0.55))
    ctx.move_to(136, 98)
    ctx.curve_to(144, 92, 156, 92, 164, 96)
    ctx.move_to(236, 96)
    ctx.curve_to(244, 92, 256, 92, 264, 98)
    ctx.stroke()
    ears_front(ctx, b)


def draw_eyes(ctx, b):
    """The two big shiny eyes (a costume mask draws them again on top)."""
    for ex in (152, 248):
        ellipse(ctx, ex, 136, 21, 26)
        fill_stroke(ctx, NOSE, LW * 0.45)
        ctx.set_source_rgba(*b.eye)
        ellipse(ctx, ex, 146, 14, 12)
        ctx.fill()
        ctx.set_source_rgba(1, 1, 1, 1)
        ellipse(ctx, ex + 7, 125, 9, 10)
        ctx.fill()
        ellipse(ctx, ex - 8, 148, 4.5, 4.5)
        ctx.fill()


# ------------------------------------------------------------------ body

def draw_tail(ctx, b):
    col = b.fur
    if b.tail == "none":
        return
    if b.tail == "curl":
        ctx.new_path()
        scallop_path(ctx, [(300, 300), (296, 250), (322, 214), (364, 214), (384, 250),
                           (370, 286), (338, 290), (326, 270), (346, 250), (340, 236),
                           (320, 250), (318, 300)], 16, 5, tension=0.6) if b.fluffy else \
            smooth_closed(ctx, [(300, 300), (296, 250), (322, 214), (364, 214), (384, 250),
                                (370, 286), (338, 290), (330, 268), (350, 256), (340, 238),
                                (318, 252), (318, 300)], 0.6)
        fill_stroke(ctx, col, LW)
        return
    if b.tail == "plume":
        ctx.new_path()
        scallop_path(ctx, [(290, 350), (320, 320), (348, 270), (372, 236), (392, 250),
                           (380, 300), (348, 346), (310, 366)], 14, 6)
        fill_stroke(ctx, col, LW)
        return
    if b.tail == "stub":
        ellipse(ctx, 300, 352, 22, 16, -0.4)
        fill_stroke(ctx, col, LW)
        return
    thick = 20 if b.tail == "up" else 13
    ctx.move_to(292, 336)
    ctx.curve_to(340, 330, 356, 296, 350, 262)
    ctx.curve_to(348, 248, 360, 240, 366, 252)
    path = ctx.copy_path()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(thick + LW * 2)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgba(*col)
    ctx.set_line_width(thick)
    ctx.stroke()
    if b.tail_tip is not None:
        ctx.save()
        ctx.rectangle(330, 200, 60, 62)
        ctx.clip()
        ctx.append_path(path)
        ctx.set_source_rgba(*b.tail_tip)
        ctx.set_line_width(thick)
        ctx.stroke()
        ctx.restore()


def draw_body(ctx, b, cos):
    bp = body_path(ctx, b)
    ctx.append_path(bp)
    fill_stroke(ctx, b.fur, 0)

    def inside():
        for sx, sy, sr in b.spots:
            ellipse(ctx, sx, sy, sr * 1.2, sr)
            ctx.set_source_rgba(*b.ears_col)
            ctx.fill()
        if b.saddle is not None:
            ellipse(ctx, 200, 250, 150, 56)
            ctx.set_source_rgba(*b.saddle)
            ctx.fill()
        if b.chest:
            smooth_closed(ctx, [(200, 236), (240, 262), (250, 320), (230, 380), (200, 392),
                                (170, 380), (150, 320), (160, 262)], 0.9)
            ctx.set_source_rgba(*b.belly)
            ctx.fill()
        ctx.set_source(rgrad(200, 250, 20, 200, [(0, (0, 0, 0, 0)), (1, (0.42, 0.26, 0.15, 0.18))]))
        ctx.paint()
        if cos is not None and cos.body is not None:
            cos.body(ctx, b)
    clip_fill(ctx, bp, inside)
    stroke_path(ctx, bp, LW)
    return bp


def draw_legs(ctx, b, cos):
    for side in (-1, 1):
        hx = 200 + side * 86 * b.wide
        ellipse(ctx, hx, 336, 50, 48, side * 0.25)
        hp = ctx.copy_path()
        fill_stroke(ctx, b.fur, 0)
        if b.saddle is not None:
            def patch():
                ellipse(ctx, hx + side * 18, 296, 46, 30, side * 0.4)
                ctx.set_source_rgba(*b.saddle)
                ctx.fill()
            clip_fill(ctx, hp, patch)
        stroke_path(ctx, hp, LW)
        ellipse(ctx, 200 + side * (112 * b.wide), 378, 40, 17)
        fill_stroke(ctx, b.paws, LW * 0.9)
    if cos is not None and cos.legs_over is not None:
        cos.legs_over(ctx, b)
    sleeve = cos.sleeve if cos is not None else None
    for side in (-1, 1):
        lx = 200 + side * 30
        rounded_rect(ctx, lx - 22, 286, 44, 96, 20)
        leg = ctx.copy_path()
        fill_stroke(ctx, b.legs, 0)
        if sleeve is not None:
            def sl():
                ctx.rectangle(lx - 30, 270, 60, 76)
                ctx.set_source_rgba(*sleeve)
                ctx.fill()
                ctx.set_source_rgba(*OUTLINE)
                ctx.set_line_width(LW * 0.6)
                ctx.move_to(lx - 24, 346)
                ctx.line_to(lx + 24, 346)
                ctx.stroke()
                if cos.sleeve_band is not None:
                    ctx.rectangle(lx - 30, 322, 60, 12)
                    ctx.set_source_rgba(*cos.sleeve_band)
                    ctx.fill()
            clip_fill(ctx, leg, sl)
        stroke_path(ctx, leg, LW)
        ellipse(ctx, lx + side * 2, 378, 31, 19)
        fill_stroke(ctx, b.paws, LW * 0.9)
        ctx.set_source_rgba(*OUTLINE)
        ctx.set_line_width(LW * 0.5)
        for t in (-9, 9):
            ctx.move_to(lx + side * 2 + t, 372)
            ctx.line_to(lx + side * 2 + t, 388)
        ctx.stroke()


def band(ctx, left, right, top, sag, thick, fill, lw=LW * 0.8):
    """A band round the neck from (left, top) to (right, top), hanging `sag`
    in the middle, `thick` deep: collars, scarves and neck rings."""
    span = right - left
    ctx.move_to(left, top)
    ctx.curve_to(left + span * 0.28, top + sag, right - span * 0.28, top + sag, right, top)
    ctx.line_to(right + 4, top + thick)
    ctx.curve_to(right - span * 0.28, top + thick + sag + 2, left + span * 0.28, top + thick + sag + 2,
                 left - 4, top + thick)
    ctx.close_path()
    fill_stroke(ctx, fill, lw)


def draw_collar(ctx, b):
    band(ctx, 132, 268, 236, 26, 18, b.collar)
    heart(ctx, 200, 288, 40, fill=b.tag, lw=LW * 0.7)


def draw_dog(ctx, b, cos=None):
    """One dog in dog units; cos = None draws it plain."""
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.22))
    ellipse(ctx, 200, 386, 170, 14)
    ctx.fill()
    if cos is not None and cos.back is not None:
        cos.back(ctx, b)
    draw_tail(ctx, b)
    draw_body(ctx, b, cos)
    draw_legs(ctx, b, cos)
    if cos is None or not cos.hide_collar:
        draw_collar(ctx, b)
    if cos is not None and cos.neck is not None:
        cos.neck(ctx, b)
    ctx.save()
    ctx.translate(0, -6)
    draw_head(ctx, b)
    if cos is not None and cos.head is not None:
        cos.head(ctx, b)
    ctx.restore()
    if cos is not None and cos.front is not None:
        cos.front(ctx, b)


def render(b, cos=None):
    surf, ctx = canvas(DOG_W, DOG_H)
    ctx.translate(OX, OY)
    ctx.scale(SCALE, SCALE)
    draw_dog(ctx, b, cos)
    return to_pil(surf)
