#!/usr/bin/env python3
"""Composes a sample board the way the game draws it, for checking the art:
background, floors with their shadows, the auto-tiled frame, chips with their
shadows and the puzzle glow, chain overlays and the pick cursor.

    /usr/bin/python3 res/_src/board/preview.py [background id | level.lvl] [out.png]

Writes preview.png beside this script (not a game resource).
"""
import os
import sys

from PIL import Image

from board import (BACKGROUNDS, BOARD_DIR, BONUS_KINDS, CELL, CHIP_KINDS, FRAME_PIECES, PUZZLE_KINDS,
                   RES, SELECT_FRAME, TILE_KINDS, background_path, bonus_path, chip_path,
                   frame_path)

# Tile kinds of the sample board; holes are 0.
BOARD = [
    "0011111100",
    "0111221110",
    "1112332111",
    "1120011211",
    "1120110211",
    "1111100111",
    "0111111110",
    "0011111100",
    "0001111000",
]
# Chips: a letter per cell; digits are normal kinds, B/C/H/V/S bonus kinds, P the puzzle chip.
CHIPS = [
    "..1234567.",
    ".2345671C.",
    "3456P12345",
    "4571..6123",
    "562.73.B12",
    "12345..671",
    ".23H56S71.",
    "..4V6712..",
    "...1234...",
]
CHAINS = {(6, 4): 1, (6, 5): 2, (2, 1): 1, (5, 8): 2}
PICKED = (4, 4)
BONUS_LETTERS = {"C": 102, "B": 105, "H": 107, "V": 108, "S": 109}
BOARD_X, BOARD_Y = 534, 406


def load(rel):
    return Image.open(os.path.join(RES, rel)).convert("RGBA")


def shadow_of(img, alpha):
    a = img.split()[3].point(lambda v: int(v * alpha))
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    sh.putalpha(a)
    return sh


def faded(img, alpha):
    if alpha >= 1:
        return img
    out = img.copy()
    out.putalpha(img.split()[3].point(lambda v: int(v * alpha)))
    return out


