// The game's pictures, fonts, sounds and tracks are read through the one
// door that checks every byte against the build's list: one changed at its
// size passes the start's weighing and is told by name at its read, never
// drawn wrongly and never taken for damage in a player's file (a jigsaw
// piece swapped for another shipped picture: the jigsaw's own tests).
// Headless, in a child process per case, in a working folder whose files
// link to the assembled folder.
#include "app_fixture.h"

#include "app/control.h"
#include "app/loading.h"
#include "app/startup.h"
#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "platform/audio.h"

#include "shipped_files.h"

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using shipped_test::quoted;
using shipped_test::readAll;

std::string extOf(const std::string& name) {
    std::string ext = plat::extractExt(name);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool picture(const std::string& name) { return extOf(name) == "png" || extOf(name) == "jpg"; }
bool font(const std::string& name) { return extOf(name) == "ttf" || extOf(name) == "otf"; }
bool sound(const std::string& name) { return extOf(name) == "ogg" || extOf(name) == "wav"; }

const std::string kFileBox = "The game cannot read one of its own files \\(";
const std::string kPictureBox = "The game cannot read one of its own pictures \\(";
const std::string kSoundBox = "The game cannot play one of its own sounds \\(";

class OwnBytes : public ShellTest {
protected:
    fs::path work, xdg, user, rex;
    std::vector<ShippedFile> list;

    void SetUp() override {
        ShellTest::SetUp();
        work = tmp / "work";
        xdg = tmp / "xdg";
        user = xdg / "Brindlemoor";
        rex = user / "Profiles" / "82-69-88-";
        const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;
        list = readShippedList(bin.string() + "/");
        for (const ShippedFile& f : list) {
            fs::create_directories((work / f.name).parent_path());
            if (f.name != "data/lang.txt") fs::create_symlink(bin / f.name, work / f.name);
        }
        std::ofstream(work / "data" / "lang.txt") << "eng";
        // Rex at level 5 with a stored board, and the first dog's jigsaw
        // with every piece collected and placed.
        fs::create_directories(rex);
        fs::create_directories(user / "Data");
        std::ofstream(user / "Profiles" / "profiles.dat")
            << "Profiles {\n\ti = 1\n\tActProfile = \"82-69-88-\"\n\tProfile1 = \"Rex\", \"82-69-88-\"\n}\n";
        std::string active;
        for (int k = 1; k <= 9; ++k) active += "\t\tpuzzle" + std::to_string(k) + " = " + std::to_string(k) + "\n";
        std::ofstream(rex / "profile.dat") << "Profile {\n\tname = \"Rex\"\n\tgameMode = \"RELAXED\"\n\tnrLevelu = 5\n"
                                              "\tnrStage = 1\n\tgameType = \"QUEST\"\n\tquestLevel = 1\n"
                                              "\tpuzzleLevel = 1\n\tactivePuzzles {\n\t\ti = 9\n" + active + "\t}\n}\n";
        fs::copy_file(bin / "levels/quest/level005.lvl", rex / "questlevel.lvl");
        std::string jigsaw = readAll(bin / "data/PuzzleLevels/puzzleLevel-1.dat");
        for (size_t at; (at = jigsaw.find("active = 0")) != std::string::npos;) jigsaw[at + 9] = '1';
        std::ofstream(rex / "puzzleLevel.dat", std::ios::binary) << jigsaw;
        std::ofstream(user / "Data" / "settings.dat") << "settings {\n\tfullScreen = 0\n\tmusicVolume = 0.7\n}\n";
    }

    // Every file under the per-user folder with its bytes.
    std::map<std::string, std::string> playerFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(user))
            files[fs::relative(e.path(), user).string()] = e.is_regular_file() ? readAll(e.path()) : "";
        return files;
    }

    // In the child: standard output goes with the boxes to standard error,
    // each box shown is printed as the exit hooks run, and `act` runs.
    static void child(const std::function<void()>& act) {
        ::dup2(2, 1);
        plat::onExit([] {
            for (const auto& m : plat::headless::messages()) std::fprintf(stderr, "\nbox: %s\n", m.c_str());
            std::fprintf(stderr, "boxes=%zu\n", plat::headless::messages().size());
        });
        act();
        std::fprintf(stderr, "went on, boxes=%zu\n", plat::headless::messages().size());
        plat::exitProgram(3);
    }

    // The game's start, as main runs it, Rex's profile read, on to a main
    // menu that leaves at once; sounds read by a mixer that reads them.
    void start() {
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        fs::current_path(work);
        plat::setMixer(std::make_shared<plat::FakeMixer>());
        plat::headless::setAutoAdvance(3);
        Control::screens = TFlowScreens{};
        Control::screens.mainMenu = [] { return std::string("END"); };
        startupHooks.saveProfiles = [] {};
        startupHooks.savePlayLog = [] {};
        plat::exitProgram(programBody());
    }

    // The file at `name` in the working folder made `bytes`; back to the link by restore().
    void replace(const std::string& name, const std::string& bytes) {
        fs::remove(work / name);
        std::ofstream(work / name, std::ios::binary) << bytes;
    }
    void restore(const std::string& name) {
        fs::remove(work / name);
        fs::create_symlink(fs::path(BRINDLEMOOR_RUNTIME_DIR) / name, work / name);
    }
    static std::string changedByte(std::string bytes) {
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
        return bytes;
    }
};

