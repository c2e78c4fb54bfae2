// A sound manager on the fake mixer, the headless clock and a catalogue
// written into a temporary folder.
#pragma once

#include "core/ownfiles.h"
#include "core/timing.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "sound/globalsnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class SoundFixture : public ::testing::Test {
protected:
    std::shared_ptr<plat::FakeMixer> mix = std::make_shared<plat::FakeMixer>();
    float soundVol = 0.5f;
    float musicVol = 0.3f;
    std::string bdir;
    int ticks = 0;

    // Tracks: "level-a" and "level-b" (pool, looping), "Title" (looping),
    // "jingly" (one-shot). Effects: "pop", "tile-Break", "chipMove",
    // "level-completed", "POP" (a shadowed duplicate).
    static constexpr const char* kCatalogue =
        "globalSnd {\n"
        "\tmusics = 4\n"
        "\tsounds = 5\n"
        "\tmusic1 {\n\t\tid = \"level-a\"\n\t\turl = \"music/a.ogg\"\n\t\tlevelMusic = 1\n\t\tloop = 1\n\t}\n"
        "\tmusic2 {\n\t\tid = \"Title\"\n\t\turl = \"music/t.ogg\"\n\t\tlevelMusic = 0\n\t\tloop = 1\n\t}\n"
        "\tmusic3 {\n\t\tid = \"level-b\"\n\t\turl = \"music/b.ogg\"\n\t\tlevelMusic = 1\n\t\tloop = 1\n\t}\n"
        "\tmusic4 {\n\t\tid = \"jingly\"\n\t\turl = \"music/j.ogg\"\n\t\tlevelMusic = 0\n\t\tloop = 0\n\t}\n"
        "\tsnd1 {\n\t\tid = \"pop\"\n\t\turl = \"sfx/pop.ogg\"\n\t}\n"
        "\tsnd2 {\n\t\tid = \"tile-Break\"\n\t\turl = \"sfx/tile.ogg\"\n\t}\n"
        "\tsnd3 {\n\t\tid = \"chipMove\"\n\t\turl = \"sfx/move.ogg\"\n\t}\n"
        "\tsnd4 {\n\t\tid = \"level-completed\"\n\t\turl = \"sfx/win.ogg\"\n\t}\n"
        "\tsnd5 {\n\t\tid = \"POP\"\n\t\turl = \"sfx/pop2.ogg\"\n\t}\n"
        "}\n";

    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        plat::headless::setClock(100000);
        plat::setMixer(mix);
        globalSnd = TGlobalSnd();
        resetOwnFilesTold();   // told once a run: each test is a run of its own
        delta = 1;
        bindSoundOptions(&soundVol, &musicVol);
        bindSoundLoadingProgress([this] { ++ticks; });
        auto dir = std::filesystem::temp_directory_path() /
                   ("sound-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "data");
        bdir = dir.string() + "/";
        bindSoundResourceFolder(&bdir);
    }

    void TearDown() override {
        globalSnd = TGlobalSnd();
        plat::setMixer(nullptr);
        plat::onSoundFileFailed(nullptr);   // set by the sound manager's setup
        bindSoundOptions(nullptr, nullptr);
        bindSoundResourceFolder(nullptr);
        bindSoundLoadingProgress(nullptr);
        std::filesystem::remove_all(bdir);
    }

    void writeCatalogue(const std::string& text = kCatalogue) {
        std::ofstream(bdir + "data/globalSnd.dat") << text;
    }

    // The catalogue, every effect and every track loaded, as after the loading steps.
    void setupAll() {
        writeCatalogue();
        globalSnd.setup();
        for (int n = 1; n <= 8; ++n) globalSnd._setupExactMusicByNR(n);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) globalSnd.update();
    }

    const plat::FakeMixer::Record& rec(plat::Channel ch) {
        const plat::FakeMixer::Record* r = mix->find(ch);
        EXPECT_NE(r, nullptr);
        static plat::FakeMixer::Record none;
        return r ? *r : none;
    }

    // Starts of effects whose file ends with `file`.
    size_t starts(const std::string& file) { return mix->channelsOf(file).size(); }
};
