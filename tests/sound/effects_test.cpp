/*
 * Checks how sound effects are loaded, looked up, started and forgotten, by driving globalSnd and
 * reading back what the fake mixer recorded. A test writes a catalogue and runs setup, or calls
 * setupAll to have effects and tracks ready, and then plays by id or by shortcut. The volume
 * option, the mixer and the headless clock are shared state; the clock has to be moved on between
 * two starts of one effect, or the second is refused. The last test checks the mixer's own
 * handles, on which the other tests rely.
 */
#include "sound_fixture.h"

#include <set>

using State = plat::FakeMixer::State;

// The catalogue has 4 tracks and 5 effects. Tracks are only listed at this stage, with a null snd,
// while each effect is loaded as a one-shot sound that is not streamed.
TEST_F(SoundFixture, SetupReadsTheCatalogueAndLoadsEffectsOnly) {
    writeCatalogue();
    globalSnd.setup();

    ASSERT_EQ(globalSnd.musics.size(), 4u);
    EXPECT_EQ(globalSnd.musics[1]->id, "Title");
    EXPECT_EQ(globalSnd.musics[1]->url, bdir + "music/t.ogg");
    ASSERT_EQ(globalSnd.levelMusics.size(), 2u);
    EXPECT_EQ(globalSnd.levelMusics[0]->id, "level-a");
    EXPECT_EQ(globalSnd.levelMusics[1]->id, "level-b");
    for (auto& m : globalSnd.musics) EXPECT_EQ(m->snd, nullptr) << m->id;

    ASSERT_EQ(globalSnd.sounds.size(), 5u);
    for (auto& s : globalSnd.sounds) {
        ASSERT_NE(s->snd, nullptr) << s->id;
        EXPECT_FALSE(s->snd->loop());
        EXPECT_FALSE(s->snd->stream());
    }
    EXPECT_EQ(ticks, 5);   // one loading tick per effect
}

TEST_F(SoundFixture, TracksLoadByCatalogueNumberOnly) {
    writeCatalogue();
    globalSnd.setup();
    // The loading steps ask for tracks 1 to 8; a catalogue of 4 loads 1 to 4.
    for (int n : {1, 6, 7, 2, 8, 3, 4, 5, 0, -1}) globalSnd._setupExactMusicByNR(n);
    EXPECT_EQ(ticks, 5);   // no tick of their own
    // Five effects came from setup; of the numbers asked for, only 1, 2, 3 and 4 match a track. 6,
    // 7, 8, 5, 0 and -1 must be ignored, not wrapped or clamped to a valid entry.
    ASSERT_EQ(mix->loads.size(), 5u + 4u);
    for (auto& m : globalSnd.musics) {
        ASSERT_NE(m->snd, nullptr) << m->id;
        EXPECT_TRUE(m->snd->stream());
        EXPECT_EQ(m->snd->loop(), m->loop != 0) << m->id;
    }

    // By id: exact letter case only, and one tick either way.
    globalSnd._setupExactMusic("title");
    // "title" differs from "Title" in case, so nothing is loaded, yet the tick still comes.
    // "Title" is then loaded again although it already has a sound: 10 loads, and 5 + 2 = 7 ticks.
    EXPECT_EQ(mix->loads.size(), 9u);
    globalSnd._setupExactMusic("Title");
    EXPECT_EQ(mix->loads.size(), 10u);
    EXPECT_EQ(ticks, 7);
}

// No catalogue is written before setup. Both lists stay empty and each play request below must
// return without cueing anything.
TEST_F(SoundFixture, MissingCatalogueLeavesEverythingSilent) {
    globalSnd.setup();
    EXPECT_TRUE(globalSnd.musics.empty());
    EXPECT_TRUE(globalSnd.sounds.empty());
    globalSnd.playTileBreak();
    globalSnd.playMyMusic("Title");
    globalSnd.playLevelMusic();
    globalSnd.playWINMusic();
    EXPECT_EQ(mix->cues, 0);
    EXPECT_EQ(globalSnd.winMusicVol, 1.0f);
}

