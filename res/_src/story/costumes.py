"""The twenty costumes, each a set of layers over the sitting pose of doglib.
Head layers are drawn in head space (the head is 6 units higher than the body);
the head's top is near y 50, its sides at x 78 and 322, the eyes at y 136."""
from doglib import *  # noqa: F401,F403

RED = c("#E8493F")
RED_DEEP = c("#B8322B")
YELLOW = c("#FFD45E")
GOLD = c("#F7B733")
GOLD_LIGHT = c("#FFE99A")
BLUE = c("#4FA3D6")
BLUE_LIGHT = c("#A8DDF7")
NAVY = c("#2F4E8C")
PURPLE = c("#8E6AD8")
PURPLE_DEEP = c("#6A48B0")
GREEN = c("#5FAE4A")
GREEN_LIGHT = c("#B6EC98")
SILVER = c("#D6DEE6")
SILVER_DEEP = c("#9AA8B6")
BLACK = c("#3A3438")
WHITE_C = c("#FFFFFF")
KHAKI = c("#D9C38C")
KHAKI_DEEP = c("#B39B5E")
LEATHER = c("#A8703E")
LEATHER_DEEP = c("#7E4F28")
PINK_C = c("#F7A8B8")
PINK_DEEP = c("#E8798F")
ORANGE = c("#FF9F43")
TEAL = c("#4CC3B5")


def fs(ctx, fill, lw=LW):
    fill_stroke(ctx, fill, lw)


def shine_line(ctx, pts, w=5, a=0.5):
    ctx.set_source_rgba(1, 1, 1, a)
    ctx.set_line_width(w)
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.stroke()


def coat_fill(ctx, col, top=222):
    ctx.rectangle(0, top, 400, 400)
    ctx.set_source_rgba(*col)
    ctx.fill()


def buttons(ctx, x, ys, col=GOLD, r=7):
    for y in ys:
        ctx.new_sub_path()
        ctx.arc(x, y, r, 0, 2 * math.pi)
        fs(ctx, col, LW * 0.5)


def star_badge(ctx, x, y, r, col=GOLD):
    star(ctx, x, y, r, fill=col, lw=LW * 0.55)


# ------------------------------------------------------------------ 1 firefighter

def ff_body(ctx, b):
    coat_fill(ctx, c("#F2C14E"))
    for y in (300, 350):
        ctx.rectangle(0, y, 400, 14)
        ctx.set_source_rgba(*SILVER)
        ctx.fill()
        ctx.rectangle(0, y + 4, 400, 6)
        ctx.set_source_rgba(*c("#FFF4A8"))
        ctx.fill()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(LW * 0.5)
    ctx.move_to(200, 250)
    ctx.line_to(200, 392)
    ctx.stroke()


def ff_head(ctx, b):
    # helmet dome with a long back brim and a front shield
    ctx.move_to(96, 92)
    ctx.curve_to(100, 20, 300, 20, 304, 92)
    ctx.close_path()
    fs(ctx, RED)
    shine_line(ctx, [(140, 56), (170, 40)], 8, 0.45)
    ctx.move_to(70, 92)
    ctx.curve_to(120, 108, 280, 108, 330, 92)
    ctx.curve_to(330, 80, 320, 76, 304, 80)
    ctx.curve_to(240, 92, 160, 92, 96, 80)
    ctx.curve_to(80, 76, 70, 80, 70, 92)
    ctx.close_path()
    fs(ctx, RED_DEEP)
    ctx.move_to(200, 20)
    ctx.line_to(200, 88)
    ctx.set_source_rgba(*RED_DEEP)
    ctx.set_line_width(10)
    ctx.stroke()
    # shield
    smooth_closed(ctx, [(200, 38), (232, 46), (236, 76), (200, 94), (164, 76), (168, 46)], 0.5)
    fs(ctx, GOLD, LW * 0.7)
    paw_print(ctx, 200, 66, 34, fill=RED, lw=2.5)


def ff_front(ctx, b):
    # a coiled hose over the right paw
    outlined_stroke(ctx, lambda cx: (cx.new_sub_path(), cx.arc(312, 340, 34, 0, 2 * math.pi)),
                    c("#C8D2DA"), 10, 20)
    rounded_rect(ctx, 328, 296, 50, 20, 8)
    fs(ctx, GOLD, LW * 0.6)
    rounded_rect(ctx, 370, 292, 18, 28, 6)
    fs(ctx, SILVER, LW * 0.6)


# ------------------------------------------------------------------ 2 pirate

def pirate_body(ctx, b):
    for i in range(20):
        ctx.rectangle(0, 222 + i * 11, 400, 11)
        ctx.set_source_rgba(*(RED if i % 2 == 0 else WHITE_C))
        ctx.fill()


def pirate_neck(ctx, b):
    # a blue sash knot
    band(ctx, 128, 272, 240, 28, 22, BLUE)
    smooth_closed(ctx, [(236, 270), (262, 262), (270, 312), (252, 306), (246, 328), (230, 300)], 0.3)
    fs(ctx, BLUE, LW * 0.6)


def pirate_head(ctx, b):
    # eye patch over the right eye, strap across the head
    ctx.set_source_rgba(*BLACK)
    ctx.set_line_width(7)
    ctx.move_to(100, 90)
    ctx.curve_to(160, 110, 220, 120, 290, 170)
    ctx.stroke()
    ellipse(ctx, 250, 138, 26, 28)
    fs(ctx, BLACK, LW * 0.6)
    shine_line(ctx, [(240, 122), (254, 118)], 4, 0.4)
    # tricorn hat
    ctx.move_to(60, 78)
    ctx.curve_to(100, 96, 160, 74, 200, 86)
    ctx.curve_to(240, 74, 300, 96, 340, 78)
    ctx.curve_to(330, 40, 300, 30, 290, 42)
    ctx.curve_to(270, -16, 130, -16, 110, 42)
    ctx.curve_to(100, 30, 70, 40, 60, 78)
    ctx.close_path()
    fs(ctx, BLACK)
    ctx.move_to(72, 70)
    ctx.curve_to(120, 84, 160, 66, 200, 76)
    ctx.curve_to(240, 66, 280, 84, 328, 70)
    ctx.set_source_rgba(*GOLD)
    ctx.set_line_width(6)
    ctx.stroke()
    # bones and a smiling puppy skull: a bone cross with a paw
    bone(ctx, 200, 38, 64, 12, angle=0.6, lw=3)
    bone(ctx, 200, 38, 64, 12, angle=-0.6, lw=3)
    paw_print(ctx, 200, 36, 26, fill=WHITE_C, lw=2.5)


