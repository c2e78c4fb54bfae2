// The SDL2_mixer mixer for real, through SDL's dummy audio driver, which
// consumes the mixed sound at the real rate. What comes out is measured
// with audioOutputPeak().
#include "platform/audio.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

const std::string kRes = std::string(BRINDLEMOOR_SOURCE_DIR) + "/res/";

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool waitFor(const std::function<bool()>& ok, int timeoutMs) {
    for (int t = 0; t < timeoutMs; t += 5) {
        if (ok()) return true;
        sleepMs(5);
    }
    return ok();
}

// Highest output peak seen over `ms` milliseconds.
float peakOver(int ms) {
    float p = 0;
    for (int t = 0; t < ms; t += 5) {
        p = std::max(p, plat::audioOutputPeak());
        sleepMs(5);
    }
    return p;
}

// The mixer runs on a thread of its own, which a busy machine may leave
// waiting: what it is to do is waited for, however long that takes; only a
// sound that never comes (or never stops) waits this out.
constexpr int kPatienceMs = 30000;

// The mixer sends a block louder than `level`.
bool soundsAbove(float level) {
    return waitFor([level] { return plat::audioOutputPeak() > level; }, kPatienceMs);
}

// The mixer's blocks go silent and stay so.
bool goesSilent() {
    return waitFor([] { return plat::audioOutputPeak() < 0.001f; }, kPatienceMs) && peakOver(150) < 0.001f;
}

// A mono 16-bit WAV of a sine tone.
std::string writeTone(double seconds, double hz) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("tone-" + std::to_string(::getpid()) + "-" + std::to_string(int(seconds * 1000)) + ".wav"))
                           .string();
    const uint32_t rate = 22050, n = uint32_t(seconds * rate);
    FILE* f = std::fopen(path.c_str(), "wb");
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + n * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(n * 2);
    for (uint32_t i = 0; i < n; ++i) {
        auto s = int16_t(std::lround(std::sin(2 * M_PI * hz * i / rate) * 16000));
        std::fwrite(&s, 2, 1, f);
    }
    std::fclose(f);
    return path;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // What fails here is the platform's to say: no sound manager listens.
        plat::onSoundFileFailed(nullptr);
        if (!plat::openAudio()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    }
    void TearDown() override { plat::closeAudio(); }
};

}  // namespace

TEST_F(SdlAudioTest, EffectsPlayToTheirEndAndOldHandlesStayDead) {
    std::string wav = writeTone(0.15, 440);
    plat::SoundRef tone = plat::loadSound(wav);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(plat::loadSound(kRes + "sfx/no-such-file.ogg"), nullptr);

    plat::Channel a = plat::cueSound(tone);
    ASSERT_TRUE(a);
    EXPECT_FALSE(plat::channelPlaying(a));   // cued paused
    plat::resumeChannel(a);
    EXPECT_TRUE(plat::channelPlaying(a));
    EXPECT_TRUE(waitFor([&] { return !plat::channelPlaying(a); }, kPatienceMs)) << "never ended";

    // The free slot goes to the next sound under a new generation.
    plat::Channel b = plat::cueSound(tone);
    ASSERT_EQ(b.slot, a.slot);
    EXPECT_NE(b.generation, a.generation);
    plat::resumeChannel(b);
    plat::stopChannel(a);
    plat::pauseChannel(a);
    EXPECT_TRUE(plat::channelPlaying(b));
    plat::pauseChannel(b);
    EXPECT_FALSE(plat::channelPlaying(b));
    plat::resumeChannel(b);
    EXPECT_TRUE(plat::channelPlaying(b));
    plat::stopChannel(b);
    EXPECT_FALSE(plat::channelPlaying(b));

    // Ogg effects decode too.
    plat::SoundRef ogg = plat::loadSound(kRes + "sfx/chipmove.ogg");
    ASSERT_NE(ogg, nullptr);
    plat::Channel c = plat::cueSound(ogg);
    plat::resumeChannel(c);
    EXPECT_TRUE(plat::channelPlaying(c));
    std::filesystem::remove(wav);
}

