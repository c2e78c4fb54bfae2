// The puzzle level file: written and read back, its number and list
// readings, the shuffle, and files that must not be trusted.
#include "jigsaw_fixture.h"

#include "platform/text.h"
#include "profiles/profile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Path relative to the resource folder. The picture must really exist there, because the
// round-trip test expects every piece read back to have its image loaded.
const char* const kPicture = "gfx/puzzles/dog-01/jig-01.png";

// Reads bytes as they are, with no line-end conversion. A file that cannot be opened gives an
// empty string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Fixture that builds level files as text. The tests start from the good file made by pieces() and
// spoil one detail with cut(), or swap its draw list with grouped(), so an unexpected result
// points at that one change.
class PuzzleFile : public JigsawTest {
protected:
    // `text` with the k-th (from 0) `what` replaced by `by`.
    static std::string cut(std::string text, const std::string& what, const std::string& by, int k) {
        size_t at = text.find(what);
        // Hits are plain substring matches, so "dim = 0, 0" is also found inside "ddim = 0, 0". In
        // a file from pieces(), k = 0 is therefore the first piece's ddim and k = 1 its dim.
        for (; k > 0 && at != std::string::npos; --k) at = text.find(what, at + 1);
        // With fewer than k + 1 hits the text comes back unchanged.
        return at == std::string::npos ? text : text.replace(at, what.size(), by);
    }
    // The two pieces of pieces(2) joined in one group.
    static std::string grouped(const std::string& two) {
        // Relies on the draw list being the last block: everything from it onward is dropped, and
        // the new text has to close both the list and the outer block.
        return two.substr(0, two.find("\tpuzzlesAndGroups")) +
               "\tpuzzlesAndGroups {\n\t\ti = 1\n\t\tpog1 {\n\t\t\ttyp = \"GROUP\"\n\t\t\tgrupa = \"1 2\"\n\t\t}\n\t}\n}\n";
    }
    std::string write(const std::string& name, const std::string& text) {
        const auto p = tmp / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. An existing file of the same name is overwritten.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // A file of n pieces (ids 1..n, each the next one's neighbour) with one
    // picture, all on the draw list.
    static std::string pieces(int n, const std::string& img = kPicture) {
        std::string t = "puzzles {\n\tst = 10, 20\n\ti = " + std::to_string(n) + "\n";
        for (int k = 1; k <= n; ++k) {
            // The first and last piece get one neighbour, those between get two: for n = 3 the
            // lists are "2", "1 3" and "2". A single piece gets an empty list.
            std::string near = k > 1 ? std::to_string(k - 1) : "";
            if (k < n) near += (near.empty() ? "" : " ") + std::to_string(k + 1);
            t += "\tp" + std::to_string(k) + " {\n\t\tid = " + std::to_string(k) + "\n\t\timg = \"" + img +
                 "\"\n\t\tddim = 0, 0\n\t\tsasiedzi = \"" + near + "\"\n\t\tdim = 0, 0\n\t\tactive = 1\n\t}\n";
        }
        // The draw list carries its own count, separate from the piece count at the top. That
        // makes it the second "i = " number in the text, which is how a test can change one and
        // leave the other.
        t += "\tpuzzlesAndGroups {\n\t\ti = " + std::to_string(n) + "\n";
        for (int k = 1; k <= n; ++k)
            t += "\t\tpog" + std::to_string(k) + " {\n\t\t\ttyp = \"PUZZLE\"\n\t\t\tid = " + std::to_string(k) +
                 "\n\t\t\ta = 1\n\t\t}\n";
        return t + "\t}\n}\n";
    }
};

// Piece positions lose their fraction toward zero (123.7 gives 123, -0.5 gives 0, where rounding
// down would give -1), while the mat's stx keeps its 262.5.
TEST_F(PuzzleFile, ALevelSavedAndReadBackIsTheSameWithPositionsTruncated) {
    level->stx = 262.5f, level->sty = 30;
    auto a = piece(4, 10, 20, 123.7f, -0.5f), b = piece(9, 110, 20, 5, 6), c = piece(5, 10, 120, 7, 8);
    auto d = piece(2, 110, 120, 300, 300);
    for (auto& p : {a, b, c, d}) p->imgUrl = kPicture;
    // Only the neighbour text is set here. The neighbour lists checked further down are built by
    // the reader from that text.
    a->sasiedziTxt = "9 5", b->sasiedziTxt = "4", c->sasiedziTxt = "4 2", d->sasiedziTxt = "5";
    d->aktywny = 0;
    auto g = std::make_shared<TPuzzleGroup>();
    g->grupa = {a, b, c};
    // The loose piece comes before the group, though the pieces come back in the order 4, 9, 5, 2.
    // Draw order and piece order are thus checked apart.
    level->puzzles = {d, g};
    const std::string path = (tmp / "puzzleLevel.dat").string();
    ASSERT_TRUE(level->save(path));
    EXPECT_NE(readAll(path).find("grupa = \"4 9 5\"\n"), std::string::npos) << readAll(path);

    TPuzzleFileCheck check;
    auto back = readPuzzleLevel(path, 0, &check);
    EXPECT_EQ(check.damage, "");
    EXPECT_EQ(back->stx, 262.5f);
    EXPECT_EQ(back->sty, 30);
    ASSERT_EQ(back->allPuzzles.size(), 4u);
    // Listed in the order of allPuzzles, since the loop below compares by index.
    const struct { int id; float x, y; int active; const char* neighbours; } want[] = {
        {4, 123, 0, 1, "9 5"}, {9, 5, 6, 1, "4"}, {5, 7, 8, 1, "4 2"}, {2, 300, 300, 0, "5"}};
    for (size_t k = 0; k < 4; ++k) {
        TPuzzle* p = back->piece(k);
        EXPECT_EQ(p->id, want[k].id);
        EXPECT_EQ(p->dim.x, want[k].x) << p->id;
        EXPECT_EQ(p->dim.y, want[k].y) << p->id;
        EXPECT_EQ(p->aktywny, want[k].active) << p->id;
        EXPECT_EQ(p->sasiedziTxt, want[k].neighbours);
        EXPECT_EQ(p->imgUrl, kPicture);
        EXPECT_TRUE(p->img);
        // Works because the ids have one digit and single spaces between them: "9 5" has length 3,
        // so 3 / 2 + 1 = 2 neighbours, and "4" gives 1 / 2 + 1 = 1.
        EXPECT_EQ(p->sasiedzi.size(), plat::text::len(want[k].neighbours) / 2 + 1);
    }
    EXPECT_EQ(back->piece(0)->dDim.x, 10);
    ASSERT_EQ(back->puzzles.size(), 2u);
    EXPECT_EQ(back->puzzles[0]->id, 2);
    auto* bg = back->puzzles[1]->asGroup();
    ASSERT_TRUE(bg);
    ASSERT_EQ(bg->grupa.size(), 3u);
    EXPECT_EQ(bg->grupa[1]->id, 9);
    EXPECT_EQ(bg->grupa[2]->id, 5);
}

TEST_F(PuzzleFile, KeysInAnyCapitalsListsWithDoubledSpacesAndTheCollectedFlags) {
    const std::string path = write("odd.dat", R"(PUZZLES {
	ST = 1, 2
	I = 4
	P1 {
		ID = 3
		IMG = "gfx/puzzles/dog-01/jig-01.png"
		DDIM = 12.9, -0.7
		SASIEDZI = "5  0 "
		DIM = 1, 1
		ACTIVE = 0
	}
	P2 {
		ID = 5
		IMG = "gfx/puzzles/dog-01/jig-02.png"
		ACTIVE = 0
	}
	P3 {
		ID = 0
		IMG = "gfx/puzzles/dog-01/jig-03.png"
		ACTIVE = 0
	}
	P4 {
		ID = 7
		IMG = "gfx/puzzles/dog-01/jig-04.png"
		ACTIVE = 1
	}
	PUZZLESANDGROUPS {
		I = 2
		POG1 {
			TYP = "puzzle"
			ID = 3
			A = 1
		}
		POG2 {
			TYP = "group"
			GRUPA = "5 0"
		}
	}
}
)");
    auto l = readPuzzleLevel(path, 0, nullptr);
    ASSERT_EQ(l->allPuzzles.size(), 4u);
    TPuzzle* p = l->piece(0);
    // Truncation toward zero again: 12.9 becomes 12 and -0.7 becomes 0.
    EXPECT_EQ(p->dDim.x, 12);
    EXPECT_EQ(p->dDim.y, 0);
    EXPECT_EQ(p->aktywny, 1);   // its draw-list entry says collected
    ASSERT_EQ(p->sasiedzi.size(), 3u);   // "5", "" (id 0), "0"; the trailing space adds nothing
    EXPECT_EQ(p->sasiedzi[0]->id, 5);
    EXPECT_EQ(p->sasiedzi[1]->id, 0);
    EXPECT_EQ(l->piece(1)->aktywny, 1);   // group members are collected whatever they say
    EXPECT_EQ(l->piece(3)->aktywny, 1);   // on no draw-list entry: its own flag, and not drawn
    EXPECT_EQ(l->puzzles.size(), 2u);

