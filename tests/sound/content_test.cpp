// The shipped sound catalogue against the code: every sound id the game
// plays is listed, every listed file exists and decodes, and the tracks fit
// the loading steps.
#include "core/timing.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "sound/globalsnd.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace {

const std::string kRes = std::string(BRINDLEMOOR_SOURCE_DIR) + "/res/";

// Reads the real catalogue under res but plays through a fake mixer, so a test can count cues
// instead of listening. The fixture keeps its own reference to the mixer it installs, which lets a
// test read the counters that the game code drives.
class ContentTest : public ::testing::Test {
protected:
    std::shared_ptr<plat::FakeMixer> mix = std::make_shared<plat::FakeMixer>();
    std::string bdir = kRes;

    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        plat::headless::setClock(100000);
        plat::setMixer(mix);
        bindSoundResourceFolder(&bdir);
        // globalSnd is one object shared by the whole test program, so it is replaced first;
        // entries and channels of an earlier test would otherwise remain in it. setup runs after
        // the mixer and folder are in place because it builds the urls from the folder and loads
        // the effects straight away.
        globalSnd = TGlobalSnd();
        globalSnd.setup();
        // setup leaves the tracks unloaded. Numbers start at 1 and those past the end of the
        // catalogue load nothing, so with six tracks 7 and 8 have no effect.
        for (int n = 1; n <= 8; ++n) globalSnd._setupExactMusicByNR(n);
    }
    void TearDown() override {
        // The order is the reverse of SetUp: the object is emptied while the mixer is still
        // installed, and the folder pointer is withdrawn before bdir is destroyed.
        globalSnd = TGlobalSnd();
        plat::setMixer(nullptr);
        bindSoundResourceFolder(nullptr);
    }
};

// Sound ids that other parts of the game ask for by name.
const std::vector<std::string> kNamedEffects = {"level-begin", "level-completed", "magic1", "magic2",
                                                "shuffle1", "shuffle2"};
const std::vector<std::string> kNamedMusic = {"title-screen", "main-menu", "story"};

}  // namespace

TEST_F(ContentTest, EveryShortcutFindsItsEffect) {
    auto& g = globalSnd;
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"createBonus", [&] { g.playCreateBonus(); }},     {"createPowerUp", [&] { g.playCreatePowerUp(1); }},
        {"tileBreak", [&] { g.playTileBreak(); }},         {"hammerBreak", [&] { g.playHammerBreak(); }},
        {"chainBreak", [&] { g.playChainBreak(); }},       {"destroyChip", [&] { g.playDestroyChip(); }},
        {"puzzleMatched", [&] { g.playPuzzleMatched(); }}, {"puzzleClick", [&] { g.playPuzzleClick(); }},
        {"bomb1", [&] { g.playBOMB(1); }},                 {"bomb2", [&] { g.playBOMB(2); }},
        {"bomb3", [&] { g.playBOMB(3); }},                 {"szu", [&] { g.playSzu(); }},
        {"addToChain", [&] { g.playAddToChain(); }},       {"crossfire1", [&] { g.playCROSSFIRE(1); }},
        {"crossfire2", [&] { g.playCROSSFIRE(2); }},       {"crossfire3", [&] { g.playCROSSFIRE(3); }},
        {"fireWork", [&] { g.playFireWork(); }},           {"badMatch", [&] { g.playBadMatch(); }},
        {"chipMove", [&] { g.playChipMove(); }},           {"chipFly", [&] { g.playChipFly(); }},
        {"win", [&] { g.playWINMusic(); }},
    };
    for (auto& [name, call] : calls) {
        // Every random choice of the shortcut, many times over.
        for (uint32_t seed = 0; seed < 30; ++seed) {
            plat::seedRnd(seed);
            // An effect refuses to start again within 25 ms. Without this step the call for the
            // second seed would cue nothing and the count below would not rise.
            plat::headless::advanceClock(1000);
            int before = mix->cues;
            call();
            // Asking for exactly one more cue catches a shortcut that starts two sounds as well as
            // one that stays silent.
            ASSERT_EQ(mix->cues, before + 1) << name << " played nothing (seed " << seed << ")";
        }
    }
    for (const std::string& id : kNamedEffects) EXPECT_NE(g.getSoundData(id), nullptr) << id;
    for (const std::string& id : kNamedMusic) EXPECT_NE(g.getMusicData(id), nullptr) << id;
    // playLevelMusic draws from this pool and does nothing when it is empty.
    EXPECT_FALSE(g.levelMusics.empty());
}

TEST_F(ContentTest, EveryIdNamedInTheSourceIsCatalogued) {
    // Whole literal arguments only; ids put together at run time ("bomb" + t)
    // are covered by the shortcut test.
    std::regex call(R"re(play(MySound|MyMusic)\s*\(\s*"([^"]*)"\s*[,)])re");
    int found = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(std::string(BRINDLEMOOR_SOURCE_DIR) + "/src")) {
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        // The iterators point into s, so the text must be a named string that outlives the loop.
        // For playMySound("pop", 1) the first group is MySound and the second is pop.
        for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) {
            std::string kind = (*it)[1], id = (*it)[2];
            if (id.empty()) continue;
            ++found;
            if (kind == "MySound")
                EXPECT_NE(globalSnd.getSoundData(id), nullptr) << id << " in " << e.path();
            else
                EXPECT_NE(globalSnd.getMusicData(id), nullptr) << id << " in " << e.path();
        }
    }
    EXPECT_GT(found, 10);   // the shortcuts alone name more
}

TEST_F(ContentTest, TracksFitTheLoadingStepsAndLoopForAMinute) {
    // The loading steps load tracks 1 to 8 only; with exactly six the loading
    // screen's picture ends full.
    EXPECT_EQ(globalSnd.musics.size(), 6u);
    // Ids are compared in upper case because lookup ignores case and the first entry wins: of
    // "Title" and "TITLE" the later one could never be reached.
    std::set<std::string> ids;
    for (auto& m : globalSnd.musics) {
        SCOPED_TRACE(m->id);
        EXPECT_TRUE(ids.insert(plat::text::upper(m->id)).second) << "duplicate id";
        ASSERT_NE(m->snd, nullptr);
        EXPECT_NE(m->loop, 0);
        OggVorbis_File vf;
        // ov_fopen returns 0 on success, and only then does vf hold anything for ov_clear to free
        // and close. The -1 below asks for the length of the whole file, in seconds.
        ASSERT_EQ(ov_fopen(m->url.c_str(), &vf), 0) << m->url;
        EXPECT_GE(ov_time_total(&vf, -1), 60.0);
        ov_clear(&vf);
    }
}

TEST_F(ContentTest, EveryCataloguedFileExistsAndDecodes) {
    std::set<std::string> ids;
    for (auto& s : globalSnd.sounds) EXPECT_TRUE(ids.insert(plat::text::upper(s->id)).second) << s->id;
    // The fake mixer hands out sounds without decoding a file, so it has to go before the real
    // audio is opened.
    plat::setMixer(nullptr);
    if (!plat::openAudio()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    for (auto& s : globalSnd.sounds) {
        EXPECT_EQ(plat::fileType(s->url), 1) << s->url;
        EXPECT_NE(plat::loadSound(s->url, 0), nullptr) << s->url;
    }
    for (auto& m : globalSnd.musics) {
        EXPECT_EQ(plat::fileType(m->url), 1) << m->url;
        EXPECT_NE(plat::loadSound(m->url, plat::SOUND_STREAM | plat::SOUND_LOOP), nullptr) << m->url;
    }
    // The checks above use EXPECT, so a bad file is reported and the loop still gets here.
    plat::closeAudio();
}