def pirate_front(ctx, b):
    # a brass spyglass leaning on the left paw
    ctx.save()
    ctx.translate(92, 330)
    ctx.rotate(-0.9)
    rounded_rect(ctx, -10, -14, 70, 28, 8)
    fs(ctx, LEATHER, LW * 0.7)
    rounded_rect(ctx, 56, -17, 34, 34, 8)
    fs(ctx, GOLD, LW * 0.7)
    rounded_rect(ctx, 86, -12, 14, 24, 5)
    fs(ctx, GOLD_LIGHT, LW * 0.6)
    ctx.restore()


# ------------------------------------------------------------------ 3 chef

def chef_body(ctx, b):
    coat_fill(ctx, WHITE_C)
    buttons(ctx, 176, (300, 332, 364), col=SILVER)
    buttons(ctx, 224, (300, 332, 364), col=SILVER)


def chef_neck(ctx, b):
    smooth_closed(ctx, [(134, 240), (200, 270), (266, 240), (268, 262), (200, 290), (132, 262)], 0.3)
    fs(ctx, RED, LW * 0.8)
    smooth_closed(ctx, [(200, 276), (226, 300), (204, 318), (196, 318), (174, 300)], 0.4)
    fs(ctx, RED, LW * 0.7)


def chef_head(ctx, b):
    rounded_rect(ctx, 128, 40, 144, 52, 10)
    fs(ctx, WHITE_C)
    ctx.new_path()
    scallop_path(ctx, [(130, 48), (118, 8), (150, -18), (200, -26), (250, -18), (282, 8), (270, 48)], 9, 8)
    fs(ctx, WHITE_C)
    ctx.set_source_rgba(*with_alpha(SKY, 0.35))
    ellipse(ctx, 236, 10, 26, 14)
    ctx.fill()
    ctx.set_source_rgba(*with_alpha(OUTLINE, 0.5))
    ctx.set_line_width(3)
    for x in (164, 200, 236):
        ctx.move_to(x, 50)
        ctx.line_to(x, 86)
    ctx.stroke()


def chef_front(ctx, b):
    ctx.save()
    ctx.translate(300, 350)
    ctx.rotate(0.45)
    rounded_rect(ctx, -7, -110, 14, 110, 7)
    fs(ctx, c("#E1A75E"), LW * 0.7)
    ellipse(ctx, 0, -124, 22, 30)
    fs(ctx, c("#E1A75E"), LW * 0.7)
    ellipse(ctx, 0, -128, 12, 18)
    ctx.set_source_rgba(*c("#C98A4B"))
    ctx.fill()
    ctx.restore()


# ------------------------------------------------------------------ 4 ballerina

def ballet_body(ctx, b):
    coat_fill(ctx, PINK_C)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    for i in range(7):
        ctx.new_sub_path()
        ctx.arc(140 + i * 20, 300 + (i % 2) * 18, 4, 0, 2 * math.pi)
        ctx.fill()


def ballet_skirt(ctx, b):
    for k, (col, ry) in enumerate(((PINK_DEEP, 0), (PINK_C, -10), (c("#FFD6E0"), -20))):
        ctx.new_path()
        scallop_path(ctx, [(70, 324 + ry), (200, 300 + ry), (330, 324 + ry), (360, 350 + ry),
                           (200, 366 + ry), (40, 350 + ry)], 18, 7)
        fs(ctx, col, LW * 0.6)


def ballet_neck(ctx, b):
    # a satin ribbon bow
    for side in (-1, 1):
        smooth_closed(ctx, [(200, 262), (200 + side * 40, 240), (200 + side * 46, 282)], 0.5)
        fs(ctx, PINK_DEEP, LW * 0.7)
    ctx.new_sub_path()
    ctx.arc(200, 262, 12, 0, 2 * math.pi)
    fs(ctx, PINK_C, LW * 0.7)


def ballet_head(ctx, b):
    # tiara
    smooth_closed(ctx, [(130, 76), (150, 48), (176, 56), (200, 16), (224, 56), (250, 48), (270, 76),
                        (200, 66)], 0.2)
    fs(ctx, SILVER, LW * 0.7)
    for x, y, col in ((200, 42, PINK_DEEP), (156, 62, c("#8CC8F0")), (244, 62, c("#8CC8F0"))):
        ctx.new_sub_path()
        ctx.arc(x, y, 8, 0, 2 * math.pi)
        fs(ctx, col, LW * 0.4)
    sparkle(ctx, 226, 28, 10)


# ------------------------------------------------------------------ 5 astronaut

def astro_body(ctx, b):
    coat_fill(ctx, c("#F4F6F8"))
    rounded_rect(ctx, 162, 292, 76, 54, 10)
    fs(ctx, c("#8FA3B8"), LW * 0.6)
    for i, col in enumerate((RED, YELLOW, GREEN)):
        ctx.new_sub_path()
        ctx.arc(180 + i * 20, 310, 6, 0, 2 * math.pi)
        fs(ctx, col, LW * 0.35)
    rounded_rect(ctx, 172, 324, 56, 10, 4)
    fs(ctx, BLUE_LIGHT, LW * 0.35)


def astro_neck(ctx, b):
    band(ctx, 112, 288, 236, 36, 24, SILVER_DEEP)