// Every shipped picture, font, sound and track with one byte changed at
// its size, each read as the game reads its kind after a start that passed:
// a picture or a font is told by name as a file that cannot be read and the
// game ends; a sound or a track is told once and the game goes on. The
// start only weighs them (it is as quick as it was); their bytes are judged
// as they are read. Read as shipped, one of each kind goes through untold.
TEST_F(OwnBytes, EveryShippedPictureFontSoundAndTrackChangedAtItsSizeIsToldByNameAtItsRead) {
    // Bound once, after the start's check, as the game binds it; each read in a child of its own.
    static std::string root;
    root = work.string() + "/";
    struct Bound {
        Bound() {
            bindOwnFolder(&root);
            checkOwnFiles(root);
            plat::setMixer(std::make_shared<plat::FakeMixer>());
            plat::onSoundFileFailed([](const std::string& path, const std::string& why) { ownSoundMissing(path, why); });
        }
        ~Bound() {
            bindShippedFiles(root, {});
            bindOwnFolder(nullptr);
            plat::setMixer(nullptr);
            plat::onSoundFileFailed(nullptr);
        }
    } bound;
    const auto read = [](const std::string& name) {
        return [name] {
            if (picture(name)) {
                if (auto img = plat::loadImage(root + name)) plat::decodeImageNow(img);
            } else if (font(name)) {
                FMLoadImageFont(root + name, 20);
            } else {
                plat::loadSound(root + name, plat::SOUND_STREAM);
            }
        };
    };
    std::vector<std::string> media;
    for (const ShippedFile& f : list)
        if (picture(f.name) || font(f.name) || sound(f.name)) media.push_back(f.name);
    ASSERT_GT(media.size(), 800u);
    // As shipped: nothing told, for one of each kind.
    for (const char* name : {"gfx/chips/ball.png", "gfx/gui/ubieranie/back.jpg", "gfx/fonts/Bookman.ttf", "sfx/bomb1.ogg"})
        EXPECT_EXIT(child(read(name)), testing::ExitedWithCode(3), "^went on, boxes=0\nboxes=0\n$") << name;

    for (const std::string& name : media) {
        SCOPED_TRACE(name);
        const std::string bytes = readAll(work / name);
        if (bytes.empty()) continue;
        replace(name, changedByte(bytes));
        const std::string base = quoted(plat::stripDir(name));
        if (sound(name))
            EXPECT_EXIT(child(read(name)), testing::ExitedWithCode(3),
                        "Game sound [^\n]*" + base + " cannot be played \\(not as shipped\\)\n.*\nbox: " + kSoundBox +
                            base + "\\)[^\n]*\nboxes=1\n");
        else
            EXPECT_EXIT(child(read(name)), testing::ExitedWithCode(255),
                        "Game file [^\n]*" + base + " cannot be read \\(not as shipped\\)\n.*\nbox: " + kFileBox +
                            base + "\\), so it has to close\\.[^/\n]*\nboxes=1\n");
        restore(name);
    }
}

