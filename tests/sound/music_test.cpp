/*
 * Checks the background music and the win jingle frame by frame. A request puts a track on the new
 * channel at level 0 and, if one was playing, moves that to the old channel; each frame then
 * raises newPer and lowers oldPer by 0.05 times delta, and the heard volume is the level times the
 * music option. The jingle has its own channel and follows the sound option instead. Tests call
 * frames to advance the fades and read volumes and states from the fake mixer.
 */
#include "sound_fixture.h"

#include <cmath>
#include <set>

using State = plat::FakeMixer::State;

class MusicTest : public SoundFixture {
protected:
    void SetUp() override {
        // The base fixture has to come first: setupAll needs the mixer and folder it prepares.
        SoundFixture::SetUp();
        setupAll();
        globalSnd.setMusicVol(musicVol);   // as the options load does
    }
    TGlobalSnd& g = globalSnd;
    // cur and old return copies of the handles, so a test can still look up a channel after g has
    // moved it to the other slot or dropped it.
    plat::Channel cur() { return g.newMusicCHN; }
    plat::Channel old() { return g.oldMusicCHN; }
    const std::string& trackOf(plat::Channel ch) { return rec(ch).sound->path; }
};

TEST_F(MusicTest, FreshStartFadesInAndStopsExactlyOnFullLevel) {
    g.playMyMusic("level-a");
    plat::Channel ch = cur();
    ASSERT_TRUE(ch);
    EXPECT_EQ(rec(ch).state, State::Playing);
    // Cued at level 0, set, then resumed.
    EXPECT_EQ(rec(ch).volumeLog, std::vector<float>{0.0f});
    EXPECT_EQ(g.newMusicData, g.getMusicData("level-a"));
    EXPECT_FALSE(old());

    frames(1);
    EXPECT_FLOAT_EQ(rec(ch).volume, 0.3f * 0.05f);
    frames(30);
    // Compared exactly on purpose: 31 steps of 0.05 would add up to 1.55, so the level has to be
    // clamped to 1 and not merely come near it.
    EXPECT_EQ(g.newPer, 1.0f);
    EXPECT_FLOAT_EQ(rec(ch).volume, 0.3f);
    // The volume follows the option live.
    musicVol = 0.6f;
    frames(1);
    EXPECT_FLOAT_EQ(rec(ch).volume, 0.6f);
}

TEST_F(MusicTest, HandOverKeepsTheOutgoingTrackAtFullLevelThenFadesIt) {
    g.playMyMusic("level-a");
    // 40 steps of 0.05 are twice what a full fade needs, so the track is surely at full level.
    frames(40);
    plat::Channel a = cur();
    g.playMyMusic("level-b");
    plat::Channel b = cur();
    EXPECT_EQ(old(), a);
    EXPECT_EQ(g.oldPer, 1.0f);
    EXPECT_FLOAT_EQ(rec(a).volume, 0.3f);   // no dip at the hand-over
    EXPECT_FLOAT_EQ(rec(b).volume, 0.0f);

    frames(1);
    EXPECT_FLOAT_EQ(rec(a).volume, 0.3f * 0.95f);
    EXPECT_FLOAT_EQ(rec(b).volume, 0.3f * 0.05f);
    // Both sound together until the old level reaches 0, then it is stopped.
    frames(18);
    EXPECT_EQ(rec(a).state, State::Playing);
    // After 1 + 18 frames the old level is about 0.05 and still sounds. Frame 20 brings it to
    // about 0, where rounding could matter, so the check waits until frame 24.
    frames(5);
    EXPECT_EQ(rec(a).state, State::Stopped);
    EXPECT_FALSE(old());
    EXPECT_EQ(rec(b).state, State::Playing);
}

