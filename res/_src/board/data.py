#!/usr/bin/env python3
"""Writes the board's data files under res/data/ (ZCM text, tab indented).

    /usr/bin/python3 res/_src/board/data.py
"""
import os

from board import (BACKGROUNDS, BONUS_KINDS, CELL, CHIP, CHIP_KINDS, FRAME_IMG, FRAME_PIECES,
                   PUZZLE_KINDS, RES, TILE_KINDS, TILE_SETS, background_path, bonus_path,
                   chip_path, frame_path)

# Board feel. A swap step moves xSpeed / 3 * 1.3 pixels a frame (6.5 px: a
# 56-pixel cell in 9 frames); falls gain ySpeed / 10 pixels a frame each frame.
X_SPEED = 15
Y_SPEED = 18
# Smallest match that makes a bonus chip, per match type.
SWAP_BONUS = 4
CHAIN_BONUS = 6
GROUP_BONUS = 5
# Chips of a slot's kind needed to charge power-up slots 1..6.
POWER_UPS = [15, 20, 20, 25, 30, 35]


def q(s):
    return '"%s"' % s


def group(name, entries, subs=(), indent=""):
    out = indent + name + " {\n"
    if not entries:
        out += "\n"
    for key, value in entries:
        if isinstance(value, (list, tuple)):
            value = ", ".join(str(v) for v in value)
        out += indent + "\t" + key + " = " + str(value) + "\n"
    for sub in subs:
        out += sub
    out += indent + "}\n\n"
    return out


def write(rel, text):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def chip_record(n, kid, gfx, rgb, puzzle=0, typ="", moc=0, bonus_id=0):
    return group("chip%d" % n, [
        ("id", kid), ("frames", 1), ("framesDim", (CHIP, CHIP)), ("gfx", q(gfx)),
        ("puzzleChip", puzzle), ("ilosc", 0), ("rgb", rgb),
        ("BonusId", bonus_id), ("Moc", moc), ("Typ", q(typ)), ("res", -1),
    ], indent="\t")


def chips():
    recs = []
    for kid, name, rgb in CHIP_KINDS:
        recs.append((kid, chip_path(name), rgb, 0))
    for kid, name, rgb in PUZZLE_KINDS:
        recs.append((kid, chip_path(name), rgb, 1))
    subs = [chip_record(n + 1, kid, gfx, rgb, puzzle) for n, (kid, gfx, rgb, puzzle) in enumerate(recs)]
    write("data/chips.dat", group("chips", [("i", len(recs))], subs))

    subs = [chip_record(n + 1, kid, bonus_path(name), rgb, 0, typ, moc, kid - 100)
            for n, (kid, name, typ, moc, rgb) in enumerate(BONUS_KINDS)]
    write("data/bonusy.dat", group("chips", [("i", len(BONUS_KINDS))], subs))


def tiles():
    for fname, folder in TILE_SETS.items():
        subs = [group("tile%d" % n, [
            ("id", tid), ("frames", 1), ("framesDim", (CELL, CELL)),
            ("gfx", q(folder + name + ".png")), ("match", breaks)], indent="\t")
            for n, (tid, name, breaks) in enumerate(TILE_KINDS)]
        write("data/" + fname, group("tiles", [("i", len(TILE_KINDS) - 1)], subs))


def frames():
    subs = [group("frame%d" % k, [
        ("id", fid), ("frames", 1), ("typ", q(typ)), ("framesDim", (FRAME_IMG, FRAME_IMG)),
        ("dir", (dx, dy)), ("gfx", q(frame_path(name)))], indent="\t")
        for k, (fid, name, dx, dy, typ) in enumerate(FRAME_PIECES)]
    write("data/frames.dat", group("frames", [("i", len(FRAME_PIECES) - 1)], subs))


def settings():
    write("data/settings.dat", group("settings", [
        ("size", (CELL, CELL)), ("xSpeed", X_SPEED), ("ySpeed", Y_SPEED),
        ("swap_bonusMatch", SWAP_BONUS), ("chain_bonusMatch", CHAIN_BONUS),
        ("group_bonusMatch", GROUP_BONUS)]))
    subs = [group("back%d" % (n + 1), [("url", q(background_path(name))), ("id", bid)], indent="\t")
            for n, (bid, name) in enumerate(BACKGROUNDS)]
    write("data/backgrounds.dat", group("backGrounds", [("i", len(BACKGROUNDS))], subs))
    write("data/powerUps.dat", group("powerUpsTimes",
                                     [("data%d" % (k + 1), v) for k, v in enumerate(POWER_UPS)]))


def catalogues():
    # No free-play levels and no puzzle counts yet: valid, empty lists.
    write("data/free_levels.dat", group("levels", [("i", 0)]))
    write("data/puzzleList.dat", "")


if __name__ == "__main__":
    chips()
    tiles()
    frames()
    settings()
    catalogues()
