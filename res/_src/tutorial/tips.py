#!/usr/bin/env python3
"""The tip script: writes the tutorial table data/tutorial.dat and its text
file txt/eng/tutorial.txt from the list below (Latin-1, LF line ends).

    /usr/bin/python3 res/_src/tutorial/tips.py

Written for children who read slowly: a short title, one idea, two short
sentences at most on the small board. The game tries the tips in this order
and shows one at a time, with a calm spell of play after each, so a level's
first lesson comes first. A tip about a thing starts once that thing is on
the board (or has just happened), and the stronger rocket and bomb are
taught only after the plain lesson of their kind: a child meets a rocket
first as a rocket, whichever strength comes first.

Where the tips stand (1024x768): the game screen's boards (500x208, and
600x208 for the chain and group lessons) sit above the playing board,
centred on (580, 105), clear of the counters (x > 884); the levels where
they first show are 6x6 or 7x7, whose chips start at y 210, so the child
can play on while a tip is up. Their letters are lifted 6 px (heightAdd) to
leave the OK button room on two lines of text. Tips beside a chip, and the
two that point at a swap, are placed by the game, clear of what they point
at and of the counters and the power-up bar. The jigsaw and dog-stage tips use the taller board
(600x260, three lines). Every tip uses the 24 px letters ("BIG").
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "..")


def write_text(rel, text):
    """Latin-1, LF line ends, no byte-order mark (as res/_src/game/common.py writes)."""
    data = text.encode("latin-1")
    assert b"\r" not in data
    with open(os.path.join(RES, rel), "wb") as f:
        f.write(data)


TXT = "txt/tutorial.txt"
TOP = "POSITION 580 105"

# Power-up slots 1..6: (title, what it does)
TOOLS = [
    ("The hammer is ready!", "Click it, then click a chip to knock it out."),
    ("Cross-fire is ready!", "Click it, then click a chip. Zap, zap!"),
    ("The fireball is ready!", "Click it and watch it knock out lots of chips!"),
    ("Shuffle is ready!", "Stuck? Click it for a brand new set of chips."),
    ("The magic wand is ready!", "Click it, then click a chip. Lots of chips change!"),
    ("The colour dropper is ready!", "Click it, then click a chip. All like it go away!"),
]


def tip(id, title, text, conds, actions, erase, screen="MAIN-GAME", back="SMALL", pos=TOP):
    return dict(id=id, title=title, text=text, conds=conds, actions=actions, erase=erase,
                screen=screen, back=back, pos=pos, lift=0 if back == "NORMAL" else -6)


def bonus_tip(id, title, text, n):
    return tip(id, title, text, ["FADE 0", "BONUS %d" % n], ["SHOW-ME", "ARROW BONUS %d" % n], ["MOUSE"],
               pos="AUTOBONUS %d" % n)


def bonus_kind_tip(id, title, text, name):
    """The first rocket or bomb of any strength."""
    return tip(id, title, text, ["FADE 0", "BONUS-KIND " + name], ["SHOW-ME", "ARROW BONUS-KIND " + name],
               ["MOUSE"], pos="AUTOBONUS-KIND " + name)


def bonus_type_tip(id, title, text, name, after):
    """A stronger rocket or bomb, once the plain lesson of its kind is over."""
    return tip(id, title, text, ["FADE 0", "TIP-EXECUTED " + after, "BONUS-TYPE " + name],
               ["SHOW-ME", "ARROW BONUS-TYPE " + name], ["MOUSE"], pos="AUTOBONUS-TYPE " + name)


TIPS = [
    # On the first timed level the clock matters from the first move: its
    # lesson comes before any other, the match type's included.
    tip("TIMED-CLOCK", "Beat the clock!", "Win before the clock runs out. You can do it!",
        ["FADE 0", "TIMED"], ["SHOW-ME", "ARROW 940 380 90"], ["MOUSE"]),
    # The three match types, each on its first level; a match closes them too.
    tip("SWAP-HOW", "Swap to match!", "Swap two chips side by side to make three in a row.",
        ["FADE 0", "GAME-TYPE 0"], ["SHOW-ME", "ARROW MATCH"], ["MATCHED"], pos="AUTOMATCH"),
    tip("CHAIN-HOW", "Draw a chain!",
        "Hold the button down and draw a line over three or more same chips.",
        ["FADE 0", "GAME-TYPE 1"], ["SHOW-ME"], ["MATCHED"], back="CHAIN"),
    tip("GROUP-HOW", "Click a group!",
        "Find three or more same chips that touch. Click one of them and they all pop!",
        ["FADE 0", "GAME-TYPE 2"], ["SHOW-ME"], ["MATCHED"], back="GROUP"),
    # The goals.
    tip("GOLD-TILES", "Golden tiles", "Match chips on the golden tiles. Break them all to win!",
        ["FADE 0", "LEVEL 1"], ["SHOW-ME", "ARROW 885 25 90", "LIGHT-UP"], ["MOUSE"]),
    tip("PUZZLE-DOWN", "A puzzle piece!", "Bring it down to the bottom of the board to collect it.",
        ["FADE 0", "IS-CHIP 10"], ["SHOW-ME", "ARROW PUZZLE"], ["MOUSE"], pos="AUTOPUZZLE"),
    tip("PUZZLE-GOT", "You got a piece!", "Collect all the pieces to make a jigsaw picture.",
        ["PUZZLE-COLLECTED"], ["SHOW-ME", "ARROW 885 73 90"], ["MOUSE"]),
    tip("ALL-PIECES", "All the pieces!", "You found them all! Win this level, then build the jigsaw.",
        ["ALL-PUZZLES"], ["SHOW-ME"], ["MOUSE"]),
    # Chains on chips.
    tip("CHAIN-LOCK", "A locked chip!", "A chain holds this chip. Match it to break the chain!",
        ["FADE 0", "CHAIN 1"], ["SHOW-ME", "ARROW CHAIN"], ["MOUSE"], pos="AUTOCHAIN 1"),
    tip("CHAIN-LOCK2", "Two chains!", "This chip has two chains. Match it two times to free it.",
        ["FADE 0", "CHAIN 2"], ["SHOW-ME", "ARROW CHAIN"], ["MOUSE"], pos="AUTOCHAIN 2"),
    # The first rocket and bomb, then their stronger kinds.
    bonus_kind_tip("BONUS-ROCKET", "A rocket chip!", "Use it in a match. It clears its row and its column!",
                   "CROSSFIRE"),
    bonus_kind_tip("BONUS-BOMB", "A bomb chip!", "Use it in a match and it goes BOOM!", "BOMB"),
    bonus_type_tip("BONUS-ROCKET-BIG", "A super rocket!", "Use it in a match and its rockets clear lots of chips!",
                   "CROSSFIRE", "BONUS-ROCKET"),
    bonus_type_tip("BONUS-BOMB-BIG", "A super bomb!", "See its stars? More stars make a bigger BOOM!", "BOMB",
                   "BONUS-BOMB"),
    # The first bonus chip of each other kind.
    bonus_tip("BONUS-ACROSS", "Zoom across!", "Use this chip in a match to clear its whole row.", 107),
    bonus_tip("BONUS-DOWN", "Zoom down!", "Use this chip in a match to clear its whole column.", 108),
    bonus_tip("BONUS-MIX", "Mix it up!", "Use this chip in a match and the chips change places.", 109),
] + [
    # The first time each power-up tool is charged: an arrow at its button.
    tip("TOOL-%d" % k, t, x, ["FADE 0", "ACTIVEPOWER-UP %d" % k],
        ["SHOW-ME", "ARROW POWER-UP-SIDE %d" % k], ["MOUSE"], pos=TOP)
    for k, (t, x) in enumerate(TOOLS, 1)
] + [
    tip("HINT", "Need help?", "Wait a little and a hint shows you a good move. Like this!",
        ["FADE 0", "LEVEL 4", "GAME-TYPE 0"], ["SHOW-ME", "START-HINT"], ["MOUSE"], pos="AUTOMATCH"),
    # The screens around the levels.
    tip("JIGSAW-FIRST", "Build the jigsaw!",
        "Drag each piece to its place. Pieces that fit snap together. Finish it to dress up the puppy!",
        ["FADE 0", "SCREEN-QUIET"], ["SHOW-ME"], ["MOUSE"], screen="PUZZLE", back="NORMAL",
        pos="POSITION 512 150"),
    tip("DOG-FIRST", "Meet the puppy!",
        "Win levels to collect jigsaw pieces. The jigsaw dresses up this puppy!",
        ["FADE 0", "SCREEN-QUIET"], ["SHOW-ME"], ["MOUSE"], screen="UBIERANIE", back="NORMAL",
        pos="POSITION 512 150"),
]


def quoted(v):
    return '"%s"' % v


def table():
    out = ["tutorial {", "\ttxtFile = %s" % quoted(TXT), "\ti = %d" % len(TIPS), ""]
    for k, t in enumerate(TIPS, 1):
        out.append("\ttut%d {" % k)
        rows = [("id", quoted(t["id"])), ("title", 2 * k - 1), ("txt", 2 * k), ("screen", quoted(t["screen"])),
                ("heightAdd", t["lift"]), ("img", quoted("")), ("back", quoted(t["back"])), ("font", quoted("BIG")),
                ("pos", quoted(t["pos"]))]
        for count, key, lines in (("conds", "condition", t["conds"]), ("actions", "action", t["actions"]),
                                  ("eraseConds", "eraseCondition", t["erase"])):
            rows.append((count, len(lines)))
            rows += [("%s%d" % (key, i), quoted(l)) for i, l in enumerate(lines, 1)]
        out += ["\t\t%s = %s" % (key, v) for key, v in rows]
        out += ["\t}", ""]
    out.append("}")
    return "\n".join(out) + "\n"


def texts():
    lines = []
    for t in TIPS:
        lines += [t["title"], t["text"]]
    return "\n".join(lines) + "\n"


def main():
    ids = [t["id"] for t in TIPS]
    assert len(set(ids)) == len(ids), "tip ids must differ"
    write_text("data/tutorial.dat", table())
    write_text("txt/eng/tutorial.txt", texts())


if __name__ == "__main__":
    main()