TEST_F(MusicTest, HandOverDuringACrossFadeStopsTheOlderFadingTrack) {
    g.playMyMusic("level-a");
    frames(40);
    plat::Channel a = cur();
    g.playMyMusic("level-b");
    frames(5);
    plat::Channel b = cur();
    g.playMyMusic("Title");
    EXPECT_EQ(rec(a).state, State::Stopped);   // at once
    EXPECT_EQ(old(), b);
    // Track b had reached only 0.25 after 5 frames. On becoming the outgoing track it is put at
    // full level, 0.3 instead of 0.075, and fades from there.
    EXPECT_EQ(g.oldPer, 1.0f);
    EXPECT_FLOAT_EQ(rec(b).volume, 0.3f);
    EXPECT_EQ(trackOf(cur()), bdir + "music/t.ogg");
}

TEST_F(MusicTest, TwoRequestsInOneFrameLikeTheMainMenu) {
    g.playMyMusic("level-a");
    frames(40);
    plat::Channel before = cur();
    g.playMyMusic("Title");
    plat::Channel first = cur();
    // No frame has run since the first request. There is room for just one outgoing track, so this
    // request has to stop the one already fading.
    g.playMyMusic("level-b");
    // The track that played before is stopped by the second request; the
    // first request's track fades out from full level.
    EXPECT_EQ(rec(before).state, State::Stopped);
    EXPECT_EQ(old(), first);
    EXPECT_FLOAT_EQ(rec(first).volume, 0.3f);
    EXPECT_EQ(trackOf(cur()), bdir + "music/b.ogg");

    // An id the catalogue lacks changes nothing.
    plat::Channel c = cur(), o = old();
    g.playMyMusic("main menu");
    g.playMyMusic("");
    g.playMyMusic(TMusicDataRef());
    EXPECT_EQ(cur(), c);
    EXPECT_EQ(old(), o);
}

TEST_F(MusicTest, ShutDownThenPlayIsAFreshStartBesideTheFadingTrack) {
    g.shutDownMusic();   // nothing playing: nothing changes
    EXPECT_FALSE(old());
    EXPECT_EQ(mix->cues, 0);

    g.playMyMusic("level-a");
    frames(40);
    plat::Channel a = cur();
    g.shutDownMusic();
    EXPECT_FALSE(cur());
    EXPECT_EQ(old(), a);
    // The track is remembered although its channel has moved to the old slot; mustPlayNewMusic
    // answers 1 because no current channel is playing.
    EXPECT_EQ(g.newMusicData, g.getMusicData("level-a"));
    EXPECT_EQ(g.mustPlayNewMusic(), 1);
    frames(5);

    g.playMyMusic("level-b");
    EXPECT_EQ(old(), a);                      // left alone, still fading
    EXPECT_EQ(rec(a).state, State::Playing);
    // 1 - 5 * 0.05 = 0.75. With no current track there is no hand-over, so the fade under way is
    // not set back to 1.
    EXPECT_NEAR(g.oldPer, 0.75f, 1e-6);
    frames(20);
    EXPECT_EQ(rec(a).state, State::Stopped);
}

TEST_F(MusicTest, TheSameTrackAgainRestartsItBesideTheOldCopy) {
    g.playMyMusic("level-a");
    frames(40);
    plat::Channel a1 = cur();
    g.playMyMusic("LEVEL-A");
    plat::Channel a2 = cur();
    EXPECT_NE(a1, a2);
    EXPECT_EQ(rec(a1).sound, rec(a2).sound);
    // The two levels add up to 1 in each frame, so the total stays at 0.3. The loop ends at 19
    // because the next frame may stop the old copy.
    for (int i = 0; i < 19; ++i) {
        frames(1);
        ASSERT_EQ(rec(a1).state, State::Playing) << i;
        EXPECT_NEAR(rec(a1).volume + rec(a2).volume, 0.3f, 1e-6);
    }
}