// An Ogg effect is decoded when first played: it sounds then, on two
// channels at once too. One whose headers open but whose sound is gone
// loads, and plays nothing each time it is asked to.
TEST_F(SdlAudioTest, OggEffectsDecodeWhenFirstPlayed) {
    plat::SoundRef ogg = plat::loadSound(kRes + "sfx/level-completed.ogg");
    ASSERT_NE(ogg, nullptr);
    EXPECT_LT(peakOver(50), 0.001f);
    plat::Channel a = plat::cueSound(ogg), b = plat::cueSound(ogg);
    ASSERT_TRUE(a && b);
    plat::resumeChannel(a);
    plat::resumeChannel(b);
    EXPECT_TRUE(plat::channelPlaying(a) && plat::channelPlaying(b));
    EXPECT_TRUE(soundsAbove(0.01f));
    plat::stopChannel(a);
    plat::stopChannel(b);

    // Cut after its header pages: the third page starts the sound.
    std::ifstream in(kRes + "sfx/chipmove.ogg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t third = bytes.find("OggS", bytes.find("OggS", 1) + 1);
    ASSERT_NE(third, std::string::npos);
    const std::string cut = (std::filesystem::temp_directory_path() /
                             ("headers-" + std::to_string(::getpid()) + ".ogg")).string();
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, third);
    plat::SoundRef silent = plat::loadSound(cut);
    ASSERT_NE(silent, nullptr);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(plat::cueSound(silent));
    std::filesystem::remove(cut);
}

TEST_F(SdlAudioTest, StreamsMixTogetherAndPausingThemLeavesEffectsAlone) {
    plat::SoundRef track = plat::loadSound(kRes + "music/story.ogg", plat::SOUND_STREAM | plat::SOUND_LOOP);
    ASSERT_NE(track, nullptr);
    std::string wav = writeTone(0.5, 330);
    plat::SoundRef hum = plat::loadSound(wav, plat::SOUND_LOOP);
    ASSERT_NE(hum, nullptr);

    EXPECT_LT(peakOver(60), 0.001f);
    // One track on two channels at once, as in a restart cross-fade.
    plat::Channel m1 = plat::cueSound(track), m2 = plat::cueSound(track);
    ASSERT_TRUE(m1 && m2);
    EXPECT_NE(m1, m2);
    plat::setChannelVolume(m1, 0.5f);
    plat::setChannelVolume(m2, 0.5f);
    plat::resumeChannel(m1);
    plat::resumeChannel(m2);
    EXPECT_TRUE(plat::channelPlaying(m1));
    EXPECT_TRUE(plat::channelPlaying(m2));
    EXPECT_TRUE(soundsAbove(0.02f));

    // Music paused: silence, but an effect still sounds.
    plat::pauseChannel(m1);
    plat::pauseChannel(m2);
    EXPECT_FALSE(plat::channelPlaying(m1));
    EXPECT_TRUE(goesSilent());
    plat::Channel e = plat::cueSound(hum);
    plat::resumeChannel(e);
    EXPECT_TRUE(soundsAbove(0.1f));
    plat::stopChannel(e);
    EXPECT_TRUE(goesSilent());

    // Back on; at volume 0 it plays on silently.
    plat::resumeChannel(m1);
    EXPECT_TRUE(plat::channelPlaying(m1));
    EXPECT_TRUE(soundsAbove(0.01f));
    plat::setChannelVolume(m1, 0);
    EXPECT_TRUE(goesSilent());
    EXPECT_TRUE(plat::channelPlaying(m1));
    plat::stopChannel(m1);
    plat::stopChannel(m2);
    EXPECT_FALSE(plat::channelPlaying(m1));
    std::filesystem::remove(wav);
}

