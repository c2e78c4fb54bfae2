"""Writes the dog list file data/dogs.dat and the language files of the dog
stage, the dogs and the credits: txt/eng/dogNames.txt, dogs.txt, ubieranie.txt
and credits.txt. Every file is Latin-1 with LF line ends and no byte-order mark;
list index + 1 is the line number the game reads."""
from roster import *  # noqa: F401,F403
from gallery_layout import PLACES

# Where the speech windows go: the owner's under the room window, the dog's
# above the dog (blue "temat2" window).
OWNER_BOX = "X:452|Y:452|WIDTH:440|HEIGHT:110"
OWNER_BOX_SHORT = "X:452|Y:462|WIDTH:440|HEIGHT:84"
FONT_FILE = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"


def box_for(text, box):
    """A one-line owner text gets a lower window (the game writes the texts in
    Bookman 20, which is Comic Neue Bold, from 20 px inside the window)."""
    from PIL import ImageFont
    if box != OWNER_BOX:
        return box
    width = ImageFont.truetype(FONT_FILE, 20).getlength(text)
    return OWNER_BOX_SHORT if width < 440 - 40 - 8 else box
DOG_BOX = "WHO:2|X:70|Y:84|WIDTH:310|HEIGHT:96"

# Owner names: boys for owner 0, girls for owner 1, in dog order.
OWNER_NAMES = {
    1: "Sam", 2: "Lily", 3: "Leo", 4: "Mia", 5: "Max", 6: "Ella", 7: "Ben", 8: "Zoe",
    9: "Finn", 10: "Ruby", 11: "Theo", 12: "Ava", 13: "Oscar", 14: "Rosie", 15: "Jack",
    16: "Grace", 17: "Noah", 18: "Isla", 19: "Alfie", 20: "Amy",
}

# What each dog dreams of, and how it says thank you, in a child's words.
DREAMS = {
    1: ("Pepper wants to be a firefighter!", "Now Pepper can help put out fires!"),
    2: ("Domino wants to sail the sea like a pirate!", "Ahoy! Domino is the best pirate ever!"),
    3: ("Honey loves to cook. Can she be a chef?", "Honey will bake us a cake!"),
    4: ("Bubbles dreams of dancing on a big stage.", "Look at Bubbles spin and twirl!"),
    5: ("Comet wants to fly to the moon and stars!", "Three, two, one... blast off, Comet!"),
    6: ("Pudding wants to do magic tricks.", "Abracadabra! Pudding looks magic!"),
    7: ("Waffles wants to be a brave knight.", "Sir Waffles is ready for the castle!"),
    8: ("Bernie wants to help sick animals get well.", "Doctor Bernie will make everyone feel better!"),
    9: ("Noodle wants to ride with the cowboys.", "Yee-haw! Noodle is a real cowboy!"),
    10: ("Scout wants to keep our street safe.", "Officer Scout is on the job!"),
    11: ("Doodle loves to paint pictures.", "Doodle will paint a picture of you!"),
    12: ("Mango wants to explore the jungle.", "Mango is ready for a big adventure!"),
    13: ("Zippy is small, but she wants to be a hero!", "Zippy is a super hero now!"),
    14: ("Sniffy has a great nose for clues.", "Detective Sniffy will solve every puzzle!"),
    15: ("Splash loves the water and big boats.", "Sailor Splash is ready to set sail!"),
    16: ("Daisy wants to grow lots of flowers.", "Daisy will make our garden bloom!"),
    17: ("Bramble wants to build a big dog house.", "Bramble can build anything now!"),
    18: ("Skye wants to fly a little plane.", "Up, up and away, Skye!"),
    19: ("Rocket loves to kick the ball.", "Rocket will score a goal!"),
    20: ("Snowball wants to wear a shiny crown.", "Long live King Snowball!"),
}

DOG_HELLO = ["Woof! Woof!", "Woof! Hello, friend!", "Yip! Yip! Hi there!", "Arf! Nice to meet you!"]
DOG_THANKS = ["Woof! Thank you!", "Arf! I love it!", "Yip! You are the best!", "Woof! Woof! Hooray!"]
CHEERS = [
    "You are doing great! Keep going!",
    "Wow, you are good at this!",
    "More puzzle pieces! Hooray!",
    "We are cheering for you!",
]


def stage_end(k):
    """The level at which dog k's stage is closed: the next dog's start level,
    or level 190 for the last dog (the end credits follow its thank-you)."""
    return START_LEVELS[k] if k < len(START_LEVELS) else 190


