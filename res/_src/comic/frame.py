"""Speech bubbles and the story screen's own widgets.

The nine frame pieces are cut from one drawn bubble, so corners and edges meet
pixel for pixel. The game draws them around a bubble's inner box (x, y, w, h):
corners and edges sit outside the box (each top-left piece overlapping the
box's first row or column by one pixel), the centre piece is stretched over it.
The tails are drawn with their top-left corner on the box's bottom line and
cover the frame's bottom outline between their two sides.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "game"))

from common import *  # noqa: E402,F401,F403

OUT = "gfx/story/comic/"
GUI = "gfx/gui/story/"

S = 18          # frame thickness outside the inner box
LW = 4.0        # outline width
SHADOW = 4      # soft shadow under the bottom and right edges
INNER = 8       # inner box of the drawn bubble (the middle strips are cut from it)
BUBBLE = WHITE
TAIL_W, TAIL_H = 44, 52
# Rows of the frame's bottom outline, counted from the inner box's bottom.
OUTLINE_ROW0 = S - SHADOW - LW
OUTLINE_ROW1 = S - SHADOW


def drawn_bubble():
    n = S + INNER + S
    surf, ctx = canvas(n, n)
    inset = LW / 2.0
    size = n - SHADOW - 2 * inset
    # shadow, then the bubble
    rounded_rect(ctx, inset + SHADOW * 0.5, inset + SHADOW, size, size, S - 2)
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.22))
    ctx.fill()
    rounded_rect(ctx, inset, inset, size, size, S - 2)
    fill_stroke(ctx, BUBBLE, LW)
    return to_pil(surf)


def cut_frame():
    img = drawn_bubble()
    a, b = S, S + INNER          # first inner column/row, first column/row past it
    n = img.width
    mid = a + 2                  # a 4-pixel strip from the middle of the inner box
    pieces = {
        "lewo-gora.png": (0, 0, a + 1, a + 1),
        "gora.png": (mid, 0, mid + 4, a + 1),
        "prawo-gora.png": (b, 0, n, a + 1),
        "lewo.png": (0, mid, a + 1, mid + 4),
        "prawo.png": (b, mid, n, mid + 4),
        "lewo-Dol.png": (0, b, a + 1, n),
        "dol.png": (mid, b, mid + 4, n),
        "prawo-dol.png": (b, b, n, n),
        "srodek.png": (mid, mid, mid + 4, mid + 4),
    }
    for name, box in pieces.items():
        save_png(img.crop(box), OUT + name)


def make_tail(to_right):
    """The tail: its top rows match the frame's bottom band, its tip points down."""
    surf, ctx = canvas(TAIL_W, TAIL_H)
    if to_right:
        ctx.translate(TAIL_W, 0)
        ctx.scale(-1, 1)
    left, right = 12, 34
    top = OUTLINE_ROW0 - 1
    tip = (4, TAIL_H - 4)
    # shadow of the tail
    ctx.save()
    ctx.translate(SHADOW * 0.5, SHADOW * 0.6)
    ctx.move_to(left, top + 3)
    ctx.curve_to(left, top + 18, tip[0] + 6, tip[1] - 14, tip[0], tip[1])
    ctx.curve_to(tip[0] + 16, tip[1] - 10, right - 2, top + 16, right, top + 3)
    ctx.close_path()
    ctx.set_source_rgba(*with_alpha(OUTLINE_DARK, 0.22))
    ctx.fill()
    ctx.restore()
    # white body over the frame's bottom band, then the two outlined sides
    ctx.move_to(left, top - 3)
    ctx.line_to(left, top + 3)
    ctx.curve_to(left, top + 18, tip[0] + 6, tip[1] - 14, tip[0], tip[1])
    ctx.curve_to(tip[0] + 16, tip[1] - 10, right - 2, top + 16, right, top + 3)
    ctx.line_to(right, top - 3)
    ctx.close_path()
    ctx.set_source_rgba(*BUBBLE)
    ctx.fill()
    ctx.set_source_rgba(*OUTLINE)
    ctx.set_line_width(LW)
    ctx.move_to(left, top + 1)
    ctx.curve_to(left, top + 18, tip[0] + 6, tip[1] - 14, tip[0], tip[1])
    ctx.curve_to(tip[0] + 16, tip[1] - 10, right - 2, top + 16, right, top + 1)
    ctx.stroke()
    return to_pil(surf)


# Where a tail's tip lands, from the tail's top-left corner.
TIP_LEFT = (4, TAIL_H - 4)
TIP_RIGHT = (TAIL_W - 4, TAIL_H - 4)
TAIL_JOIN = (12, 34)   # the columns where the sides meet the frame (left-pointing tail)

# The skip button: a candy pill like the game's other buttons, in the paper
# strip under the panels (y 724..768) at the right, clear of the click hint;
# whole on the screen also at its 1.1 hover scale.
SKIP_W, SKIP_H = 160, 40
SKIP_POS = (934, 744)
SKIP_FONT = 22
SKIP_ADD = (14, -3)   # the word's offset from the button's centre, right of the arrows


def icon_skip(ctx, cx, cy):
    # two arrows: "skip ahead"
    for dx in (-8, 5):
        x = cx + dx
        ctx.move_to(x - 5, cy - 8)
        ctx.line_to(x + 7, cy)
        ctx.line_to(x - 5, cy + 8)
        ctx.close_path()
        fill_stroke(ctx, WHITE, 3)


def make_skip():
    return pill_button(SKIP_W, SKIP_H, PILL_YELLOW, icon_skip, 26)


def layout():
    b = [font_block("skip", SKIP_FONT),
         labelled("skip", "skip.png", SKIP_POS[0], SKIP_POS[1], "[../../../txt/story.txt|1]",
                  "skip", rgb=WHITE_RGB, outline=BROWN, add="%d %d" % SKIP_ADD)]
    write_text(GUI + "story.gui", "\n".join(b))


def main():
    cut_frame()
    save_png(make_tail(False), OUT + "dziubek-1.png")
    save_png(make_tail(True), OUT + "dziubek-2.png")
    save_png(make_skip(), GUI + "skip.png")
    layout()


if __name__ == "__main__":
    main()