TEST_F(SoundFixture, RetriggerGuardIsPerEffectAnd25Ms) {
    setupAll();
    // gap is the time in milliseconds between two requests, starts the number of channels they
    // give. The edge is inclusive: 24 ms is still refused, 25 ms starts a second channel.
    struct Case { int64_t gap; size_t starts; };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{24, 1}, Case{25, 2}, Case{200, 2}}) {
        SCOPED_TRACE(c.gap);
        *mix = plat::FakeMixer();
        // Clears the guard left by the previous case, so the first request of this one starts
        // whatever the gap was before.
        for (auto& s : globalSnd.sounds) s->lastTime = 0;
        globalSnd.playMySound("tile-Break", 1);
        plat::headless::advanceClock(c.gap);
        globalSnd.playMySound("tile-Break", 1);
        auto ch = mix->channelsOf("sfx/tile.ogg");
        ASSERT_EQ(ch.size(), c.starts);
        // The earlier start is never cut short: both sound together.
        for (auto* r : ch) EXPECT_EQ(r->state, State::Playing);
        // The first slot holds the newest start.
        EXPECT_EQ(globalSnd.getSoundData("tile-Break")->chn[0], ch.back()->handle);
        plat::headless::advanceClock(1000);
    }

    // Different effects in the same millisecond both start.
    globalSnd.playMySound("pop", 1);
    globalSnd.playMySound("chipMove", 1);
    EXPECT_EQ(starts("sfx/pop.ogg"), 1u);
    EXPECT_EQ(starts("sfx/move.ogg"), 1u);
    // The chip-move and chip-fly shortcuts share one entry, so one guard.
    plat::headless::advanceClock(100);
    globalSnd.playChipMove();
    globalSnd.playChipFly();
    // One start came from playMySound and one from playChipMove 100 ms later. playChipFly follows
    // 0 ms after that on the same entry and is refused; separate guards would give 3.
    EXPECT_EQ(starts("sfx/move.ogg"), 2u);
}

TEST_F(SoundFixture, LookupIgnoresCaseAndTheFirstEntryWins) {
    setupAll();
    struct Case { const char* asked; const char* file; };
    for (Case c : {Case{"TILE-BREAK", "sfx/tile.ogg"}, Case{"tile-break", "sfx/tile.ogg"},
                   Case{"pop", "sfx/pop.ogg"}, Case{"Pop", "sfx/pop.ogg"}, Case{"POP", "sfx/pop.ogg"}}) {
        SCOPED_TRACE(c.asked);
        // All spellings of a name reach one entry and so one guard; without the pause the second
        // spelling would be refused for its timing.
        plat::headless::advanceClock(100);
        size_t before = starts(c.file);
        globalSnd.playMySound(c.asked, 1);
        EXPECT_EQ(starts(c.file), before + 1);
    }
    EXPECT_EQ(starts("sfx/pop2.ogg"), 0u);   // shadowed by "pop"
    // Tracks are found regardless of case here, unlike in _setupExactMusic, which wants the exact
    // letters.
    EXPECT_EQ(globalSnd.getMusicData("TITLE"), globalSnd.musics[1]);

    int cues = mix->cues;
    globalSnd.playMySound("", 1);
    globalSnd.playMySound("no-such-sound", 1);
    globalSnd.playMySound(TSoundDataRef(), 1);
    // An unknown id or a null reference is ignored quietly: no cue, and no message box either.
    EXPECT_EQ(mix->cues, cues);
    EXPECT_TRUE(plat::headless::messages().empty());
}

