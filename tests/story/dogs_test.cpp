// Owner text definitions, the texts a visit chooses, and the dog list file.
#include "story_fixture.h"

#include "story/ubieranie.h"

namespace {

using Dogs = StoryTest;

// Each row is a definition string with the fields it must parse to. Pieces between bars apply from
// left to right, and a field no piece sets keeps its default, such as y 284 or width 400.
TEST_F(Dogs, OwnerTextDefinitionsPlaceTheirWindows) {
    const auto file = lines({"one", "two", "three", "four", "five", "six", "seven"});
    // WHO:1 lifts the window 20 pixels from wherever y stands, so order matters: "WHO:1|Y:300"
    // ends at 300, but "Y:300|WHO:1" at 280. WHO:2 leaves y alone and turns the text black. TEXT
    // counts lines from 1, and the last one given wins.
    const struct { const char* wpis; int level, line; const char* txt; int x, y, w, h; bool black; } rows[] = {
        {"TEXT:5", 0, 5, "five", 312, 284, 400, 200, false},
        {"LEVEL:4|TEXT:2|WHO:1", 4, 2, "two", 312, 264, 400, 200, false},
        {"WHO:1|Y:300", 0, 0, "", 312, 300, 400, 200, false},
        {"Y:300|WHO:1", 0, 0, "", 312, 280, 400, 200, false},
        {" who : 2 |TEXT:1", 0, 1, "one", 312, 284, 400, 200, true},
        {"TEXT:3|TEXT:7", 0, 7, "seven", 312, 284, 400, 200, false},
        {"", 0, 0, "", 312, 284, 400, 200, false},
        {"LEVEL:12|TEXT:3|WIDTH:380|HEIGHT:90|X:-5|Y:+40", 12, 3, "three", -5, 40, 380, 90, false},
        // no value, no digits, unknown keys: nothing read beyond the pieces
        {"LEVEL|TEXT:|WIDTH:abc||COLOUR:7|X:1:2", 0, 0, "", 1, 284, 0, 200, false},
        {"TEXT:0", 0, 0, "(BEYOND TEXT ARRAY LENGTH!)", 312, 284, 400, 200, false},
    };
    // A fresh object for each row, so that nothing set by one definition shows up in the next.
    for (const auto& r : rows) {
        TOwnerTxt t;
        t.wpis = r.wpis;
        t.interpretuj(file);
        EXPECT_EQ(t.nrLevelu, r.level) << r.wpis;
        EXPECT_EQ(t.numerLini, r.line) << r.wpis;
        EXPECT_EQ(t.txt, r.txt) << r.wpis;
        EXPECT_EQ(t.dim->x, r.x) << r.wpis;
        EXPECT_EQ(t.dim->y, r.y) << r.wpis;
        EXPECT_EQ(t.dim->w, r.w) << r.wpis;
        EXPECT_EQ(t.dim->h, r.h) << r.wpis;
        EXPECT_EQ(t.rgb->r == 0, r.black) << r.wpis;
    }
}

// Levels 8 to 12 lie around a visit at level 10, so both edges are tested: 9 and 11 are in, 8 and
// 12 are out.
TEST_F(Dogs, AVisitShowsTheTextsWithinOneLevelInFileOrder) {
    auto dog = std::make_shared<TPies>();
    dog->id = 1;
    for (int level : {8, 11, 0, 9, 12, 10}) {
        auto t = std::make_shared<TOwnerTxt>();
        t->wpis = "LEVEL:" + std::to_string(level);
        t->interpretuj(lines({}));
        dog->listaTekstow.push_back(t);
    }
    ubieranie.dogsList = {dog};
    prof().nrStageu = 1;
    // Plays one visit at level L up to the choice of texts and returns their levels in the order
    // they wait to be shown.
    auto chosen = [&](int L) {
        prof().nrLevelu = L;
        ubieranie._prepareSelf();
        ubieranie._prepareDog();
        std::vector<int> out;
        for (const auto& t : ubieranie.tekstyOczekujace) out.push_back(t->nrLevelu);
        return out;
    };
    EXPECT_EQ(chosen(10), (std::vector<int>{11, 9, 10}));
    // The second visit starts its list afresh. It leaves the level 0 text in front, which the
    // identity check below relies on.
    EXPECT_EQ(chosen(1), (std::vector<int>{0}));
    EXPECT_EQ(prof().gameType, "UBIERANIE");
    // The texts are the dog's own, shared.
    EXPECT_EQ(ubieranie.tekstyOczekujace[0], dog->listaTekstow[2]);
    // The stage object outlives the test, so the dogs made here are taken out again.
    ubieranie.dogsList.clear();
}

TEST_F(Dogs, TheDogListFileReadsIntoSharedRecords) {
    // The odd width shows the rounding: half of 201 is 100.5, and the handle must land on 100.
    picture("gfx/wide.png", 201, 40);
    picture("gfx/card.png", 128, 160);
    write("data/dogs.dat", R"(dogs {
    i = 3
    dog1 {
        id = 7.9
        name = 2
        url0 = "gfx/wide.png"
        url1 = "gfx/missing.png"
        score = 1, 2, 3
        startowyLevel = -2.5
        puzzleLevel = "data/PuzzleLevels/puzzleLevel-1.dat"
        owner = 1
        ownerImg = "gfx/wide.png"
        emptyImg = "gfx/card.png"
        smallImg = "gfx/card.png"
        imgXY = 300, 250, -12
        txts = 2
        txt1 = "LEVEL:1|TEXT:1"
        txt2 = "TEXT:2|WHO:2"
    }
    dog2 {
        id = 7
        name = 1
    }
    dog3 {
    }
}
)");
    // The first list gives the names and the second the owner texts, both counted from 1: name = 2
    // is "Pepper" and TEXT:2 is "Bye!".
    const auto list = loadDogList((tmp / "data/dogs.dat").string(), lines({"Rex", "Pepper"}), lines({"Hi!", "Bye!"}),
                                  tmp.string() + "/");
    ASSERT_EQ(list.size(), 3u);
    const TPies& d = *list[0];
    // Fractions are cut towards zero: 7.9 gives 7, and the start level -2.5 gives -2.
    EXPECT_EQ(d.id, 7);
    EXPECT_EQ(d.name, "Pepper");
    EXPECT_EQ(d.startLevel, -2);
    // Three scores in the file fill the first three places; the fourth stays 0.
    EXPECT_EQ(d.score, (std::array<int, 4>{1, 2, 3, 0}));
    EXPECT_EQ(d.puzzleLevel, "data/PuzzleLevels/puzzleLevel-1.dat");
    ASSERT_TRUE(d.img[0]);
    EXPECT_EQ(d.img[0]->handleX, 100);   // bottom centre in whole pixels
    EXPECT_EQ(d.img[0]->handleY, 40);
    EXPECT_FALSE(d.img[1]);              // a missing picture is left out
    // The owner's handle is at the picture's full width, not at its middle.
    EXPECT_EQ(d.ownerImg->handleX, 201);
    EXPECT_EQ(d.kartka->handleX, 64);
    EXPECT_EQ(d.odkryty->handleY, 18);
    EXPECT_EQ(d.imgXY->x, 300);
    EXPECT_EQ(d.imgXY->y, 250);
    // The third number of imgXY is the rotation.
    EXPECT_EQ(d.rot, -12);
    EXPECT_EQ(d.owner, 1);
    ASSERT_EQ(d.listaTekstow.size(), 2u);
    EXPECT_EQ(d.listaTekstow[1]->txt, "Bye!");
    // An empty group: id 0, the reader's out-of-range name, nothing else.
    EXPECT_EQ(list[2]->id, 0);
    EXPECT_EQ(list[2]->name, "(BEYOND TEXT ARRAY LENGTH!)");
    EXPECT_TRUE(list[2]->listaTekstow.empty());
    // Two dogs with one id: the first in the file answers.
    ubieranie.dogsList = list;
    EXPECT_EQ(ubieranie.getDog(7), list[0]);
    EXPECT_FALSE(ubieranie.getDog(5));
    ubieranie.dogsList.clear();
    // No file: no dogs.
    EXPECT_TRUE(loadDogList((tmp / "none.dat").string(), lines({}), lines({}), tmp.string() + "/").empty());
    // The game's own list missing: a quest without stages. It is told, and the game ends.
    const std::string res = bdir;
    bdir = tmp.string() + "/";
    std::filesystem::remove(tmp / "data/dogs.dat");
    // The exit happens in a child process, so this test runs on and can put bdir back for the
    // tests after it.
    EXPECT_EXIT(ubieranie._setupDogs(), testing::ExitedWithCode(255),
                "The game cannot read one of its own files \\(dogs.dat\\)");
    bdir = res;
}

}  // namespace