// A start with Rex's files on disk, one file in turn not as shipped at its
// size, as each reader on the way to the main menu meets it: the file is
// told by name, and Rex's files stay byte for byte. The fonts, the loading
// screen's puppy and the jigsaw's hand end the game; the pointer (the
// system's serves) and a sound are told once and the game goes on.
TEST_F(OwnBytes, AFileNotAsShippedAtAStartIsToldByNameAndRexsFilesStayAsTheyWere) {
    EXPECT_EXIT(child([this] { start(); }), testing::ExitedWithCode(0), "boxes=0\n$");
    const auto clean = playerFiles();
    enum Ends { Ended, TellsOnce };
    const struct {
        std::string name;
        Ends ends;
        const std::string* box;
    } cases[] = {
        {"gfx/fonts/Bookman.ttf", Ended, &kFileBox},
        {"gfx/gui/loading/dog.png", Ended, &kFileBox},
        {"gfx/point.png", Ended, &kFileBox},
        {"gfx/gui/cursor.png", TellsOnce, &kPictureBox},
        {"sfx/bomb1.ogg", TellsOnce, &kSoundBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(std::find_if(list.begin(), list.end(), [&](const ShippedFile& f) { return f.name == c.name; }),
                  list.end());
        replace(c.name, changedByte(readAll(work / c.name)));
        const std::string box = *c.box + quoted(plat::stripDir(c.name)) + "\\)[^\n]*\n";
        if (c.ends == Ended)
            EXPECT_EXIT(child([this] { start(); }), testing::ExitedWithCode(255),
                        "\\(not as shipped\\)\n.*\nbox: " + box + "boxes=1\n$");
        else
            EXPECT_EXIT(child([this] { start(); }), testing::ExitedWithCode(0), "\nbox: " + box + "boxes=1\n$");
        restore(c.name);
        EXPECT_EQ(playerFiles(), clean);
    }
}

// A shipped picture whose bytes are as the list has them but do not decode
// (kept undecoded at its load, failing at its first use) is told as one
// that cannot be read: the game ends on it, or, for a reader that plays on
// without it, it is told once a run. A picture not on the list is left to
// its reader, as before.
TEST_F(OwnBytes, AShippedPictureThatDoesNotDecodeIsToldNeverShownAsNothing) {
    const fs::path folder = tmp / "res";
    fs::create_directories(folder / "gfx");
    auto pm = plat::createPixmap(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pm->at(x, y) = plat::packRGBA(x * 4, y * 4, (x * y) & 255, 255);
    ASSERT_TRUE(plat::savePixmapPNG(*pm, (folder / "gfx/good.png").string()));
    std::string bytes = readAll(folder / "gfx/good.png");
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);   // in the picture's data: header and end whole
    for (const char* name : {"gfx/bad.png", "gfx/unlisted.png"})
        std::ofstream(folder / name, std::ios::binary) << bytes;
    const std::string root = folder.string() + "/";
    const std::vector<ShippedFile> shipped = {{"gfx/bad.png", int64_t(bytes.size()), plat::contentMark(bytes)}};
    const auto use = [root, shipped](const char* name, bool goesOn) {
        return [=] {
            bindShippedFiles(root, shipped);
            std::optional<plat::PictureMayFail> mayFail;
            if (goesOn) mayFail.emplace();
            auto img = plat::loadImage(root + name);
            std::fprintf(stderr, "loaded=%d\n", img ? 1 : 0);
            std::fprintf(stderr, "decoded=%d\n", plat::decodeImageNow(img) ? 1 : 0);
        };
    };
    const std::string told = "Picture [^\n]*bad\\.png could not be decoded: it shows nothing\n";
    EXPECT_EXIT(child(use("gfx/bad.png", false)), testing::ExitedWithCode(255),
                "loaded=1\n" + told + ".*\nbox: " + kFileBox + "bad\\.png\\), so it has to close\\.[^/\n]*\nboxes=1\n$");
    EXPECT_EXIT(child(use("gfx/bad.png", true)), testing::ExitedWithCode(3),
                "loaded=1\n" + told + ".*decoded=0\nwent on, boxes=1\n\nbox: " + kPictureBox + "bad\\.png\\)[^\n]*\nboxes=1\n$");
    EXPECT_EXIT(child(use("gfx/unlisted.png", false)), testing::ExitedWithCode(3),
                "loaded=1\n[^\n]*could not be decoded[^\n]*\ndecoded=0\nwent on, boxes=0\nboxes=0\n$");
}

}  // namespace