def dog_texts(k, name, owner):
    """(level, text, box) of dog k's owner texts, in the order they are shown."""
    s = START_LEVELS[k - 1]
    e = stage_end(k)
    who = OWNER_NAMES[k]
    dream, thanks = DREAMS[k]
    lines = [
        (s, "Hello! I am %s. This is my puppy, %s." % (who, name), OWNER_BOX),
        (s, DOG_HELLO[k % 4], DOG_BOX),
        (s, dream, OWNER_BOX),
    ]
    if k == 1:
        lines.append((s + 1, "Play the games to win puzzle pieces. Then make the puzzle!", OWNER_BOX))
    else:
        lines.append((s + 1, "Win puzzle pieces for %s's new look!" % name, OWNER_BOX))
    # The stage is visited only when a dog arrives and when it leaves, so the
    # cheer comes at the leaving visit, just before the thank-you. The last
    # dog's leaving visit ends the quest: no cheer to keep going there, its
    # first words are the closing ones.
    if k < len(START_LEVELS):
        lines.append((e - 1, CHEERS[k % 4], OWNER_BOX))
    lines.append((e, "You did it! Thank you so much!", OWNER_BOX))
    lines.append((e, DOG_THANKS[k % 4], DOG_BOX))
    lines.append((e, thanks, OWNER_BOX))
    if k == 20:
        lines.append((e, "You helped all the puppies. You are a star!", OWNER_BOX))
    else:
        lines.append((e, "Another puppy needs your help. Let's go!", OWNER_BOX))
    return lines


def write_text(rel, lines):
    data = ("\n".join(lines) + "\n").encode("latin-1")
    with open(res_path(rel), "wb") as f:
        f.write(data)


def main():
    names = [name for (_, name, _, _, _) in DOGS]
    owner_lines = []
    out = ["dogs {", "\ti = %d" % len(DOGS)]
    for k, (i, name, breed, costume, owner) in enumerate(DOGS, 1):
        assert k == i
        url0, url1 = dog_files(i)
        x, y, rot = PLACES[i - 1]
        texts = dog_texts(i, name, owner)
        out += [
            "\tdog%d {" % i,
            "\t\tid = %d" % i,
            "\t\tname = %d" % i,
            '\t\turl0 = "%s"' % url0,
            '\t\turl1 = "%s"' % url1,
            "\t\tscore = 0, 0, 0",
            "\t\tstartowyLevel = %d" % START_LEVELS[i - 1],
            '\t\tpuzzleLevel = "data/PuzzleLevels/puzzleLevel-%d.dat"' % i,
            "\t\towner = %d" % owner,
            '\t\townerImg = "gfx/owners/owner-%02d.png"' % i,
            '\t\temptyImg = "gfx/gui/galeria/kartka-%02d.png"' % i,
            '\t\tsmallImg = "gfx/gui/galeria/odkryty-%02d.png"' % i,
            "\t\timgXY = %d, %d, %d" % (x, y, rot),
            "\t\ttxts = %d" % len(texts),
        ]
        for j, (level, text, box) in enumerate(texts, 1):
            owner_lines.append(text)
            out.append('\t\ttxt%d = "LEVEL:%d|TEXT:%d|%s"' % (j, level, len(owner_lines), box_for(text, box)))
        out.append("\t}")
        out.append("")
    out.append("}")
    write_text("data/dogs.dat", out)
    write_text("txt/eng/dogNames.txt", names)
    write_text("txt/eng/dogs.txt", owner_lines)
    write_text("txt/eng/ubieranie.txt", UBIERANIE)
    write_text("txt/eng/credits.txt", CREDITS)


# Lines 1 and 2 label the dog stage's and the gallery's buttons; line 6 is the
# label the game screen puts before the level number, line 7 the dog stage's
# click hint.
UBIERANIE = [
    "Play!",
    "Menu",
    "Dress-up time!",
    "A new friend!",
    "Well done!",
    "Level",
    "Click to go on!",
]

# "$...$" is the biggest type, "#...#" the middle one; a line of one blank is a gap.
# A marked line loses its first and last character, so each keeps its closing mark.
CREDITS = [
    "$Brindlemoor$",
    "A puppy puzzle adventure",
    " ",
    "#Made by Happy Paws Studio#",
    " ",
    "#Game design#",
    "Tilly Marrowbone",
    "Oskar Wagglesby",
    " ",
    "#Programming#",
    "Barnaby Puddlefoot",
    "Juniper Fetchley",
    "Wendel Hopscotch",
    " ",
    "#Pictures and puppies#",
    "Hazel Snuffleton",
    "Clementine Pawley",
    "Marigold Fernsby",
    " ",
    "#Comic stories#",
    "Percy Quillhound",
    " ",
    "#Jigsaw puzzles#",
    "Bertie Tumblewood",
    " ",
    "#Music and sounds#",
    "Milo Bramblewick",
    " ",
    "#Levels#",
    "Poppy Thistledown",
    "Rufus Biscuitworth",
    " ",
    "#The puppies#",
] + ["%s the %s" % (name, COSTUMES[cos].name) for (_, name, _, cos, _) in DOGS] + [
    " ",
    "#Testing#",
    "The Tuesday Puppy Club",
    "and every child who played along",
    " ",
    "#Lettering#",
    "Comic Neue, Dosis and DejaVu fonts",
    " ",
    "#Made with free tools#",
    "SDL2, libpng, libjpeg, FreeType",
    "libvorbis, cairo, Pillow and sox",
    " ",
    "#Special thanks#",
    "Every dog who sat still for a portrait",
    "(and the ones who did not)",
    " ",
    "$Thank you for playing!$",
]


if __name__ == "__main__":
    main()
