"""Speech bubble geometry shared by the story files and the previews: how the
game wraps a bubble's text, and where a bubble and its tail go for a speaker."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from PIL import ImageFont  # noqa: E402

from frame import TAIL_W, TAIL_H, TAIL_JOIN  # noqa: E402

FONT_FILE = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"   # gfx/fonts/Bookman.ttf
GAME_SIZE = 16          # the bubble font the story screen loads; change it here and run
                        # make_comic.py again when the screen loads another size
PAD = 10                # the box's height beyond its lines of text
_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_FILE, size)
    return _fonts[size]


def line_height(f):
    a, d = f.getmetrics()
    return a + d


def wrap(text, width, f):
    """The lines the game's paragraph drawer makes of text in a column of width."""
    words = (text + " ").split(" ")
    if words and words[-1] == "":
        words.pop()
    lines, line, first, i = [], "", 0, 0
    while i < len(words):
        word = words[i]
        if f.getlength(line + " " + word) <= width or i == first:
            line = word if line == "" else line + " " + word
            i += 1
        else:
            lines.append(line.strip())
            line, first = "", i
    lines.append(line)
    return lines


def text_height(text, width, size):
    f = font(size)
    return line_height(f) * len(wrap(text, width, f))


def balanced_width(text, w, air=12):
    """The narrowest box, up to w, in which the game's font still needs no more
    lines than at w: the lines come out even, with no lone word on the last."""
    f = font(GAME_SIZE)
    lines = len(wrap(text, w - air, f))
    best = w - air
    while best > 40 and len(wrap(text, best - 2, f)) <= lines:
        best -= 2
    return best + air


class Bubble:
    """One bubble: its text line, inner box, tail picture and tail position."""

    def __init__(self, text, speaker, w, at=None, kind=None, gap=2):
        sx, sy = speaker
        self.text = text
        self.kind = kind if kind is not None else 0     # 0: tip to the lower left, 1: lower right
        w = balanced_width(text, w)
        self.h = text_height(text, w, GAME_SIZE) + PAD
        self.w = w
        if self.kind == 0:
            self.dX = sx - 4
            join = (self.dX + TAIL_JOIN[0], self.dX + TAIL_JOIN[1])
            at = 0.18 if at is None else at
        else:
            self.dX = sx - (TAIL_W - 4)
            join = (self.dX + TAIL_W - TAIL_JOIN[1], self.dX + TAIL_W - TAIL_JOIN[0])
            at = 0.82 if at is None else at
        mid = (join[0] + join[1]) / 2.0
        self.x = int(round(mid - at * w))
        self.x = max(join[1] + 8 - w, min(join[0] - 8, self.x))
        self.y = int(sy - gap - (TAIL_H - 4) - self.h)
        self.dy = self.y + self.h
        assert self.x + 8 <= join[0] and join[1] <= self.x + w - 8, text
        assert self.x >= 20 and self.x + w <= 1004 and self.y >= 50, (text, self.x, self.y)

    def dim(self):
        return (self.x, self.y, self.w, self.h)