    // Shuffled: the draw order is dealt anew, the border follows file order.
    auto s = loadPuzzleLevel(path, 1);
    // The dealt order is random, so only the number of items is checked. Piece 7 is still left
    // out, as it has no draw-list entry.
    EXPECT_EQ(s->puzzles.size(), 2u);
    const float h = float(plat::imageHeight(s->piece(0)->img));
    EXPECT_EQ(s->piece(0)->dim.x, 10);
    // Along the border each of these two pieces lies three quarters of a picture height below the
    // last. With h = 100 the first is at 85 and the second at 160.
    EXPECT_EQ(s->piece(0)->dim.y, 10 + 0.75f * h);
    EXPECT_EQ(s->piece(1)->dim.y, 10 + 1.5f * h);
}

TEST_F(PuzzleFile, ShuffleListDealsEveryElementOnceAndEmptiesItsInput) {
    std::vector<int> one{42};
    // One element has just one possible order, so the result can be compared directly.
    EXPECT_EQ(shuffleList(one), std::vector<int>{42});
    EXPECT_TRUE(one.empty());
    std::vector<int> five{1, 2, 3, 4, 5};
    auto out = shuffleList(five);
    EXPECT_TRUE(five.empty());
    // The order is random. Sorting first makes the comparison prove that no element was lost or
    // dealt twice, whatever order came out.
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<int> none;
    EXPECT_TRUE(shuffleList(none).empty());
}

