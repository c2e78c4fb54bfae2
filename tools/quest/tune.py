#!/usr/bin/env python3
"""Tunes the quest after a change to the plan or the generator.

    tools/quest/tune.py seeds [TURNS]     # pick each level's seed (quest::reseed)
    tools/quest/tune.py times             # measure every level's time (times.dat)

`seeds` builds the whole quest TURNS times (default 12), each time every
level from another seed, has the level checker play each build without time
limits, and keeps for every level the seed whose board takes a number of
moves closest to a gently rising target (or keeps the seed it has, when
that is closer) (8 moves at level 1, 68 at level
191), never above 1.6 times the target plus 10 when another seed stays
below. `times` then regenerates the quest, measures it and writes the times
the generator reads. Run both from a configured build-test (questgen and
levelcheck built); they take a few minutes on 8 cores.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BIN = os.path.join(ROOT, "build-test", "bin")
PLAN = os.path.join(HERE, "stages.dat")
ROW = re.compile(r"\s*(\d+)\s+(\d+)\s+(\w+)\s+(\d+)x(\d+)\s+(\d+) \|\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\w+) \|\s+(\d+)")
RESEED = re.compile(r'\treseed = "([^"]*)"\n')


def moves(report):
    """Level -> moves of its longer run; a failed level counts as endless."""
    out = {}
    for line in report.splitlines():
        m = ROW.match(line)
        if m:
            out[int(m[1])] = 10000 if "FAIL" in line else max(int(m[7]), int(m[12]))
    return out


def cost(level, n):
    target = 8 + 60 * (level - 1) / 190
    return abs(n - target) + (1000 if n > 1.6 * target + 10 else 0)


def run(*args):
    return subprocess.run(args, check=False, stdout=subprocess.PIPE, text=True).stdout


def build_and_measure(folder, plan_text):
    plan = os.path.join(folder, "plan.dat")
    with open(plan, "w") as f:
        f.write(plan_text)
    run(os.path.join(BIN, "questgen"), "--res", folder, "--plan", plan)
    return moves(run(os.path.join(BIN, "levelcheck"), "--res", folder, "--plan", plan, "--measure"))


def seeds(turns):
    with open(PLAN) as f:
        plan = f.read()
    m = RESEED.search(plan)
    levels = int(re.search(r"\tlevels = (\d+)", plan)[1])
    current = dict((int(a), int(b)) for a, b in (w.split(":") for w in m[1].split()))
    best = {}
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "res")
        shutil.copytree(BIN, folder, symlinks=True)
        # The seeds the plan has now stay unless another does better.
        found = build_and_measure(folder, plan)
        for n in range(1, levels + 1):
            best[n] = (cost(n, found.get(n, 10000)), current.get(n, 0), found.get(n, 10000))
        for turn in range(turns):
            reseed = " ".join("%d:%d" % (n, turn) for n in range(1, levels + 1))
            found = build_and_measure(folder, plan.replace(m[0], '\treseed = "%s"\n' % reseed))
            for n in range(1, levels + 1):
                c = cost(n, found.get(n, 10000))
                if n not in best or c < best[n][0]:
                    best[n] = (c, turn, found.get(n, 10000))
            print("turn", turn, "done", flush=True)
    reseed = " ".join("%d:%d" % (n, t) for n, (c, t, _) in sorted(best.items()) if t)
    with open(PLAN, "w") as f:
        f.write(plan.replace(m[0], '\treseed = "%s"\n' % reseed))
    over = [(n, mv) for n, (c, t, mv) in sorted(best.items()) if c >= 1000]
    print("levels still above the curve:", over)


def times():
    run(os.path.join(BIN, "questgen"))
    subprocess.run(["cmake", "--build", os.path.join(ROOT, "build-test"), "--target", "resources"],
                   check=True, stdout=subprocess.DEVNULL)
    print(run(os.path.join(BIN, "levelcheck"), "--measure", "--write-times",
              os.path.join(HERE, "times.dat")).splitlines()[-2])
    run(os.path.join(BIN, "questgen"))
    subprocess.run(["cmake", "--build", os.path.join(ROOT, "build-test"), "--target", "resources"],
                   check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "seeds":
        seeds(int(sys.argv[2]) if len(sys.argv) > 2 else 12)
    elif len(sys.argv) == 2 and sys.argv[1] == "times":
        times()
    else:
        print(__doc__)
        sys.exit(2)
