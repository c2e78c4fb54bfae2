#!/usr/bin/env python3
"""English texts of the game screen and the result screens (the dog stage's
texts, with the level label the game screen reads, and the credits are written
by res/_src/story/data.py). Each file is written
Latin-1 with LF line ends and no byte-order mark; the list index + 1 is the
line number the game reads.

    /usr/bin/python3 res/_src/game/texts.py
"""
from common import write_text

MAIN_GAME = [
    "Score",                                    # 1 label before the score
    "Golden tiles",                             # 2 (not shown by the game screen)
    "Pieces",                                   # 3 (not shown)
    "Time",                                     # 4 (not shown)
    "Swap",                                     # 5 match type 0
    "Chain",                                    # 6 match type 1
    "Group",                                    # 7 match type 2
    "Level ",                                   # 8 intro caption: the number follows directly
    "Golden tiles still to break",              # 9 tooltip of the tiles counter
    "Puzzle pieces still on the board",         # 10 tooltip of the pieces counter
    "Hammer",                                   # 11 power-up 1
    "Click a chip to knock it out. A right click works at once!",
    "Cross-fire",                               # 13 power-up 2
    "Clears both diagonals through the chip you click.",
    "Fireball",                                 # 15 power-up 3
    "A fireball hops across the board and knocks out fifteen chips.",
    "Shuffle",                                  # 17 power-up 4
    "Every chip tumbles off and a fresh set drops in.",
    "Magic wand",                               # 19 power-up 5
    "Turns lots of chips into the kind you click.",
    "Colour dropper",                           # 21 power-up 6
    "Takes away every chip of the kind you click.",
    "Not yet!",                                 # 23 locked (short: it must clear the bow)
    "Charging:",                                # 24 before the percentage
    "Ready! Click to use it.",                  # 25 charged
    "Menu",                                     # 26 the menu button of game.gui
]

WIN_SCREEN = [
    "Level summary",                            # 1 (not used by the screen)
    "Level complete!",                          # 2 title
    "Score:",                                   # 3
    "Time:",                                    # 4 (not used)
    "Time left:",                               # 5
    "Time bonus:",                              # 6
    "Golden tiles broken:",                     # 7
    "Biggest match:",                           # 8
    "Well done!",                               # 9 (not used)
    "Super!",                                   # 10 (not used)
    "Total score:",                             # 11
    "Puzzle pieces:",                           # 12
    "to go",                                    # 13 (not used)
    "pieces still to find",                     # 14 after the number in the note
    "Level total:",                             # 15
    "piece still to find",                      # 16 the note for one piece
    "Every piece is found!",                    # 17 the note once none is left to find
]

LOSE_SCREEN = [
    "Oh no, the time is up! Shall we try again?",   # 1 the message on the panel
    "Try again",                                    # 2 RESTART button of loseScreen.gui
    "Main menu",                                    # 3 MAINMENU button of loseScreen.gui
]

def write(rel, lines):
    write_text(rel, "\n".join(lines) + "\n")


def main():
    write("txt/eng/mainGame.txt", MAIN_GAME)
    write("txt/eng/winScreen.txt", WIN_SCREEN)
    write("txt/eng/loseScreen.txt", LOSE_SCREEN)


if __name__ == "__main__":
    assert len(MAIN_GAME) == 26 and len(WIN_SCREEN) == 17
    main()