// Files a player's folder could hold: each is read in bounded time and
// memory, and what cannot be trusted is named in one line.
TEST_F(PuzzleFile, HostileFilesAreReadSafelyAndReportedAsDamaged) {
    std::filesystem::create_directories(tmp / "res" / "gfx");
    // The sizes are what the reader still hands back, damaged or not. A count of 1e9 is cut to
    // kMaxPuzzlePieces and a negative one to 0, and a piece with a refused picture stays in the
    // level and on the draw list. In the doubled-id case the second piece becomes another 1, so
    // the entry for id 2 finds nothing and one item is left. A neighbour link named from one side
    // is enough; piece 1 is cut off only when piece 2 stops naming it too.
    const struct Case {
        const char* name;
        std::string text;
        bool damaged;
        size_t pieces, items;
    } cases[] = {
        {"unbalanced braces", "puzzles {\n\ti = 3\n", true, 0, 0},
        {"not a puzzle file", "level {\n\ti = 3\n}\n", true, 0, 0},
        {"a billion pieces", "puzzles {\n\ti = 1e9\n}\n", true, size_t(kMaxPuzzlePieces), 0},
        {"negative count", "puzzles {\n\ti = -4\n}\n", true, 0, 0},
        {"absolute picture", pieces(1, "/etc/passwd"), true, 1, 1},
        {"climbing picture", pieces(1, "gfx/../../secret.png"), true, 1, 1},
        {"device picture", pieces(1, "/dev/zero"), true, 1, 1},
        {"folder picture", pieces(1, "gfx"), true, 1, 1},
        {"missing picture", pieces(1, "gfx/none.png"), true, 1, 1},
        {"good", pieces(2), false, 2, 2},
        // Read cleanly, but a jigsaw that could never be finished.
        {"no pieces", "puzzles {\n\tst = 10, 20\n\ti = 0\n}\n", true, 0, 0},
        {"collected pieces on no draw-list entry", cut(pieces(3), "i = 3", "i = 0", 1), true, 3, 0},
        {"a piece named twice", cut(pieces(2), "id = 2", "id = 1", 0), true, 2, 1},
        {"a piece beyond any screen", cut(pieces(2), "dim = 0, 0", "dim = 1e9, 1e9", 1), true, 2, 2},
        {"a neighbour listed one way only", cut(pieces(3), "sasiedzi = \"2\"", "sasiedzi = \"\"", 0), false, 3, 3},
        {"a piece no neighbour joins", cut(cut(pieces(3), "sasiedzi = \"2\"", "sasiedzi = \"\"", 0),
                                                     "sasiedzi = \"1 3\"", "sasiedzi = \"3\"", 0),
         true, 3, 3},
        {"a solved picture wider than the mat", cut(pieces(2), "ddim = 0, 0", "ddim = 600, 0", 0), true, 2, 2},
        {"a mat off the screen", cut(pieces(2), "st = 10, 20", "st = 900, 20", 0), true, 2, 2},
        {"a group off the screen (laid back on it)", grouped(cut(pieces(2), "dim = 0, 0", "dim = 1073, 300", 1)),
         false, 2, 1},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a message from one file cannot count for the next.
        TPuzzleFileCheck check;
        auto l = readPuzzleLevel(write("hostile.dat", c.text), 0, &check);
        EXPECT_EQ(!check.damage.empty(), c.damaged) << c.name << ": " << check.damage;
        EXPECT_EQ(l->allPuzzles.size(), c.pieces) << c.name;
        EXPECT_EQ(l->puzzles.size(), c.items) << c.name;
        // These are the cases with a bad picture path: the piece is kept but must have no image.
        if (c.damaged && c.pieces == 1) {
            EXPECT_FALSE(l->piece(0)->img) << c.name;
        }
    }
}

