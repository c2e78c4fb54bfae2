#!/usr/bin/env python3
"""Writes a handful of small level files for the board's tests: every match
type, holes, breakable floors, chains, creators, bonus and puzzle chips.
The frame rows come from the same auto-tiling the game runs.

    /usr/bin/python3 res/_src/board/levels.py

Writes levels/test/*.lvl in the level writer's own layout.
"""
import os
import random

from board import FRAME_PIECES, RES
from preview import frame_lists

# Each level: tiles (digits, 0 a hole), chips ('.' random kind, '-' none,
# 'P' puzzle chip, otherwise a bonus id by letter), chains by cell.
BONUS = {"C": 101, "B": 104, "H": 107, "V": 108, "S": 109}
LEVELS = {
    "swap_plain": dict(
        match="SWAP", back=1, time=(180, 180), chips="1 2 3 4 5 6", bonus="",
        tiles=["11111111"] * 8, chipmap=["........"] * 8, chains={}),
    "swap_holes": dict(
        match="SWAP", back=3, time=(240, 240), chips="1 2 3 4 5 6 7", bonus="",
        tiles=["001111100",
               "011222110",
               "112232211",
               "111000111",
               "111101111",
               "112111211",
               "011333110",
               "001111100"],
        chipmap=["..P...P..",
                 ".........",
                 "....C....",
                 "...---...",
                 ".....B...",
                 ".........",
                 ".........",
                 "........."],
        chains={(5, 3): 1, (5, 5): 2, (6, 4): 1}),
    "chain_mode": dict(
        match="CHAIN", back=4, time=(200, 200), chips="1 2 3 4 5", bonus="101 104",
        tiles=["0111111110",
               "1111111111",
               "1122002211",
               "1120000211",
               "1122002211",
               "1111111111",
               "0111111110"],
        chipmap=["....P.....", ".........."] + ["." * 10] * 5,
        chains={(1, 1): 2, (5, 8): 1}),
    "group_mode": dict(
        match="GROUP", back=5, time=(300, 300), chips="1 2 3 4", bonus="101 102 103 104 105 106",
        tiles=["1111111111"] * 2 + ["1111001111", "1113003111", "1111001111"] + ["1111111111"] * 5,
        chipmap=["." * 10] * 10, chains={(8, 0): 1, (8, 9): 1}),
}


def num(v):
    return str(int(v))


def q(s):
    return '"%s"' % s


def avoid_runs(grid, r, c, kinds, rnd):
    """A random kind that does not finish a line of three."""
    choices = list(kinds)
    rnd.shuffle(choices)
    for k in choices:
        if c >= 2 and grid[r][c - 1] == k and grid[r][c - 2] == k:
            continue
        if r >= 2 and grid[r - 1][c] == k and grid[r - 2][c] == k:
            continue
        return k
    return choices[0]


def level_text(name, plan):
    rnd = random.Random(name)
    tiles = [[int(ch) for ch in row] for row in plan["tiles"]]
    rows, cols = len(tiles), len(tiles[0])
    kinds = [int(t) for t in plan["chips"].split()]
    chips = [[0] * cols for _ in range(rows)]
    for r in range(rows):
        for c in range(cols):
            ch = plan["chipmap"][r][c]
            if tiles[r][c] == 0 or ch == "-":
                continue
            if ch == ".":
                chips[r][c] = avoid_runs(chips, r, c, kinds, rnd)
            elif ch == "P":
                chips[r][c] = 10
            else:
                chips[r][c] = BONUS[ch]
    chains = [[plan["chains"].get((r, c), 0) if tiles[r][c] else 0 for c in range(cols)]
              for r in range(rows)]
    creators = []
    for c in range(cols):
        for r in range(rows):
            if tiles[r][c]:
                creators.append((r, c))
                break
    creators.sort()
    frames = frame_lists(tiles, rows, cols, FRAME_PIECES)
    has_puzzle = any(10 in row for row in chips)

    def grp(gname, entries):
        out = "\t" + gname + " {\n"
        if not entries:
            out += "\n"
        for key, value in entries:
            out += "\t\t" + key + " = " + value + "\n"
        return out + "\t}\n\n"

    row = lambda vals: q(" ".join(str(v) for v in vals))  # noqa: E731
    text = "level {\n\n"
    text += grp("data", [
        ("dims", num(rows) + ", " + num(cols)), ("backGround", num(plan["back"])),
        ("time", num(plan["time"][0]) + ", " + num(plan["time"][1])), ("score", "0"),
        ("collect", "0"), ("tilesCount", "0"), ("matchType", q(plan["match"])),
        ("saPuzzle", q("1" if has_puzzle else "0")), ("puzzles", q("0")),
        ("availableChips", q(plan["chips"])), ("availableBonus", q(plan["bonus"]))])
    text += grp("zasoby", [("res%d" % n, "0") for n in range(4)])
    text += grp("goals", [("i", "0")])
    text += grp("tiles", [("row%d" % r, row(tiles[r])) for r in range(rows)])
    text += grp("chips", [("row%d" % r, row(chips[r])) for r in range(rows)])
    text += grp("chain", [("row%d" % r, row(chains[r])) for r in range(rows)])
    text += grp("chipCreators", [("i", num(len(creators)))] +
                [("cc%d" % (k + 1), num(r) + ", " + num(c)) for k, (r, c) in enumerate(creators)])
    text += grp("frame", [("row%d" % i, ", ".join(
        q(" ".join(str(p[0]) for p in frames[i, j])) for j in range(cols + 2)))
        for i in range(rows + 2)])
    return text + "}\n\n"


def main():
    for name, plan in LEVELS.items():
        path = os.path.join(RES, "levels", "test", name + ".lvl")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\n") as f:
            f.write(level_text(name, plan))


if __name__ == "__main__":
    main()