def blit(screen, img, cx, cy):
    w, h = img.size
    screen.alpha_composite(img, (int(cx) - w // 2, int(cy) - h // 2))


def blit_add(screen, img, cx, cy):
    """Additive blend, the way the puzzle glow is drawn."""
    w, h = img.size
    x0, y0 = int(cx) - w // 2, int(cy) - h // 2
    box = (x0, y0, x0 + w, y0 + h)
    base = screen.crop(box).convert("RGB")
    a = img.split()[3]
    lit = Image.merge("RGB", [Image.composite(ch, Image.new("L", img.size, 0), a)
                              for ch in img.convert("RGB").split()])
    from PIL import ImageChops
    screen.paste(ImageChops.add(base, lit).convert("RGBA"), box)


# ---------------------------------------------------------------- auto-tiling

def frame_lists(tiles, rows, cols, pieces):
    """The frame cells' piece lists, built as the game's auto-tiling does."""
    def tid(i, j):
        if 1 <= i <= rows and 1 <= j <= cols:
            return tiles[i - 1][j - 1]
        return 0

    def inside(i, j):
        return 0 <= i <= rows + 1 and 0 <= j <= cols + 1

    def occ(i, j):
        return 1 if inside(i, j) and tid(i, j) != 0 else 0

    def free(r, c):
        return 1 if 0 <= r < rows and 0 <= c < cols and tiles[r][c] == 0 else 0

    def by_dir(dx, dy, typ):
        for p in pieces:
            if p[2] == dx and p[3] == dy and p[4] == typ:
                return p
        return None

    def add(lst, p):
        if p is not None:
            lst.append(p)

    lists = {}
    p0 = [p for p in pieces if p[0] == 0][0]
    for i in range(rows + 2):
        for j in range(cols + 2):
            lst = [p0]
            if occ(i, j):
                lists[i, j] = lst
                continue
            for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                if inside(i + dy, j + dx) and tid(i + dy, j + dx) > 0:
                    add(lst, by_dir(dx, dy, ""))
            for dx, dy in ((1, 1), (-1, 1), (-1, -1), (1, -1)):
                if inside(i + dy, j + dx) and tid(i + dy, j + dx) > 0:
                    if not occ(i + dy, j) and not occ(i, j + dx):
                        add(lst, by_dir(dx, dy, ""))
            for dx, dy in ((1, 1), (-1, 1), (-1, -1), (1, -1)):
                if inside(i + dy, j + dx) and tid(i + dy, j + dx) > 0:
                    if occ(i + dy, j) and occ(i, j + dx):
                        add(lst, by_dir(dx, dy, "IN"))
            if 1 <= i <= rows - 2 and 1 <= j <= cols - 2 and tid(i, j) == 0:
                a, b = i - 1, j - 1
                f = free
                if f(a - 1, b - 1) and not f(a - 1, b) and not f(a, b - 1):
                    add(lst, by_dir(-1, -1, "IN"))
                if f(a + 1, b + 1) and not f(a + 1, b) and not f(a, b + 1):
                    add(lst, by_dir(1, 1, "IN"))
                if f(a - 1, b + 1) and not f(a - 1, b) and not f(a, b + 1):
                    add(lst, by_dir(1, -1, "IN"))
                if f(a + 1, b - 1) and not f(a + 1, b) and not f(a, b - 1):
                    add(lst, by_dir(-1, 1, "IN"))
            L, R = by_dir(-1, 0, ""), by_dir(1, 0, "")
            U, D = by_dir(0, -1, ""), by_dir(0, 1, "")
            for e1, e2, dx, dy in ((L, U, -1, -1), (L, D, -1, 1), (R, U, 1, -1), (R, D, 1, 1)):
                if e1 in lst and e2 in lst:
                    p = by_dir(dx, dy, "IN")
                    if p is not None and p not in lst:
                        lst.append(p)
            lists[i, j] = lst
    return lists


# ---------------------------------------------------------------- composing

def sample_board():
    """The built-in sample: tile ids, chip ids (0 none) and chain levels."""
    kinds = {str(k): k for k, _, _ in CHIP_KINDS}
    kinds["P"] = PUZZLE_KINDS[0][0]
    kinds.update(BONUS_LETTERS)
    tiles = [[int(ch) for ch in row] for row in BOARD]
    chips = [[kinds.get(ch, 0) for ch in row] for row in CHIPS]
    chains = [[CHAINS.get((r, c), 0) for c in range(len(BOARD[0]))] for r in range(len(BOARD))]
    return tiles, chips, chains


def read_level(path):
    """Tile, chip and chain rows and the background id of a level file."""
    import re
    text = open(path).read()
    groups = {}
    for name in ("tiles", "chips", "chain"):
        body = re.search(r"\b%s \{(.*?)\}" % name, text, re.S).group(1)
        rows = re.findall(r'row(\d+) = "([^"]*)"', body)
        groups[name] = [[int(v) for v in vals.split()] for _, vals in sorted(rows, key=lambda t: int(t[0]))]
    back = int(re.search(r"backGround = (\d+)", text).group(1))
    return groups["tiles"], groups["chips"], groups["chain"], back


def compose(back_id=1, board=None, picked=PICKED):
    tiles, chip_ids, chain_levels = board or sample_board()
    rows, cols = len(tiles), len(tiles[0])
    back = dict(BACKGROUNDS).get(back_id)
    path = os.path.join(RES, background_path(back)) if back else ""
    if path and os.path.exists(path):
        screen = Image.open(path).convert("RGBA")
    else:
        screen = Image.new("RGBA", (1024, 768), (150, 200, 240, 255))
    floors = {tid: load("gfx/tiles/%s.png" % name) for tid, name, _ in TILE_KINDS}
    kinds = {k: load(chip_path(n)) for k, n, _ in CHIP_KINDS + PUZZLE_KINDS}
    kinds.update({k: load(bonus_path(n)) for k, n, _, _, _ in BONUS_KINDS})
    puzzle_ids = {k for k, _, _ in PUZZLE_KINDS}
    pieces = [p + (load(frame_path(p[1])),) for p in FRAME_PIECES]
    chains = {1: load("gfx/tiles/chain.png"), 2: load("gfx/tiles/chain2.png")}
    glows = [load("gfx/poswiata-1.png"), load("gfx/poswiata-2.png")]
    select = load("gfx/select.png").crop((0, 0, SELECT_FRAME, SELECT_FRAME))

    W = H = CELL
    left = BOARD_X - W * cols / 2.0
    top = BOARD_Y - H * rows / 2.0

    def centre(r, c):
        return int(left + W * c), int(top + H * r)

    # floors: shadow 3 px right and down at 40 %, then the floor
    for r in range(rows):
        for c in range(cols):
            if tiles[r][c] == 0:
                continue
            x, y = centre(r, c)
            blit(screen, shadow_of(floors[tiles[r][c]], 0.4), x + 3, y + 3)
            blit(screen, floors[tiles[r][c]], x, y)
    # frame
    lists = frame_lists(tiles, rows, cols, [p[:5] for p in pieces])
    images = {p[0]: p[5] for p in pieces}
    fx0 = BOARD_X - W * (cols + 2) / 2.0
    fy0 = BOARD_Y - H * (rows + 2) / 2.0
    for i in range(rows + 2):
        for j in range(cols + 2):
            for p in lists[i, j]:
                blit(screen, images[p[0]], int(fx0 + W * j), int(fy0 + H * i))
    # chips
    for r in range(rows):
        for c in range(cols):
            ch = chip_ids[r][c]
            if ch not in kinds or tiles[r][c] == 0:
                continue
            x, y = centre(r, c)
            img = kinds[ch]
            if ch in puzzle_ids:
                blit_add(screen, faded(glows[0], 0.8), x, y)
                blit_add(screen, faded(glows[1].rotate(20), 0.8), x, y)
            if (r, c) == picked:
                img = img.rotate(-18, resample=Image.BICUBIC)
            blit(screen, shadow_of(img, 0.4), x + 2, y + 2)
            blit(screen, img, x, y)
    for r in range(rows):
        for c in range(cols):
            if chain_levels[r][c] and tiles[r][c]:
                blit(screen, chains[2 if chain_levels[r][c] == 2 else 1], *centre(r, c))
    if picked is not None:
        blit(screen, select, *centre(*picked))
    return screen


def main():
    arg = sys.argv[1] if len(sys.argv) > 1 else "1"
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(BOARD_DIR, "preview.png")
    if arg.endswith(".lvl"):
        tiles, chips, chains, back = read_level(arg)
        screen = compose(back, (tiles, chips, chains), None)
    else:
        screen = compose(int(arg))
    screen.convert("RGB").save(out)
    print(out)


if __name__ == "__main__":
    main()