TEST_F(SoundFixture, EffectVolumeIsFixedAtStartAndZeroStartsNothing) {
    setupAll();
    soundVol = 0.8f;
    globalSnd.playMySound("pop", 0.5f);
    plat::Channel first = globalSnd.getSoundData("pop")->chn[0];
    // The level is the option times the volume asked for: 0.8 * 0.5 = 0.4. Later changes to the
    // option reach only effects that start afterwards.
    EXPECT_FLOAT_EQ(rec(first).volume, 0.4f);
    soundVol = 0.2f;
    globalSnd.update();
    EXPECT_FLOAT_EQ(rec(first).volume, 0.4f);   // a playing effect keeps its level

    // Silence: nothing starts and the guard time is untouched, so the same
    // effect starts at once when the volume comes back.
    soundVol = 0;
    plat::headless::advanceClock(100);
    globalSnd.playMySound("tile-Break", 1);
    globalSnd.playBadMatch();
    EXPECT_EQ(starts("sfx/tile.ogg"), 0u);
    // The muted request must not stamp the time. The clock does not move before the next request,
    // so a stamp would make the guard refuse it.
    EXPECT_EQ(globalSnd.getSoundData("tile-Break")->lastTime, 0);
    soundVol = 0.5f;
    globalSnd.playMySound("tile-Break", 1);
    EXPECT_EQ(starts("sfx/tile.ogg"), 1u);
}

TEST_F(SoundFixture, ShortcutsPlayTheirSoundIds) {
    // A catalogue of every id the shortcuts can ask for, one file each.
    const std::vector<std::string> ids = {
        "createBonus1", "createPowerUp", "createPowerUp2", "createPowerUp3", "tile-Break",
        "hammer-break-1", "hammer-break-2", "hammer-break-3", "chain-break", "chipDestroy1",
        "puzzle-matched", "puzzle-clicked", "bomb1", "bomb2", "bomb3", "szu", "chipMove2",
        "crossfire1", "crossfire2", "crossfire3", "fireWork", "bad-match", "chipMove"};
    // The count line has to agree with the number of snd entries that follow, so it is taken from
    // the list. Each url equals its id, which lets the name of a played file stand for the id.
    std::string text = "globalSnd {\n\tsounds = " + std::to_string(ids.size()) + "\n";
    for (size_t i = 0; i < ids.size(); ++i)
        text += "\tsnd" + std::to_string(i + 1) + " {\n\t\tid = \"" + ids[i] + "\"\n\t\turl = \"" +
                ids[i] + "\"\n\t}\n";
    writeCatalogue(text + "}\n");
    globalSnd.setup();

    // Collects the names of the files started by one shortcut over 60 seeds, so that each random
    // variant has a chance to turn up. Only history entries added during the call are read, and
    // the 100 ms step keeps the guard from hiding a start.
    auto played = [&](const std::function<void()>& call) {
        std::set<std::string> out;
        for (int i = 0; i < 60; ++i) {
            plat::seedRnd(uint32_t(i));
            plat::headless::advanceClock(100);
            size_t before = mix->history().size();
            call();
            for (size_t k = before; k < mix->history().size(); ++k)
                out.insert(plat::stripDir(mix->history()[k].sound->path));
        }
        return out;
    };
    using S = std::set<std::string>;
    auto& g = globalSnd;
    EXPECT_EQ(played([&] { g.playCreateBonus(); }), S{"createBonus1"});
    // The outer parentheses keep the commas between the braces from splitting the macro's
    // arguments; a set of one name needs none.
    EXPECT_EQ(played([&] { g.playCreatePowerUp(4); }), (S{"createPowerUp", "createPowerUp2", "createPowerUp3"}));
    EXPECT_EQ(played([&] { g.playTileBreak(); }), S{"tile-Break"});
    EXPECT_EQ(played([&] { g.playHammerBreak(); }), (S{"hammer-break-1", "hammer-break-2", "hammer-break-3"}));
    EXPECT_EQ(played([&] { g.playChainBreak(); }), S{"chain-break"});
    EXPECT_EQ(played([&] { g.playDestroyChip(); }), S{"chipDestroy1"});
    EXPECT_EQ(played([&] { g.playPuzzleMatched(); }), S{"puzzle-matched"});
    EXPECT_EQ(played([&] { g.playPuzzleClick(); }), S{"puzzle-clicked"});
    EXPECT_EQ(played([&] { g.playSzu(); }), S{"szu"});
    EXPECT_EQ(played([&] { g.playAddToChain(); }), S{"chipMove2"});
    EXPECT_EQ(played([&] { g.playFireWork(); }), S{"fireWork"});
    EXPECT_EQ(played([&] { g.playBadMatch(); }), S{"bad-match"});
    EXPECT_EQ(played([&] { g.playChipMove(); }), S{"chipMove"});
    EXPECT_EQ(played([&] { g.playChipFly(); }), S{"chipMove"});
    // These two calls are silent, so the expected set is empty.
    EXPECT_EQ(played([&] { g.playSwap(); }), S{});
    EXPECT_EQ(played([&] { g.click(); }), S{});
    // 0 and 4 lie just outside the valid range 1 to 3 and must play nothing; for them bomb and
    // cross stay empty.
    for (int t = 0; t <= 4; ++t) {
        SCOPED_TRACE(t);
        S bomb, cross;
        if (t >= 1 && t <= 3) {
            bomb = {"bomb" + std::to_string(t)};
            cross = {"crossfire" + std::to_string(t)};
        }
        EXPECT_EQ(played([&] { g.playBOMB(t); }), bomb);
        EXPECT_EQ(played([&] { g.playCROSSFIRE(t); }), cross);
    }
}