// A stream reads its file when it starts and lets the bytes go when no
// channel plays it: it plays again after that, and a file gone since the
// load gives no channel.
TEST_F(SdlAudioTest, AStreamReadsItsFileEachTimeItStarts) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("track-" + std::to_string(::getpid()) + ".ogg")).string();
    std::filesystem::copy_file(kRes + "sfx/level-completed.ogg", file,
                               std::filesystem::copy_options::overwrite_existing);
    plat::SoundRef track = plat::loadSound(file, plat::SOUND_STREAM | plat::SOUND_LOOP);
    ASSERT_NE(track, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        plat::Channel a = plat::cueSound(track), b = plat::cueSound(track);   // the second shares the bytes
        ASSERT_TRUE(a && b);
        plat::resumeChannel(a);
        plat::resumeChannel(b);
        EXPECT_TRUE(soundsAbove(0.01f));
        plat::stopChannel(a);
        plat::stopChannel(b);
        EXPECT_TRUE(goesSilent());
    }
    std::filesystem::remove(file);
    EXPECT_FALSE(plat::cueSound(track));
}

TEST_F(SdlAudioTest, AOneShotStreamEndsAndALoopingOneGoesRound) {
    // A short Ogg file played as a stream, once and looping.
    std::string file = kRes + "sfx/puzzle-clicked.ogg";
    plat::SoundRef once = plat::loadSound(file, plat::SOUND_STREAM);
    plat::SoundRef loop = plat::loadSound(file, plat::SOUND_STREAM | plat::SOUND_LOOP);
    ASSERT_TRUE(once && loop);
    plat::Channel a = plat::cueSound(once), b = plat::cueSound(loop);
    plat::resumeChannel(a);
    plat::resumeChannel(b);
    EXPECT_TRUE(waitFor([&] { return !plat::channelPlaying(a); }, kPatienceMs)) << "one-shot stream never ended";
    sleepMs(600);   // several times the file's length
    EXPECT_TRUE(plat::channelPlaying(b));
    EXPECT_TRUE(soundsAbove(0.01f));

    // The ended stream's slot is reused; the old handle cannot reach it.
    plat::Channel c = plat::cueSound(loop);
    EXPECT_EQ(c.slot, a.slot);
    plat::resumeChannel(c);
    plat::stopChannel(a);
    EXPECT_TRUE(plat::channelPlaying(c));
}

TEST_F(SdlAudioTest, AWavTrackPlaysLikeAnOggOne) {
    // Tracks may be WAV files too: two copies at once, looping, paused alone.
    std::string wav = writeTone(0.1, 440);
    plat::SoundRef track = plat::loadSound(wav, plat::SOUND_STREAM | plat::SOUND_LOOP);
    ASSERT_NE(track, nullptr);
    plat::Channel a = plat::cueSound(track), b = plat::cueSound(track);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_FALSE(plat::channelPlaying(a));   // cued paused
    plat::resumeChannel(a);
    plat::resumeChannel(b);
    sleepMs(400);   // several times the file's length
    EXPECT_TRUE(plat::channelPlaying(a));
    EXPECT_TRUE(plat::channelPlaying(b));
    EXPECT_TRUE(soundsAbove(0.1f));
    plat::pauseChannel(a);
    EXPECT_FALSE(plat::channelPlaying(a));
    EXPECT_TRUE(plat::channelPlaying(b));
    plat::stopChannel(a);
    plat::stopChannel(b);
    EXPECT_FALSE(plat::channelPlaying(b));
    EXPECT_EQ(plat::loadSound(kRes + "data/globalSnd.dat", plat::SOUND_STREAM), nullptr);   // not a sound
    std::filesystem::remove(wav);
}

TEST_F(SdlAudioTest, AFileTooBigToHoldIsRefusedLikeAMissingOne) {
    // Sparse: the size is claimed, nothing is written.
    const std::string big = (std::filesystem::temp_directory_path() /
                             ("huge-" + std::to_string(::getpid()) + ".ogg")).string();
    FILE* f = std::fopen(big.c_str(), "wb");
    ASSERT_TRUE(f);
    ASSERT_EQ(::ftruncate(::fileno(f), off_t(plat::kMaxFileBytes) + 1), 0);
    std::fclose(f);
    testing::internal::CaptureStdout();
    EXPECT_EQ(plat::loadSound(big), nullptr);
    EXPECT_EQ(plat::loadSound(big, plat::SOUND_STREAM | plat::SOUND_LOOP), nullptr);
    const std::string line = "File " + big + " refused: more than " + std::to_string(plat::kMaxFileBytes) + " bytes\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + line);
    std::filesystem::remove(big);
}
