// The game's own sounds and music failing, played through SDL's mixer on the
// dummy driver as the game plays them: each file missing, failing to read or
// not a sound, at the loading or (for what is read again to play) after it.
// The family is told once a run, in the game's words naming the file but not
// its folder; the game plays on, every other sound with it.
#include "core/ownfiles.h"
#include "sound_fixture.h"

#include <cerrno>
#include <csignal>

namespace {

const std::string kRes = std::string(BRINDLEMOOR_SOURCE_DIR) + "/res/";

class OwnSoundsTest : public SoundFixture {
protected:
    // The fixture's catalogue, each entry a real file of the game (again,
    // after a case put something else in one's place).
    void realFiles() {
        writeCatalogue();
        const std::pair<const char*, const char*> files[] = {
            {"music/a.ogg", "music/level-meadow.ogg"}, {"music/t.ogg", "music/title-screen.ogg"},
            {"music/b.ogg", "music/level-picnic.ogg"}, {"music/j.ogg", "music/story.ogg"},
            {"sfx/pop.ogg", "sfx/bomb1.ogg"},          {"sfx/tile.ogg", "sfx/bomb2.ogg"},
            {"sfx/move.ogg", "sfx/bomb3.ogg"},         {"sfx/win.ogg", "sfx/bad-match.ogg"},
            {"sfx/pop2.ogg", "sfx/chain-break.ogg"}};
        for (auto [mine, shipped] : files) {
            std::filesystem::create_directories(std::filesystem::path(bdir + mine).parent_path());
            std::filesystem::remove(bdir + mine);
            std::filesystem::create_symlink(kRes + shipped, bdir + mine);
        }
    }
};

enum class Fault { Gone, ReadError, NoSound };
enum class When { Loading, AfterIt };

struct Case {
    std::vector<std::string> files;   // under the resource folder
    Fault fault;
    When when;
    bool told;
    bool signalled = false;   // the program is ending by a signal: nobody is there to close a box
};

std::vector<std::string> lostFiles;

bool lost(const std::string& path) {
    for (const std::string& f : lostFiles)
        if (path.size() >= f.size() && path.compare(path.size() - f.size(), f.size(), f) == 0) return true;
    return false;
}

}  // namespace

TEST_F(OwnSoundsTest, ASoundOrTrackThatCannotBePlayedIsToldOnceARunByItsNameAndTheGamePlaysOn) {
    if (!plat::openAudio()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    plat::closeAudio();
    plat::setMixer(mix);
    realFiles();
    const std::vector<Case> cases = {
        {{"sfx/pop.ogg"}, Fault::Gone, When::Loading, true},
        {{"sfx/pop.ogg"}, Fault::ReadError, When::Loading, true},
        {{"sfx/pop.ogg"}, Fault::NoSound, When::Loading, true},
        // Its bytes were read at the loading: it plays on.
        {{"sfx/pop.ogg"}, Fault::Gone, When::AfterIt, false},
        {{"music/t.ogg"}, Fault::Gone, When::Loading, true},
        {{"music/t.ogg"}, Fault::ReadError, When::Loading, true},
        // A track is read again each time it starts.
        {{"music/t.ogg"}, Fault::Gone, When::AfterIt, true},
        {{"music/t.ogg"}, Fault::ReadError, When::AfterIt, true},
        // Two of them: one box, each named on standard output.
        {{"sfx/pop.ogg", "music/t.ogg"}, Fault::ReadError, When::Loading, true},
        {{"sfx/pop.ogg"}, Fault::Gone, When::Loading, true, true},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& f : c.files) trace += f + " ";
        trace += c.fault == Fault::Gone ? "gone" : c.fault == Fault::ReadError ? "failing" : "no sound";
        trace += c.when == When::Loading ? " at the loading" : " after it";
        if (c.signalled) trace += ", ending by a signal";
        SCOPED_TRACE(trace);
        const auto run = [&] {
            ::dup2(2, 1);
            plat::setMixer(nullptr);
            if (!plat::openAudio()) std::_Exit(4);
            lostFiles = c.files;
            if (c.signalled) {
                plat::trapEndSignals();
                std::raise(SIGTERM);
            }
            const auto fail = [&] {
                if (c.fault == Fault::Gone) plat::savetest::gone = lost;
                if (c.fault == Fault::ReadError)
                    plat::savetest::readFault = [](const std::string& p) { return lost(p) ? EIO : 0; };
                if (c.fault == Fault::NoSound)
                    for (const std::string& f : c.files) {
                        std::filesystem::remove(bdir + f);
                        std::ofstream(bdir + f) << "OggS and then no sound at all";
                    }
            };
            if (c.when == When::Loading) fail();
            globalSnd.setup();
            for (int n = 1; n <= 8; ++n) globalSnd._setupExactMusicByNR(n);
            if (c.when == When::AfterIt) fail();
            // Every sound asked for twice, every track started twice.
            for (int round = 0; round < 2; ++round) {
                for (const char* id : {"pop", "chipMove", "tile-Break"}) {
                    plat::headless::advanceClock(100);
                    globalSnd.playMySound(id, 1);
                }
                for (const char* id : {"Title", "level-a"}) globalSnd.playMyMusic(id);
            }
            // The game plays on: what did not fail sounds.
            const bool plays = globalSnd.getSoundData("chipMove")->chn[0] &&
                               plat::channelPlaying(globalSnd.newMusicCHN) &&
                               globalSnd.newMusicData == globalSnd.getMusicData("level-a");
            const auto& boxes = plat::headless::messages();
            std::fprintf(stderr, "\nplays=%d boxes=%zu", plays ? 1 : 0, boxes.size());
            for (const std::string& b : boxes)
                std::fprintf(stderr, " told=%s", b == ownSoundMissingText(bdir + c.files[0]) ? "first" : b.c_str());
            std::fprintf(stderr, "\n");
            std::_Exit(0);
        };
        const std::string why = c.fault == Fault::Gone        ? "missing"
                                : c.fault == Fault::ReadError ? "cannot be read"
                                                              : "does not decode";
        std::string expected;
        for (const std::string& f : c.files)
            expected += "Game sound " + bdir + f + " cannot be played \\(" + why + "\\)\n(.*\n)?";
        if (c.signalled)
            expected += "The game cannot play one of its own sounds \\(" + plat::stripDir(c.files[0]) +
                        "\\)[^\n]*\n(.*\n)?plays=1 boxes=0\n";
        else
            expected += "plays=1 boxes=1 told=first\n";
        EXPECT_EXIT(run(), testing::ExitedWithCode(0), c.told ? expected : std::string("\nplays=1 boxes=0\n"));
        realFiles();
    }
}

// The words themselves: the file's name, never its folder.
TEST(OwnSoundsText, NamesTheFileAlone) {
    const std::string told = ownSoundMissingText("/opt/game/music/title-screen.ogg");
    EXPECT_NE(told.find("(title-screen.ogg)"), std::string::npos) << told;
    EXPECT_EQ(told.find('/'), std::string::npos) << told;
}