TEST_F(SoundFixture, EntriesWithoutSoundAndForgottenChannels) {
    // Loading happens inside setupAll, so the failure has to be arranged before it.
    mix->failing = {bdir + "sfx/pop.ogg"};
    setupAll();
    ASSERT_EQ(globalSnd.getSoundData("pop")->snd, nullptr);
    globalSnd.playMySound("pop", 1);   // the entry stays, silent
    EXPECT_EQ(mix->cues, 0);

    // A finished channel leaves its slot at the next update.
    globalSnd.playMySound("chipMove", 1);
    auto entry = globalSnd.getSoundData("chipMove");
    plat::Channel ch = entry->chn[0];
    ASSERT_TRUE(ch);
    // An update while the sound is still playing must keep the slot; only the one after finish may
    // empty it.
    globalSnd.update();
    EXPECT_EQ(entry->chn[0], ch);
    mix->finish(ch);
    globalSnd.update();
    EXPECT_FALSE(entry->chn[0]);

    // Emptying the effect list silences every effect but not the music.
    globalSnd.sounds.clear();
    int cues = mix->cues;
    // Moves past the guard, so the silence that follows can only come from the emptied list.
    plat::headless::advanceClock(100);
    globalSnd.playChipMove();
    EXPECT_EQ(mix->cues, cues);
    globalSnd.playMyMusic("Title");
    EXPECT_EQ(mix->cues, cues + 1);
}

// A handle is a slot together with a generation. Slots are reused, so a stale handle compared by
// slot alone would stop or dim whatever sound plays there now.
TEST(FakeMixerTest, StaleHandlesNeverReachANewerSound) {
    plat::FakeMixer m;
    auto a = m.load("a.ogg", 0), b = m.load("b.ogg", 0);
    plat::Channel ca = m.cue(a);
    m.resume(ca);
    m.stop(ca);
    plat::Channel cb = m.cue(b);
    ASSERT_EQ(cb.slot, ca.slot);   // the slot is reused...
    EXPECT_NE(cb.generation, ca.generation);
    m.resume(cb);
    m.stop(ca);                    // ...but the old handle is dead
    m.setVolume(ca, 0.1f);
    EXPECT_TRUE(m.playing(cb));
    EXPECT_FLOAT_EQ(m.find(cb)->volume, 1.0f);
    EXPECT_FALSE(m.playing(ca));
}