TEST_F(PuzzleFile, DrawListEntriesThatNameTooFewOrTheSamePiecesMakeNoGroup) {
    std::string t = pieces(3);
    // Keeps the three good pieces and replaces just the draw list, so whatever goes missing is due
    // to the entries.
    t = t.substr(0, t.find("\tpuzzlesAndGroups")) + R"(	puzzlesAndGroups {
		i = 5
		pog1 {
			typ = "GROUP"
			grupa = "2 77"
		}
		pog2 {
			typ = "GROUP"
			grupa = "88 99"
		}
		pog3 {
			typ = "GROUP"
			grupa = "1 3 1"
		}
		pog4 {
			typ = "PUZZLE"
			id = 3
			a = 1
		}
		pog5 {
		}
	}
}
)";
    auto l = readPuzzleLevel(write("groups.dat", t), 0, nullptr);
    // Five entries leave two items. The first gives loose piece 2, the second names no existing
    // piece, the third becomes the group, the fourth repeats piece 3 from that group, and the
    // empty fifth gives nothing.
    ASSERT_EQ(l->puzzles.size(), 2u);
    EXPECT_FALSE(l->puzzles[0]->asGroup());   // only 2 exists: it lies loose
    EXPECT_EQ(l->puzzles[0]->id, 2);
    auto* g = l->puzzles[1]->asGroup();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->grupa.size(), 2u);           // 1 and 3, each once; the loose 3 later is the same piece
}

TEST_F(PuzzleFile, AProfileWithADamagedJigsawKeepsItAsideAndStartsAfreshWithItsPieces) {
    // The hooks are global. They are cleared before wiring, and again at the end so that later
    // tests do not run with the jigsaw's hooks.
    profileHooks = TProfileHooks{};
    wireJigsaw();
    const auto dir = tmp / "user" / "Profiles" / "P";
    std::filesystem::create_directories(dir);
    // The outer brace is never closed, which makes the file unreadable as a whole. The profile
    // below still says it has a jigsaw and lists pieces 4 and 7 as the player's.
    std::ofstream(dir / "puzzleLevel.dat") << "puzzles {\n\ti = 3\n";
    std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"P\"\n\tnrLevelu = 5\n\tnrStage = 1\n\tpuzzleLevel = 1\n"
                                          "\tactivePuzzles {\n\t\ti = 2\n\t\tpuzzle1 = 4\n\t\tpuzzle2 = 7\n\t}\n}\n";
    testing::internal::CaptureStdout();
    auto p = loadProfile((dir / "profile.dat").string());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("kept as"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "puzzleLevel.dat.damaged"));
    ASSERT_TRUE(p->puzzleLevel);
    EXPECT_EQ(p->puzzleLevel->allPuzzles.size(), 9u);   // dog 1's jigsaw
    ASSERT_EQ(p->activePuzzles.size(), 2u);
    // The flags are 0 or 1, so their sum is the number of collected pieces. A sum of 2 shows that
    // no piece beyond the player's two was handed out.
    int collected = 0;
    for (auto& piece : p->puzzleLevel->allPuzzles) collected += piece->aktywny;
    EXPECT_EQ(collected, 2);
    EXPECT_EQ(p->puzzleLevel->getPuzzleById(4)->aktywny, 1);
    profileHooks = TProfileHooks{};
}