TEST_F(MusicTest, AFinishedOneShotTrackMeansAFreshStartNext) {
    g.playMyMusic("jingly");
    frames(40);
    plat::Channel j = cur();
    mix->finish(j);
    EXPECT_EQ(g.mustPlayNewMusic(), 1);
    frames(1);
    EXPECT_EQ(cur(), j);   // not playing: neither changed nor forgotten
    g.playMyMusic("level-a");
    // A hand-over needs a track that is still playing. The ended one is simply replaced and never
    // reaches the old slot.
    EXPECT_FALSE(old());   // no hand-over
    EXPECT_EQ(rec(j).state, State::Ended);
}

TEST_F(MusicTest, DeltaScalesEveryFade) {
    delta = 2;
    g.playMyMusic("level-a");
    frames(10);
    g.playMyMusic("level-b");
    g.playWINMusic();
    // 0 is the level the jingle fades towards. Its step is 0.04 per frame, doubled here by delta:
    // 1 - 0.08 = 0.92. The music steps double to 0.1 in the same way.
    g.dWinMusicVol = 0;
    frames(1);
    EXPECT_FLOAT_EQ(g.newPer, 0.1f);
    EXPECT_FLOAT_EQ(g.oldPer, 0.9f);
    EXPECT_FLOAT_EQ(g.winMusicVol, 0.92f);
}

TEST_F(MusicTest, MusicVolumeZeroStopsAndRaisingItRestartsTheTrack) {
    g.playMyMusic("level-a");
    frames(40);
    plat::Channel a = cur();
    g.playMyMusic("level-b");
    frames(3);
    plat::Channel b = cur();

    // 0.3 while a cross-fade runs sets both channels at once.
    musicVol = 0.5f;
    g.setMusicVol(0.5f);
    // No frame has run since the change, so setMusicVol itself must set both levels. After 3
    // frames they are 0.85 and 0.15, which gives 0.425 and 0.075.
    EXPECT_FLOAT_EQ(rec(a).volume, 0.5f * g.oldPer);
    EXPECT_FLOAT_EQ(rec(b).volume, 0.5f * g.newPer);

    musicVol = 0.009f;
    g.setMusicVol(0.009f);   // counts as silence
    EXPECT_EQ(g.musicVol, 0.0f);
    EXPECT_EQ(rec(a).state, State::Stopped);
    EXPECT_EQ(rec(b).state, State::Stopped);
    EXPECT_FALSE(cur());
    EXPECT_EQ(old(), a);     // kept, silent

    musicVol = 0.5f;
    // Going from silence to an audible volume starts the last requested track again, at level 0 so
    // that it fades in.
    g.setMusicVol(0.5f);
    plat::Channel again = cur();
    ASSERT_TRUE(again);
    EXPECT_EQ(trackOf(again), bdir + "music/b.ogg");   // from its beginning
    EXPECT_EQ(g.newPer, 0.0f);
    EXPECT_FLOAT_EQ(rec(again).volume, 0.0f);
    EXPECT_EQ(rec(again).state, State::Playing);

    // NaN is recorded as silence, which keeps it out of the volume products.
    g.setMusicVol(std::nanf(""));
    EXPECT_EQ(g.musicVol, 0.0f);
}

TEST_F(MusicTest, VolumeBeforeAnyTrackOnlyRecordsIt) {
    // A separate object for which no track was requested, so raising the volume has nothing to
    // restart.
    TGlobalSnd fresh;
    fresh.setMusicVol(0.3f);
    fresh.setSoundVol(0.5f);
    EXPECT_EQ(fresh.musicVol, 0.3f);
    EXPECT_EQ(mix->cues, 0);
}

