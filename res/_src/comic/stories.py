"""The story files, the bubble texts and the story screen's texts.

Each page lists its bubbles in the order they appear: the text, who says it
(the top of the speaker's head on screen, from the painters in pages.py), the
bubble's width and, when needed, which side the tail points to and where along
the box it sits. bubbles.py turns that into the box and tail the game draws.
"""
from bubbles import Bubble
from common import write_text
from comic import dog_head
from pages import page_files, FLOAT_1, FLOAT_2

# Story 3 interrupts the second stage (its jigsaw is left at level 13 with
# pieces still to earn): the levels go on after it.
AT_END = {1: "UBIERANIE", 3: "MAIN-GAME", 2: "MAIN-MENU"}

# Line 1 names the skip button (read by story.gui), line 2 is the click hint.
SCREEN_TEXTS = ["Skip", "Click to go on!"]


def head(origin, cx, base, size, above=0):
    """Where a speech tail points for a puppy drawn by pup(cx, base, size) in a
    panel whose top-left corner is origin; above lifts it over a hat."""
    return (origin[0] + cx, int(origin[1] + base - 0.935 * size - above))


A1, A2, A3 = (16, 34), (16, 408), (520, 408)
B1, B2 = (16, 34), (616, 34)
C1, C2, C3 = (16, 34), (520, 34), (520, 388)
D1, D2 = (16, 34), (16, 408)
E1, E2 = (16, 34), (712, 300)

# story number -> pages -> bubbles: (text, speaker, width, options)
STORY_TEXT = {
    1: [
        [("Hello! I am Pip. Welcome to Brindlemoor, the puppy town!", head(A1, 330, 340, 170), 290, {}),
         ("Tomorrow is the Big Puppy Parade! Hooray!", dog_head(A1, 1, False, 630, 344, 140), 260, {})],
        [("Look! Our trunk is full of costumes!", dog_head(A2, 2, True, 120, 306, 130), 240, {})],
        [("Oh no! The wind is blowing our costumes away!", head(A3, 110, 306, 104), 260, {"at": 0.2})],
        [("Now our costumes are all over town.", head(B1, 130, 676, 180), 250, {}),
         ("No costumes, no parade!", head(B1, 460, 682, 140), 220, {"kind": 1})],
        [("Will you help us find them?", head(B2, 196, 676, 300), 260, {"at": 0.45}),
         ("Play the games. Finish each puzzle. Then a puppy gets its costume back!", head(B2, 196, 676, 300),
          300, {"at": 0.5}),
         ("Let's go! Our first friend is waiting for you.", head(B2, 196, 676, 300), 280, {"at": 0.5})],
    ],
    3: [
        [("Hooray! The costumes are coming back!", dog_head(C1, 1, True, 136, 664, 190), 260, {}),
         ("You are a super helper!", dog_head(C1, 2, True, 352, 666, 190), 220, {"kind": 1})],
        [("Look at my map! The costumes are all over town.", head(C2, 100, 320, 160), 300, {})],
        [("Mister Wind is sorry. Now he helps us look!", head(C3, 110, 318, 156), 220, {"at": 0.12}),
         ("Let's find the next costume!", head(C3, 110, 318, 156), 220, {"at": 0.12})],
    ],
    2: [
        [("You did it! Every costume is back!", head(D1, 500, 338, 110), 280, {"at": 0.5}),
         ("Now we can all be in the parade!", head(D1, 500, 338, 110), 280, {"at": 0.5})],
        [("This medal is for you. Thank you, friend!", head(D2, 250, 306, 160), 240, {"kind": 1, "at": 0.72})],
        [("The Big Puppy Parade begins!", dog_head(E1, FLOAT_1[1][0], True, 24 + 200, 482, FLOAT_1[1][1]), 260, {}),
         ("Hooray! Hooray for our helper!", dog_head(E1, FLOAT_2[1][0], True, 440 + 188, 488, FLOAT_2[1][1]),
          250, {"kind": 1})],
        [("Thank you for helping us!", head(E2, 90, 402, 132, 30), 210, {"at": 0.36}),
         ("Bye-bye! See you soon in Brindlemoor!", head(E2, 90, 402, 132, 30), 210, {"at": 0.36})],
    ],
}


def layout():
    """story number -> list of pages (gfx, [Bubble with .line])"""
    out, line = {}, 0
    for n in (1, 3, 2):
        pages = []
        files = page_files(n)
        assert len(files) == len(STORY_TEXT[n]), n
        for (gfx, _), bubbles in zip(files, STORY_TEXT[n]):
            made = []
            for text, speaker, w, opts in bubbles:
                b = Bubble(text, speaker, w, **opts)
                line += 1
                b.line = line
                made.append(b)
            pages.append((gfx, made))
        out[n] = pages
    return out


def story_file(n, pages):
    t = ["story {", '\tatEnd = "%s"' % AT_END[n], "\ti = %d" % len(pages)]
    for i, (gfx, bubbles) in enumerate(pages, 1):
        t += ["\tstory%d {" % i, '\t\tgfx = "%s"' % gfx, "\t\ttexts = %d" % len(bubbles)]
        for j, b in enumerate(bubbles, 1):
            t += ["\t\ttxt%d {" % j,
                  "\t\t\ttext = %d" % b.line,
                  "\t\t\ttypKomiksu = %d" % b.kind,
                  "\t\t\tdim = %d, %d, %d, %d" % b.dim(),
                  "\t\t\tdziubek = %d, %d, 1, 1" % (b.dX, b.dy),
                  "\t\t\tfont = 0",
                  "\t\t}"]
        t.append("\t}")
    t.append("}")
    return "\n".join(t) + "\n"


def main():
    stories = layout()
    lines = []
    for n in (1, 3, 2):
        write_text("data/story-%d.dat" % n, story_file(n, stories[n]))
        for _, bubbles in stories[n]:
            lines += [b.text for b in bubbles]
    write_text("txt/eng/story-comic.txt", "\n".join(lines) + "\n")
    write_text("txt/eng/story.txt", "\n".join(SCREEN_TEXTS) + "\n")


if __name__ == "__main__":
    main()