def astro_head(ctx, b):
    # a glass bubble round the head, with a shine
    ctx.new_sub_path()
    ctx.arc(200, 150, 168, 0, 2 * math.pi)
    ctx.set_source_rgba(*with_alpha(SKY_LIGHT, 0.28))
    ctx.fill_preserve()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(LW)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(200, 150, 160, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.set_line_width(14)
    ctx.arc(200, 150, 138, math.pi * 1.12, math.pi * 1.4)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(104, 48, 7, 0, 2 * math.pi)
    ctx.fill()
    # antenna
    ctx.move_to(300, 34)
    ctx.line_to(322, -14)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(324, -18, 10, 0, 2 * math.pi)
    fs(ctx, RED, LW * 0.5)


def astro_front(ctx, b):
    # a patch with a star on the shoulder
    ctx.new_sub_path()
    ctx.arc(116, 292, 20, 0, 2 * math.pi)
    fs(ctx, NAVY, LW * 0.5)
    star(ctx, 116, 292, 12, fill=YELLOW, lw=2)


# ------------------------------------------------------------------ 6 wizard

def wizard_back(ctx, b):
    smooth_closed(ctx, [(120, 240), (280, 240), (340, 330), (356, 392), (44, 392), (60, 330)], 0.5)
    fs(ctx, PURPLE_DEEP)


def wizard_body(ctx, b):
    coat_fill(ctx, PURPLE)
    for x, y, r in ((140, 300, 9), (250, 330, 11), (180, 360, 7), (270, 280, 6), (120, 350, 8)):
        star(ctx, x, y, r, fill=YELLOW, lw=0)


def wizard_neck(ctx, b):
    smooth_closed(ctx, [(130, 238), (200, 262), (270, 238), (276, 262), (200, 290), (124, 262)], 0.3)
    fs(ctx, GOLD, LW * 0.7)
    ctx.new_sub_path()
    ctx.arc(200, 284, 14, 0, 2 * math.pi)
    fs(ctx, c("#7EC8F0"), LW * 0.6)


def wizard_head(ctx, b):
    # a tall floppy hat with a moon and stars
    ctx.move_to(86, 82)
    ctx.curve_to(130, 40, 160, -10, 214, -36)
    ctx.curve_to(240, -46, 276, -30, 290, -12)
    ctx.curve_to(262, -22, 240, -14, 250, 10)
    ctx.curve_to(262, 40, 290, 60, 314, 82)
    ctx.close_path()
    fs(ctx, PURPLE)
    ctx.move_to(70, 86)
    ctx.curve_to(140, 104, 260, 104, 330, 86)
    ctx.curve_to(334, 70, 320, 64, 300, 70)
    ctx.curve_to(240, 82, 160, 82, 100, 70)
    ctx.curve_to(80, 64, 66, 70, 70, 86)
    ctx.close_path()
    fs(ctx, PURPLE_DEEP)
    star(ctx, 292, -14, 14, fill=YELLOW, lw=LW * 0.5)
    star(ctx, 178, 40, 11, fill=YELLOW, lw=LW * 0.4)
    star(ctx, 230, 20, 8, fill=YELLOW, lw=LW * 0.4)
    # moon
    ctx.new_sub_path()
    ctx.arc(200, 2, 14, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(208, -4, 12, 2 * math.pi, 0)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source_rgba(*GOLD_LIGHT)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def wizard_front(ctx, b):
    ctx.save()
    ctx.translate(318, 360)
    ctx.rotate(0.35)
    rounded_rect(ctx, -6, -120, 12, 120, 6)
    fs(ctx, LEATHER, LW * 0.6)
    ctx.restore()
    star(ctx, 360, 250, 24, fill=YELLOW, lw=LW * 0.6)
    sparkle(ctx, 392, 220, 12)
    sparkle(ctx, 338, 214, 8)


# ------------------------------------------------------------------ 7 knight

def knight_body(ctx, b):
    coat_fill(ctx, SILVER)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ellipse(ctx, 160, 290, 20, 40, 0.3)
    ctx.fill()
    # tabard with a crown
    rounded_rect(ctx, 150, 262, 100, 140, 18)
    fs(ctx, BLUE, LW * 0.6)
    star(ctx, 200, 318, 18, fill=YELLOW, lw=LW * 0.4)


def knight_head(ctx, b):
    # a round silver cap with a red plume, between the big ears
    ctx.move_to(120, 90)
    ctx.curve_to(120, 30, 280, 30, 280, 90)
    ctx.close_path()
    fs(ctx, SILVER)
    ctx.move_to(112, 90)
    ctx.line_to(288, 90)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(LW * 1.9)
    ctx.stroke()
    ctx.move_to(114, 90)
    ctx.line_to(286, 90)
    ctx.set_source_rgba(*SILVER_DEEP)
    ctx.set_line_width(LW * 0.9)
    ctx.stroke()
    shine_line(ctx, [(150, 60), (176, 46)], 7, 0.7)
    ctx.new_path()
    scallop_path(ctx, [(196, 44), (188, 14), (202, -20), (236, -32), (256, -20), (226, -4), (212, 40)], 9, 5)
    fs(ctx, RED)


def knight_front(ctx, b):
    # a shield leaning on the right side
    ctx.save()
    ctx.translate(330, 320)
    ctx.rotate(0.12)
    smooth_closed(ctx, [(-50, -64), (0, -74), (50, -64), (46, 10), (0, 66), (-46, 10)], 0.35)
    fs(ctx, RED)
    smooth_closed(ctx, [(-36, -52), (0, -60), (36, -52), (33, 6), (0, 50), (-33, 6)], 0.35)
    ctx.set_source_rgba(*GOLD)
    ctx.set_line_width(6)
    ctx.stroke()
    paw_print(ctx, 0, -8, 48, fill=GOLD_LIGHT, lw=3)
    ctx.restore()


# ------------------------------------------------------------------ 8 doctor

def doctor_body(ctx, b):
    coat_fill(ctx, WHITE_C)
    ctx.set_source_rgba(*with_alpha(SKY, 0.3))
    ctx.rectangle(0, 222, 400, 400)
    ctx.fill()
    coat_fill(ctx, c("#FBFDFF"), 228)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(LW * 0.5)
    ctx.move_to(176, 246)
    ctx.line_to(200, 320)
    ctx.line_to(224, 246)
    ctx.stroke()
    buttons(ctx, 200, (340, 368), col=BLUE_LIGHT, r=6)
    rounded_rect(ctx, 236, 320, 40, 40, 6)
    fs(ctx, WHITE_C, LW * 0.45)
    ctx.set_source_rgba(*RED)
    ctx.rectangle(251, 328, 10, 24)
    ctx.rectangle(244, 335, 24, 10)
    ctx.fill()


def doctor_neck(ctx, b):
    # stethoscope
    ctx.move_to(140, 246)
    ctx.curve_to(130, 300, 160, 330, 176, 340)
    ctx.move_to(260, 246)
    ctx.curve_to(270, 290, 250, 300, 236, 300)
    for col, w in ((OUTLINE, 11), (c("#5B6C80"), 5)):
        ctx.set_source_rgba(*col)
        ctx.set_line_width(w)
        ctx.stroke_preserve()
    ctx.new_path()
    ctx.new_sub_path()
    ctx.arc(178, 344, 12, 0, 2 * math.pi)
    fs(ctx, SILVER, LW * 0.6)


def doctor_head(ctx, b):
    ctx.move_to(92, 96)
    ctx.curve_to(130, 56, 270, 56, 308, 96)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(16)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*c("#5B6C80"))
    ctx.set_line_width(8)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(200, 60, 26, 0, 2 * math.pi)
    fs(ctx, SILVER, LW * 0.7)
    ctx.new_sub_path()
    ctx.arc(200, 60, 10, 0, 2 * math.pi)
    fs(ctx, c("#5B6C80"), LW * 0.4)
    shine_line(ctx, [(186, 48), (194, 42)], 4, 0.8)


# ------------------------------------------------------------------ 9 cowboy

def cowboy_body(ctx, b):
    for side in (-1, 1):
        mirror(ctx, side, lambda: (poly(ctx, [(0, 222), (178, 222), (168, 300), (186, 400), (0, 400)]),
                                    fs(ctx, LEATHER, LW * 0.6)))
    ctx.set_source_rgba(*c("#FFF4DC"))
    for side in (-1, 1):
        for y in (300, 330, 360):
            ctx.new_sub_path()
            ctx.arc(200 + side * 48, y, 3, 0, 2 * math.pi)
            ctx.fill()
    star_badge(ctx, 150, 300, 20)


def cowboy_neck(ctx, b):
    smooth_closed(ctx, [(130, 240), (200, 264), (270, 240), (272, 260), (226, 282), (200, 316),
                        (174, 282), (128, 260)], 0.3)
    fs(ctx, RED, LW * 0.7)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    for x, y in ((170, 262), (200, 272), (230, 262), (200, 296), (150, 254), (250, 254)):
        ctx.new_sub_path()
        ctx.arc(x, y, 3.5, 0, 2 * math.pi)
        ctx.fill()


def cowboy_head(ctx, b):
    ctx.move_to(40, 84)
    ctx.curve_to(60, 100, 120, 104, 200, 100)
    ctx.curve_to(280, 104, 340, 100, 360, 84)
    ctx.curve_to(370, 60, 350, 50, 330, 62)
    ctx.curve_to(300, 80, 100, 80, 70, 62)
    ctx.curve_to(50, 50, 30, 60, 40, 84)
    ctx.close_path()
    fs(ctx, c("#C98A4B"))
    ctx.move_to(122, 74)
    ctx.curve_to(110, 20, 140, -6, 170, 0)
    ctx.curve_to(186, 4, 190, 16, 200, 16)
    ctx.curve_to(210, 16, 214, 4, 230, 0)
    ctx.curve_to(260, -6, 290, 20, 278, 74)
    ctx.curve_to(240, 84, 160, 84, 122, 74)
    ctx.close_path()
    fs(ctx, c("#C98A4B"))
    ctx.move_to(124, 62)
    ctx.curve_to(170, 72, 230, 72, 276, 62)
    ctx.set_source_rgba(*LEATHER_DEEP)
    ctx.set_line_width(10)
    ctx.stroke()


def cowboy_front(ctx, b):
    # a rope lasso loop by the left paw
    ctx.new_path()
    ellipse(ctx, 76, 340, 46, 30, -0.2)
    for col, w in ((OUTLINE, 12), (c("#E8C887"), 6)):
        ctx.set_source_rgba(*col)
        ctx.set_line_width(w)
        ctx.stroke_preserve()
    ctx.new_path()


# ------------------------------------------------------------------ 10 police

def police_body(ctx, b):
    coat_fill(ctx, c("#6A9FE0"))
    ctx.move_to(176, 240)
    ctx.line_to(200, 270)
    ctx.line_to(224, 240)
    ctx.close_path()
    fs(ctx, WHITE_C, LW * 0.4)
    smooth_closed(ctx, [(192, 262), (208, 262), (214, 330), (200, 346), (186, 330)], 0.2)
    fs(ctx, NAVY, LW * 0.4)
    for x in (150, 250):
        rounded_rect(ctx, x - 20, 294, 40, 30, 6)
        fs(ctx, c("#5A8CCB"), LW * 0.4)
    star_badge(ctx, 250, 280, 16, GOLD)


def police_head(ctx, b):
    ctx.move_to(98, 76)
    ctx.curve_to(90, 30, 140, 14, 200, 14)
    ctx.curve_to(260, 14, 310, 30, 302, 76)
    ctx.close_path()
    fs(ctx, NAVY)
    rounded_rect(ctx, 104, 64, 192, 24, 8)
    fs(ctx, c("#1E3460"))
    ctx.set_source_rgba(*WHITE_C)
    ctx.rectangle(108, 70, 184, 6)
    ctx.fill()
    ctx.move_to(130, 88)
    ctx.curve_to(160, 112, 240, 112, 270, 88)
    ctx.close_path()
    fs(ctx, BLACK, LW * 0.7)
    star(ctx, 200, 44, 16, fill=GOLD, lw=LW * 0.5)


def police_front(ctx, b):
    # a whistle on a cord
    ctx.move_to(230, 250)
    ctx.curve_to(250, 290, 280, 300, 290, 310)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke()
    rounded_rect(ctx, 284, 302, 40, 22, 10)
    fs(ctx, SILVER, LW * 0.6)


# ------------------------------------------------------------------ 11 painter

def painter_body(ctx, b):
    coat_fill(ctx, c("#BFE3F5"))
    for x, y, r, col in ((150, 300, 10, RED), (236, 290, 8, YELLOW), (260, 350, 12, GREEN),
                         (170, 360, 9, PURPLE), (210, 330, 6, ORANGE)):
        ctx.new_path()
        scallop_path(ctx, [(x - r, y), (x, y - r), (x + r, y), (x, y + r)], 6, r * 0.35)
        ctx.set_source_rgba(*col)
        ctx.fill()


def painter_neck(ctx, b):
    # a big floppy bow tie
    for side in (-1, 1):
        smooth_closed(ctx, [(200, 262), (200 + side * 44, 238), (200 + side * 48, 290)], 0.5)
        fs(ctx, c("#FF8A7A"), LW * 0.7)
    ctx.new_sub_path()
    ctx.arc(200, 264, 11, 0, 2 * math.pi)
    fs(ctx, CORAL_DEEP, LW * 0.7)


def painter_head(ctx, b):
    smooth_closed(ctx, [(96, 82), (120, 34), (200, 18), (300, 30), (330, 66), (304, 84), (200, 86)], 0.6)
    fs(ctx, RED)
    rounded_rect(ctx, 192, 4, 14, 20, 5)
    fs(ctx, RED_DEEP, LW * 0.5)
    shine_line(ctx, [(150, 40), (190, 30)], 6, 0.35)


def painter_front(ctx, b):
    ctx.save()
    ctx.translate(318, 332)
    ctx.rotate(-0.2)
    ctx.new_path()
    ctx.move_to(-56, 0)
    ctx.curve_to(-56, -44, 56, -50, 60, -4)
    ctx.curve_to(62, 30, 10, 44, -20, 36)
    ctx.curve_to(-30, 34, -22, 20, -34, 20)
    ctx.curve_to(-50, 22, -56, 14, -56, 0)
    ctx.close_path()
    fs(ctx, c("#E8C887"))
    for x, y, col in ((-30, -14, RED), (-6, -26, YELLOW), (22, -24, GREEN), (38, -2, BLUE), (20, 18, PURPLE)):
        ctx.new_sub_path()
        ctx.arc(x, y, 9, 0, 2 * math.pi)
        fs(ctx, col, LW * 0.35)
    ctx.restore()
    ctx.save()
    ctx.translate(96, 352)
    ctx.rotate(-0.5)
    rounded_rect(ctx, -5, -100, 10, 100, 5)
    fs(ctx, LEATHER, LW * 0.5)
    smooth_closed(ctx, [(0, -132), (9, -108), (6, -96), (-6, -96), (-9, -108)], 0.5)
    fs(ctx, BLUE, LW * 0.5)
    ctx.restore()


# ------------------------------------------------------------------ 12 explorer

def explorer_body(ctx, b):
    coat_fill(ctx, KHAKI)
    for x in (150, 250):
        rounded_rect(ctx, x - 22, 290, 44, 40, 6)
        fs(ctx, KHAKI_DEEP, LW * 0.4)
        ctx.new_sub_path()
        ctx.arc(x, 300, 4, 0, 2 * math.pi)
        ctx.set_source_rgba(*OUTLINE)
        ctx.fill()


def explorer_neck(ctx, b):
    ctx.move_to(146, 246)
    ctx.curve_to(150, 290, 170, 310, 180, 316)
    ctx.move_to(254, 246)
    ctx.curve_to(250, 290, 230, 310, 220, 316)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()
    for x in (182, 218):
        rounded_rect(ctx, x - 17, 308, 34, 46, 10)
        fs(ctx, BLACK, LW * 0.6)
        ctx.new_sub_path()
        ctx.arc(x, 346, 12, 0, 2 * math.pi)
        fs(ctx, c("#7EC8F0"), LW * 0.45)
        sparkle(ctx, x - 4, 342, 4)


def explorer_head(ctx, b):
    ellipse(ctx, 200, 80, 150, 26)
    fs(ctx, KHAKI)
    ctx.move_to(110, 78)
    ctx.curve_to(110, 6, 290, 6, 290, 78)
    ctx.close_path()
    fs(ctx, KHAKI)
    ctx.move_to(114, 64)
    ctx.curve_to(170, 74, 230, 74, 286, 64)
    ctx.set_source_rgba(*GREEN)
    ctx.set_line_width(12)
    ctx.stroke()
    shine_line(ctx, [(150, 30), (180, 20)], 7, 0.4)


# ------------------------------------------------------------------ 13 superhero

def hero_back(ctx, b):
    smooth_closed(ctx, [(130, 236), (270, 236), (360, 300), (392, 392), (8, 392), (40, 300)], 0.45)
    fs(ctx, RED)


def hero_body(ctx, b):
    coat_fill(ctx, c("#4F8FE0"))
    ctx.new_sub_path()
    ctx.arc(200, 318, 36, 0, 2 * math.pi)
    fs(ctx, YELLOW, LW * 0.6)
    star(ctx, 200, 318, 24, fill=RED, lw=LW * 0.4)
    ctx.rectangle(0, 362, 400, 16)
    ctx.set_source_rgba(*YELLOW)
    ctx.fill()


def hero_neck(ctx, b):
    for side in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(200 + side * 76, 248, 13, 0, 2 * math.pi)
        fs(ctx, YELLOW, LW * 0.6)


def hero_head(ctx, b):
    # a domino mask round the eyes
    ctx.move_to(110, 130)
    ctx.curve_to(110, 96, 180, 98, 200, 116)
    ctx.curve_to(220, 98, 290, 96, 290, 130)
    ctx.curve_to(290, 168, 230, 170, 200, 150)
    ctx.curve_to(170, 170, 110, 168, 110, 130)
    ctx.close_path()
    fs(ctx, RED, LW * 0.7)
    draw_eyes(ctx, b)   # the eyes again, through the mask


# ------------------------------------------------------------------ 14 detective

def detective_body(ctx, b):
    coat_fill(ctx, c("#C9A071"))
    ctx.set_source_rgba(*with_alpha(LEATHER_DEEP, 0.35))
    ctx.set_line_width(3)
    for x in range(0, 400, 24):
        ctx.move_to(x, 222)
        ctx.line_to(x, 400)
    for y in range(222, 400, 24):
        ctx.move_to(0, y)
        ctx.line_to(400, y)
    ctx.stroke()
    buttons(ctx, 200, (300, 336, 372), col=LEATHER_DEEP)


def detective_neck(ctx, b):
    # the short cape of the coat
    ctx.move_to(110, 236)
    ctx.curve_to(160, 262, 240, 262, 290, 236)
    ctx.curve_to(310, 270, 300, 300, 292, 306)
    ctx.curve_to(240, 318, 160, 318, 108, 306)
    ctx.curve_to(100, 300, 90, 270, 110, 236)
    ctx.close_path()
    fs(ctx, c("#B88A5C"))


def detective_head(ctx, b):
    ctx.move_to(100, 84)
    ctx.curve_to(96, 20, 304, 20, 300, 84)
    ctx.close_path()
    path = ctx.copy_path()
    fs(ctx, c("#C9A071"))

    def check():
        ctx.set_source_rgba(*with_alpha(LEATHER_DEEP, 0.4))
        ctx.set_line_width(3)
        for x in range(90, 320, 18):
            ctx.move_to(x, 10)
            ctx.line_to(x, 90)
        for y in range(20, 90, 18):
            ctx.move_to(90, y)
            ctx.line_to(310, y)
        ctx.stroke()
    clip_fill(ctx, path, check)
    stroke_path(ctx, path, LW)
    for side in (-1, 1):
        smooth_closed(ctx, [(200 + side * 90, 66), (200 + side * 136, 84), (200 + side * 100, 96)], 0.4)
        fs(ctx, c("#B88A5C"), LW * 0.6)
    rounded_rect(ctx, 190, 14, 20, 14, 6)
    fs(ctx, c("#B88A5C"), LW * 0.5)


def detective_front(ctx, b):
    ctx.save()
    ctx.translate(318, 300)
    ctx.rotate(0.5)
    rounded_rect(ctx, -8, 30, 16, 70, 7)
    fs(ctx, LEATHER_DEEP, LW * 0.6)
    ctx.new_sub_path()
    ctx.arc(0, 0, 40, 0, 2 * math.pi)
    fs(ctx, GOLD, LW * 0.8)
    ctx.new_sub_path()
    ctx.arc(0, 0, 30, 0, 2 * math.pi)
    ctx.set_source_rgba(*with_alpha(SKY_LIGHT, 0.55))
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.set_line_width(5)
    ctx.arc(0, 0, 20, math.pi * 1.1, math.pi * 1.5)
    ctx.stroke()
    ctx.restore()


# ------------------------------------------------------------------ 15 sailor

def sailor_body(ctx, b):
    coat_fill(ctx, WHITE_C)
    ctx.rectangle(0, 372, 400, 30)
    ctx.set_source_rgba(*NAVY)
    ctx.fill()


def sailor_neck(ctx, b):
    ctx.move_to(120, 236)
    ctx.curve_to(160, 262, 240, 262, 280, 236)
    ctx.line_to(292, 290)
    ctx.line_to(200, 322)
    ctx.line_to(108, 290)
    ctx.close_path()
    fs(ctx, NAVY)
    ctx.move_to(122, 278)
    ctx.line_to(200, 306)
    ctx.line_to(278, 278)
    ctx.set_source_rgba(*WHITE_C)
    ctx.set_line_width(5)
    ctx.stroke()
    for side in (-1, 1):
        smooth_closed(ctx, [(200, 312), (200 + side * 30, 300), (200 + side * 22, 346)], 0.4)
        fs(ctx, RED, LW * 0.6)
    ctx.new_sub_path()
    ctx.arc(200, 314, 10, 0, 2 * math.pi)
    fs(ctx, RED_DEEP, LW * 0.6)


def sailor_head(ctx, b):
    ctx.save()
    ctx.translate(212, 50)
    ctx.rotate(0.12)
    ctx.move_to(-80, 10)
    ctx.curve_to(-84, -40, 84, -40, 80, 10)
    ctx.close_path()
    fs(ctx, WHITE_C)
    rounded_rect(ctx, -92, 0, 184, 30, 14)
    fs(ctx, WHITE_C)
    ctx.rectangle(-88, 10, 176, 8)
    ctx.set_source_rgba(*NAVY)
    ctx.fill()
    ctx.restore()


def sailor_front(ctx, b):
    # a life ring by the right paw
    ctx.new_sub_path()
    ctx.arc(330, 336, 44, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(330, 336, 22, 2 * math.pi, 0)
    path = ctx.copy_path()
    fs(ctx, WHITE_C)

    def bands():
        for k in range(4):
            a = k * math.pi / 2 + 0.4
            ctx.move_to(330, 336)
            ctx.arc(330, 336, 50, a, a + 0.55)
            ctx.close_path()
            ctx.set_source_rgba(*RED)
            ctx.fill()
    clip_fill(ctx, path, bands)
    stroke_path(ctx, path, LW * 0.8)


# ------------------------------------------------------------------ 16 gardener

def garden_body(ctx, b):
    coat_fill(ctx, c("#FFE2A8"))
    rounded_rect(ctx, 140, 270, 120, 140, 20)
    fs(ctx, GREEN, LW * 0.6)
    rounded_rect(ctx, 168, 310, 64, 40, 8)
    fs(ctx, c("#4E9A3C"), LW * 0.4)
    flower(ctx, 186, 300, 12, petal=PINK_C, lw=2)


def garden_head(ctx, b):
    ellipse(ctx, 200, 78, 158, 30)
    fs(ctx, c("#F6D97A"))
    ctx.move_to(120, 76)
    ctx.curve_to(116, 20, 284, 20, 280, 76)
    ctx.close_path()
    fs(ctx, c("#F6D97A"))
    ctx.set_source_rgba(*with_alpha(c("#C9A03E"), 0.7))
    ctx.set_line_width(2.5)
    for x in range(130, 280, 16):
        ctx.move_to(x, 30 + abs(x - 200) * 0.25)
        ctx.line_to(x + 6, 74)
    ctx.stroke()
    ctx.move_to(122, 62)
    ctx.curve_to(170, 72, 230, 72, 278, 62)
    ctx.set_source_rgba(*PINK_DEEP)
    ctx.set_line_width(12)
    ctx.stroke()
    flower(ctx, 268, 56, 18, petal=WHITE_C)
    flower(ctx, 292, 72, 13, petal=PINK_C)


def garden_front(ctx, b):
    # a watering can with drops
    ctx.save()
    ctx.translate(322, 336)
    ctx.move_to(24, -10)
    ctx.line_to(70, -50)
    ctx.line_to(78, -42)
    ctx.line_to(30, 10)
    ctx.close_path()
    fs(ctx, TEAL, LW * 0.6)
    rounded_rect(ctx, -40, -30, 72, 64, 12)
    fs(ctx, TEAL, LW * 0.8)
    ctx.arc(-4, -34, 24, math.pi, 2 * math.pi)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(LW)
    ctx.stroke()
    shine_line(ctx, [(-30, -18), (-30, 10)], 6, 0.5)
    for dx, dy in ((84, -34), (92, -16), (80, -8)):
        ctx.new_sub_path()
        ctx.arc(dx, dy, 5, 0, 2 * math.pi)
        fs(ctx, SKY, 2)
    ctx.restore()


# ------------------------------------------------------------------ 17 builder

def builder_body(ctx, b):
    coat_fill(ctx, c("#7EA6C8"))
    for side in (-1, 1):
        mirror(ctx, side, lambda: (poly(ctx, [(0, 222), (184, 222), (176, 400), (0, 400)]),
                                    fs(ctx, ORANGE, LW * 0.5)))
    for y in (300, 344):
        ctx.rectangle(0, y, 176, 12)
        ctx.rectangle(224, y, 176, 12)
        ctx.set_source_rgba(*c("#FFF7B0"))
        ctx.fill()
    rounded_rect(ctx, 60, 364, 280, 22, 6)
    fs(ctx, LEATHER, LW * 0.5)


def builder_head(ctx, b):
    ctx.move_to(104, 86)
    ctx.curve_to(104, 10, 296, 10, 296, 86)
    ctx.close_path()
    fs(ctx, YELLOW)
    ctx.move_to(80, 88)
    ctx.curve_to(140, 98, 260, 98, 320, 88)
    ctx.curve_to(324, 76, 312, 70, 296, 76)
    ctx.curve_to(240, 86, 160, 86, 104, 76)
    ctx.curve_to(88, 70, 76, 76, 80, 88)
    ctx.close_path()
    fs(ctx, GOLD)
    rounded_rect(ctx, 188, 16, 24, 66, 10)
    fs(ctx, GOLD, LW * 0.6)
    shine_line(ctx, [(136, 50), (160, 34)], 8, 0.5)


def builder_front(ctx, b):
    ctx.save()
    ctx.translate(330, 340)
    ctx.rotate(-0.5)
    rounded_rect(ctx, -9, -10, 18, 84, 8)
    fs(ctx, SILVER_DEEP, LW * 0.6)
    ctx.move_to(-26, -10)
    ctx.curve_to(-30, -40, -8, -52, 0, -46)
    ctx.line_to(0, -26)
    ctx.line_to(10, -26)
    ctx.line_to(10, -46)
    ctx.curve_to(24, -52, 36, -40, 26, -10)
    ctx.close_path()
    fs(ctx, SILVER, LW * 0.6)
    ctx.restore()


# ------------------------------------------------------------------ 18 pilot

def pilot_body(ctx, b):
    coat_fill(ctx, LEATHER)
    ctx.set_source_rgba(*c("#FFF4DC"))
    ctx.rectangle(0, 372, 400, 24)
    ctx.fill()
    # wings badge
    for side in (-1, 1):
        smooth_closed(ctx, [(250, 292), (250 + side * 30, 284), (250 + side * 24, 298)], 0.4)
        fs(ctx, GOLD, LW * 0.4)
    ctx.new_sub_path()
    ctx.arc(250, 292, 7, 0, 2 * math.pi)
    fs(ctx, GOLD, LW * 0.4)


def pilot_neck(ctx, b):
    band(ctx, 120, 280, 240, 32, 26, WHITE_C)
    ctx.move_to(132, 258)
    ctx.curve_to(100, 262, 80, 250, 50, 262)
    ctx.curve_to(60, 274, 50, 284, 36, 296)
    ctx.curve_to(70, 296, 100, 290, 140, 276)
    ctx.close_path()
    fs(ctx, WHITE_C, LW * 0.7)


def pilot_head(ctx, b):
    ctx.move_to(92, 110)
    ctx.curve_to(80, 10, 320, 10, 308, 110)
    ctx.curve_to(280, 80, 120, 80, 92, 110)
    ctx.close_path()
    fs(ctx, LEATHER)
    ctx.move_to(200, 24)
    ctx.line_to(200, 84)
    ctx.set_source_rgba(*LEATHER_DEEP)
    ctx.set_line_width(5)
    ctx.stroke()
    # goggles on the forehead
    ctx.move_to(100, 66)
    ctx.line_to(300, 66)
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(12)
    ctx.stroke()
    for x in (164, 236):
        ctx.new_sub_path()
        ctx.arc(x, 60, 26, 0, 2 * math.pi)
        fs(ctx, SILVER, LW * 0.8)
        ctx.new_sub_path()
        ctx.arc(x, 60, 17, 0, 2 * math.pi)
        fs(ctx, c("#8FD0F0"), LW * 0.5)
        shine_line(ctx, [(x - 8, 52), (x - 2, 48)], 4, 0.9)


# ------------------------------------------------------------------ 19 football player

def football_body(ctx, b):
    coat_fill(ctx, GREEN)
    ctx.rectangle(0, 222, 400, 30)
    ctx.set_source_rgba(*WHITE_C)
    ctx.fill()
    ctx.select_font_face(FONT_ROUND, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(64)
    ext = ctx.text_extents("7")
    ctx.move_to(200 - ext.width / 2 - ext.x_bearing, 352)
    ctx.text_path("7")
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(7)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*WHITE_C)
    ctx.fill()


def football_head(ctx, b):
    ctx.move_to(84, 84)
    ctx.curve_to(140, 60, 260, 60, 316, 84)
    ctx.line_to(318, 106)
    ctx.curve_to(260, 82, 140, 82, 82, 106)
    ctx.close_path()
    fs(ctx, YELLOW, LW * 0.7)


def football_front(ctx, b):
    cx, cy, r = 312, 350, 40
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    path = ctx.copy_path()
    fs(ctx, WHITE_C)

    def patches():
        ctx.set_source_rgba(*BLACK)
        pent = [(cx + 13 * math.cos(a), cy + 13 * math.sin(a))
                for a in [i * 2 * math.pi / 5 - math.pi / 2 for i in range(5)]]
        poly(ctx, pent)
        ctx.fill()
        for k in range(5):
            a = k * 2 * math.pi / 5 - math.pi / 2
            px, py = cx + 38 * math.cos(a + math.pi / 5), cy + 38 * math.sin(a + math.pi / 5)
            ctx.new_sub_path()
            ctx.arc(px, py, 11, 0, 2 * math.pi)
            ctx.fill()
    clip_fill(ctx, path, patches)
    stroke_path(ctx, path, LW * 0.8)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ellipse(ctx, cx - 14, cy - 20, 9, 5, -0.5)
    ctx.fill()


# ------------------------------------------------------------------ 20 king

def king_back(ctx, b):
    smooth_closed(ctx, [(120, 236), (280, 236), (350, 320), (372, 392), (28, 392), (50, 320)], 0.45)
    fs(ctx, c("#D64550"))


def king_body(ctx, b):
    coat_fill(ctx, c("#D64550"))
    rounded_rect(ctx, 176, 222, 48, 200, 10)
    fs(ctx, WHITE_C, LW * 0.4)
    ctx.set_source_rgba(*BLACK)
    for y in (260, 300, 340, 380):
        ellipse(ctx, 200, y, 4, 7)
        ctx.fill()


def king_neck(ctx, b):
    ctx.new_path()
    scallop_path(ctx, [(110, 236), (200, 262), (290, 236), (298, 270), (200, 296), (102, 270)], 16, 6)
    fs(ctx, WHITE_C, LW * 0.8)
    ctx.set_source_rgba(*BLACK)
    for x, y in ((136, 262), (176, 276), (224, 276), (264, 262)):
        ellipse(ctx, x, y, 4, 7)
        ctx.fill()
    ctx.new_sub_path()
    ctx.arc(200, 314, 18, 0, 2 * math.pi)
    fs(ctx, GOLD, LW * 0.6)
    heart(ctx, 200, 314, 18, fill=RED, lw=2)


def king_head(ctx, b):
    poly(ctx, [(116, 84), (106, 14), (146, 44), (172, -6), (200, 34), (228, -6), (254, 44),
               (294, 14), (284, 84)])
    ctx.new_path()
    smooth_closed(ctx, [(116, 84), (106, 14), (146, 44), (172, -6), (200, 34), (228, -6), (254, 44),
                        (294, 14), (284, 84)], 0.08)
    fs(ctx, GOLD)
    rounded_rect(ctx, 110, 66, 180, 24, 8)
    fs(ctx, GOLD_LIGHT, LW * 0.7)
    for x, col in ((150, RED), (200, c("#4FA3D6")), (250, GREEN)):
        ctx.new_sub_path()
        ctx.arc(x, 78, 7, 0, 2 * math.pi)
        fs(ctx, col, LW * 0.4)
    for x, y in ((106, 14), (172, -6), (228, -6), (294, 14)):
        ctx.new_sub_path()
        ctx.arc(x, y, 7, 0, 2 * math.pi)
        fs(ctx, WHITE_C, LW * 0.4)
    sparkle(ctx, 150, 40, 9)


COSTUMES = {
    "firefighter": Costume("firefighter", body=ff_body, sleeve=c("#F2C14E"), sleeve_band=SILVER,
                           head=ff_head, front=ff_front),
    "pirate": Costume("pirate", body=pirate_body, sleeve=WHITE_C, sleeve_band=RED, neck=pirate_neck,
                      hide_collar=True, head=pirate_head, front=pirate_front),
    "chef": Costume("chef", body=chef_body, sleeve=WHITE_C, neck=chef_neck, hide_collar=True,
                    head=chef_head, front=chef_front),
    "ballerina": Costume("ballerina", body=ballet_body, legs_over=ballet_skirt, neck=ballet_neck,
                         hide_collar=True, head=ballet_head),
    "astronaut": Costume("astronaut", body=astro_body, sleeve=c("#F4F6F8"), sleeve_band=c("#4FA3D6"),
                         neck=astro_neck, hide_collar=True, head=astro_head, front=astro_front),
    "wizard": Costume("wizard", back=wizard_back, body=wizard_body, sleeve=PURPLE, neck=wizard_neck,
                      hide_collar=True, head=wizard_head, front=wizard_front),
    "knight": Costume("knight", body=knight_body, sleeve=SILVER, sleeve_band=SILVER_DEEP,
                      head=knight_head, front=knight_front),
    "doctor": Costume("doctor", body=doctor_body, sleeve=WHITE_C, neck=doctor_neck, hide_collar=True,
                      head=doctor_head),
    "cowboy": Costume("cowboy", body=cowboy_body, neck=cowboy_neck, hide_collar=True,
                      head=cowboy_head, front=cowboy_front),
    "police": Costume("police officer", body=police_body, sleeve=c("#6A9FE0"), hide_collar=True,
                      head=police_head, front=police_front),
    "painter": Costume("painter", body=painter_body, sleeve=c("#BFE3F5"), neck=painter_neck,
                       hide_collar=True, head=painter_head, front=painter_front),
    "explorer": Costume("explorer", body=explorer_body, sleeve=KHAKI, neck=explorer_neck,
                        hide_collar=True, head=explorer_head),
    "superhero": Costume("superhero", back=hero_back, body=hero_body, sleeve=c("#4F8FE0"),
                         sleeve_band=RED, neck=hero_neck, hide_collar=True, head=hero_head),
    "detective": Costume("detective", body=detective_body, sleeve=c("#C9A071"), neck=detective_neck,
                         hide_collar=True, head=detective_head, front=detective_front),
    "sailor": Costume("sailor", body=sailor_body, sleeve=WHITE_C, sleeve_band=NAVY, neck=sailor_neck,
                      hide_collar=True, head=sailor_head, front=sailor_front),
    "gardener": Costume("gardener", body=garden_body, sleeve=c("#FFE2A8"), head=garden_head,
                        front=garden_front),
    "builder": Costume("builder", body=builder_body, sleeve=c("#7EA6C8"), head=builder_head,
                       front=builder_front),
    "pilot": Costume("pilot", body=pilot_body, sleeve=LEATHER, sleeve_band=c("#FFF4DC"), neck=pilot_neck,
                     hide_collar=True, head=pilot_head),
    "football": Costume("football player", body=football_body, sleeve=GREEN, sleeve_band=WHITE_C,
                        head=football_head, front=football_front, hide_collar=True),
    "king": Costume("king", back=king_back, body=king_body, sleeve=c("#D64550"), neck=king_neck,
                    hide_collar=True, head=king_head),
}