TEST_F(MusicTest, JingleFollowsTheSoundVolumeAndFadesOut) {
    g.playWINMusic();
    plat::Channel w = g.winMusicCHN;
    ASSERT_TRUE(w);
    // The jingle plays at half the sound option: 0.5 * 0.5 = 0.25, and 0.8 * 0.5 = 0.4 once the
    // option changes.
    EXPECT_FLOAT_EQ(rec(w).volume, 0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(rec(w).volume, 0.25f);
    soundVol = 0.8f;
    frames(1);
    EXPECT_FLOAT_EQ(rec(w).volume, 0.4f);

    g.dWinMusicVol = 0;
    // At 0.04 a frame 24 frames leave about 0.04. The 25th reaches 0, and only then is the channel
    // stopped and its handle cleared.
    frames(24);
    EXPECT_EQ(rec(w).state, State::Playing);
    EXPECT_GT(g.winMusicVol, 0.0f);
    frames(1);
    EXPECT_EQ(g.winMusicVol, 0.0f);
    EXPECT_EQ(rec(w).state, State::Stopped);
    EXPECT_FALSE(g.winMusicCHN);
}

// Unlike an effect, which does not start at volume 0, the jingle is cued silently and becomes
// audible when the option is raised.
TEST_F(MusicTest, JingleStartsSilentlyAtSoundVolumeZero) {
    soundVol = 0;
    g.playWINMusic();
    plat::Channel w = g.winMusicCHN;
    ASSERT_TRUE(w);
    EXPECT_FLOAT_EQ(rec(w).volume, 0.0f);
    soundVol = 1;
    frames(1);
    EXPECT_FLOAT_EQ(rec(w).volume, 0.5f);

    // The win sequence: jingle, then the level music fades out under it.
    g.playMyMusic("level-a");
    frames(40);
    plat::headless::advanceClock(1000);
    g.playWINMusic();
    g.shutDownMusic();
    frames(20);
    EXPECT_FALSE(g.oldMusicCHN);
    EXPECT_EQ(rec(g.winMusicCHN).state, State::Playing);
    // winMusicCHN now holds the second jingle. The first is no longer tracked there, but starting
    // another does not stop it.
    EXPECT_EQ(rec(w).state, State::Playing);   // the earlier jingle plays on
}

TEST_F(MusicTest, PauseFreezesTheMusicOnly) {
    g.playMyMusic("level-a");
    frames(40);
    g.playMyMusic("level-b");
    frames(4);
    g.playWINMusic();
    g.playMySound("pop", 1);
    plat::Channel a = old(), b = cur(), w = g.winMusicCHN;
    plat::Channel pop = g.getSoundData("pop")->chn[0];
    float bVol = rec(b).volume;

    g.stopAllSounds();
    EXPECT_EQ(rec(a).state, State::Paused);
    EXPECT_EQ(rec(b).state, State::Paused);
    EXPECT_EQ(rec(w).state, State::Playing);
    EXPECT_EQ(rec(pop).state, State::Playing);
    // A paused track counts as not playing, so the answer is 1 although the current channel still
    // exists.
    EXPECT_EQ(g.mustPlayNewMusic(), 1);

    g.resumeAllSounds();
    EXPECT_EQ(rec(a).state, State::Playing);
    EXPECT_EQ(rec(b).state, State::Playing);
    EXPECT_FLOAT_EQ(rec(b).volume, bVol);   // at the level it had
    frames(1);
    // The fade goes on from where it was paused: 4 frames before and 1 after make 0.25.
    EXPECT_NEAR(rec(b).volume, 0.3f * 0.25f, 1e-6);
}

TEST_F(MusicTest, LevelMusicDrawsFromThePool) {
    std::set<std::string> heard;
    // 40 seeds give both pool tracks a chance to be drawn; the exact set below also shows that
    // "Title" and "jingly" are not.
    for (uint32_t seed = 0; seed < 40; ++seed) {
        plat::seedRnd(seed);
        g.playLevelMusic();
        heard.insert(trackOf(cur()));
    }
    EXPECT_EQ(heard, (std::set<std::string>{bdir + "music/a.ogg", bdir + "music/b.ogg"}));

    // A pool track without sound, or an empty pool, changes nothing.
    plat::Channel c = cur();
    // The entries stay in the pool with a null sound, so the draw still finds one but must leave
    // the current channel alone.
    for (auto& m : g.levelMusics) m->snd = nullptr;
    g.playLevelMusic();
    g.levelMusics.clear();
    g.playLevelMusic();
    EXPECT_EQ(cur(), c);
}