namespace {

// Opens of `file` while `act` runs, as the kernel counts them (closes are
// watched too: the kernel folds repeated events that follow each other).
int opensOf(const std::string& file, const std::function<void()>& act) {
    // Non-blocking, so that the read loop below ends once the queue is empty instead of waiting
    // for another event.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return -1;
    // The watch needs an existing file. Failure gives -1, which the caller's check for more than 0
    // opens turns into a test failure.
    if (::inotify_add_watch(fd, file.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        ::close(fd);
        return -1;
    }
    act();
    int opens = 0;
    // The buffer is read through inotify_event pointers, so it needs that type's alignment.
    alignas(inotify_event) char buf[4096];
    for (ssize_t got; (got = ::read(fd, buf, sizeof buf)) > 0;)
        for (const char* at = buf; at < buf + got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(at);
            opens += (e->mask & IN_OPEN) != 0;
            // Events vary in length: a fixed header followed by len bytes of name. Stepping by the
            // header alone would go wrong on an event that carries a name.
            at += sizeof(inotify_event) + e->len;
        }
    ::close(fd);
    return opens;
}

}  // namespace

// Many pieces naming one big picture: it is read once and refused, so a
// hostile file costs one picture's time and memory, not one per piece.
// (Counted as the file's opens: a time limit would fail on a busy machine.)
TEST_F(PuzzleFile, APictureLargerThanTheBoardIsReadOnceAndRefused) {
    // A picture of the test's own in a resource folder of its own, so that
    // no other test's reads are counted.
    struct Resources {
        // Puts the global resource folder back in the destructor, so it is restored even when a
        // failed ASSERT leaves the test early.
        std::string was = bdir;
        ~Resources() { bdir = was; }
    } restored;
    // The trailing slash is needed because file names are appended to bdir directly.
    bdir = (tmp / "res").string() + "/";
    std::filesystem::create_directories(tmp / "res");
    const std::string picture = bdir + "big.png";
    // One pixel too wide and one pixel high: over the limit, yet quick to make and small on disk.
    ASSERT_TRUE(plat::savePixmapPNG(*plat::createPixmap(kMaxPiecePicture + 1, 1), picture));
    const std::string one = write("one.dat", pieces(1, "big.png")), many = write("big.dat", pieces(kMaxPuzzlePieces, "big.png"));
    // Runs both ways of reporting: with no report object the damage goes to standard output,
    // otherwise into the object. The delete at the loop's end does nothing for the null pointer.
    for (TPuzzleFileCheck* report : {static_cast<TPuzzleFileCheck*>(nullptr), new TPuzzleFileCheck}) {
        SCOPED_TRACE(report ? "checked" : "unchecked");
        // One read may open the file more than once, so the count for a single piece serves as the
        // measure. The level with kMaxPuzzlePieces pieces must need exactly as many opens.
        const int opensForOne = opensOf(picture, [&] {
            testing::internal::CaptureStdout();
            TPuzzleFileCheck oneCheck;
            readPuzzleLevel(one, 0, report ? &oneCheck : nullptr);
            testing::internal::GetCapturedStdout();
        });
        ASSERT_GT(opensForOne, 0);
        TPuzzleLevelRef l;
        std::string out;
        EXPECT_EQ(opensOf(picture, [&] {
                      testing::internal::CaptureStdout();
                      l = readPuzzleLevel(many, 0, report);
                      out = testing::internal::GetCapturedStdout();
                  }),
                  opensForOne);
        ASSERT_EQ(l->allPuzzles.size(), size_t(kMaxPuzzlePieces));
        // Refusing the picture once has to hold for every piece that names it, not just for the
        // first.
        for (size_t k = 0; k < l->allPuzzles.size(); ++k) EXPECT_FALSE(l->piece(k)->img);
        const std::string damage = report ? report->damage : out;
        EXPECT_NE(damage.find("larger than the board"), std::string::npos) << damage;
        delete report;
    }
}

// A stored jigsaw that is missing, or that reads but could never be
// finished, gives the stage dog's jigsaw with the pieces the player had.
TEST_F(PuzzleFile, AStoredJigsawMissingOrNeverFinishableGivesTheStageDogsJigsawWithItsPieces) {
    wireShippedDogJigsaws();
    const auto dir = tmp / "user" / "Profiles" / "P";
    const std::string shipped = readAll(bdir + dogJigsawFile(2));
    // The pieces stay intact but nothing is drawn, so the file reads well and the jigsaw still
    // cannot be finished.
    const std::string noDrawList = shipped.substr(0, shipped.find("\tpuzzlesAndGroups")) +
                                   "\tpuzzlesAndGroups {\n\t\ti = 0\n\t}\n}\n";
    std::string farGroup = shipped.substr(0, shipped.find("\tpuzzlesAndGroups")) +
                           "\tpuzzlesAndGroups {\n\t\ti = 1\n\t\tpog1 {\n\t\t\ttyp = \"GROUP\"\n\t\t\tgrupa = \"";
    // Writes the ids "1 2 ... 12" into the open quote. The last one also closes the quote, the
    // entry, the list and the outer block.
    for (int k = 1; k <= 12; ++k) farGroup += std::to_string(k) + (k < 12 ? " " : "\"\n\t\t}\n\t}\n}\n");
    // The two tabs keep ddim lines from matching. The new text starts with the same words as the
    // old, so the search must go on from at + 1 or it would find the same line for ever.
    for (size_t at = farGroup.find("\t\tdim = "); at != std::string::npos; at = farGroup.find("\t\tdim = ", at + 1))
        farGroup.replace(at, farGroup.find('\n', at) - at, "\t\tdim = 1e9, 1e9");
    const struct Case {
        // The jigsaw pointers refer into noDrawList and farGroup, so those strings must stay alive
        // and unchanged while the cases run.
        const char* name;
        const char* jigsaw;   // nullptr: no file; "": a folder in its place
        bool keptAside;
    } cases[] = {
        {"missing", nullptr, false},
        {"a folder", "", false},
        {"collected pieces on no draw-list entry", noDrawList.c_str(), true},
        {"a group at 1e9", farGroup.c_str(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder. Otherwise a .damaged file kept in one case would
        // still be there when the next one checks for it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.jigsaw && *c.jigsaw) std::ofstream(dir / "puzzleLevel.dat") << c.jigsaw;
        if (c.jigsaw && !*c.jigsaw) std::filesystem::create_directories(dir / "puzzleLevel.dat");
        // The stage number picks the replacement: stage 2 gives dog 2's jigsaw with 12 pieces,
        // where the earlier test's stage 1 gave the one with 9.
        std::ofstream(dir / "profile.dat") << "Profile {\n\tname = \"P\"\n\tnrLevelu = 25\n\tnrStage = 2\n\tpuzzleLevel = 1\n"
                                              "\tactivePuzzles {\n\t\ti = 2\n\t\tpuzzle1 = 4\n\t\tpuzzle2 = 7\n\t}\n}\n";
        testing::internal::CaptureStdout();
        auto p = loadProfile((dir / "profile.dat").string());
        const std::string out = testing::internal::GetCapturedStdout();
        // Each case must be reported in exactly one line, even when the jigsaw file is simply
        // missing.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        // Only a real file that was read and turned down is set aside. A missing file leaves
        // nothing to keep, and a folder in its place is not renamed.
        EXPECT_EQ(std::filesystem::exists(dir / "puzzleLevel.dat.damaged"), c.keptAside);
        ASSERT_TRUE(p->puzzleLevel);
        EXPECT_EQ(p->puzzleLevel->allPuzzles.size(), 12u);   // dog 2's jigsaw
        // The replacement must carry over pieces 4 and 7 from the profile, so the player loses the
        // layout but not the collected pieces.
        EXPECT_EQ(p->countActivePuzzles(), 2);
        EXPECT_EQ(p->puzzleLevel->getPuzzleById(7)->aktywny, 1);
    }
    profileHooks = TProfileHooks{};
}
