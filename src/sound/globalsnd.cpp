/*
 * Reads the sound catalogue into lists of effects and music tracks, starts them by id and moves
 * the music and jingle volumes frame by frame. Effects are loaded in setup(), while a track only
 * gets its record there and stays silent until one of the _setupExactMusic calls loads it.
 * playMyMusic() and shutDownMusic() just hand channels over and set the levels newPer and oldPer;
 * update() then carries the fades out, so it has to run once per frame. Volumes are read through
 * pointers to the options: a changed option reaches music and jingle at the next update(), an
 * effect at its next start.
 */
#include "sound/globalsnd.h"

#include "core/ownfiles.h"
#include "core/timing.h"
#include "core/zcm.h"
#include "platform/platform.h"
#include "platform/text.h"

#include <cmath>

TGlobalSnd globalSnd;

// ------------------------------------------------------------ shell links
namespace {
const float kDefaultSoundVol = 0.5f;
const float kDefaultMusicVol = 0.3f;
const std::string kWorkingFolder;

// These hold addresses, not copies, so a bound object has to outlive every later read of it.
const float* gSoundVol = &kDefaultSoundVol;
const float* gMusicVol = &kDefaultMusicVol;
const std::string* gBdir = &kWorkingFolder;
std::function<void()> gProgress;

// Quiet until a tick is bound; calling an empty std::function would throw.
void loadingTick() {
    if (gProgress) gProgress();
}

// Music levels move 0.05 and the jingle level 0.04 per reference frame.
constexpr float kMusicFadeSpeed = 0.05f;
// A full jingle fade takes 1 / 0.04 = 25 reference frames, against 1 / 0.05 = 20 for music.
constexpr float kJingleFadeSpeed = 0.04f;
constexpr int64_t kRetriggerMs = 25;

const char* const kCatalogue = "data/globalSnd.dat";
}  // namespace

// A null pointer puts the default back, so the readers below can dereference without a check.
void bindSoundOptions(const float* soundVol, const float* musicVol) {
    gSoundVol = soundVol ? soundVol : &kDefaultSoundVol;
    gMusicVol = musicVol ? musicVol : &kDefaultMusicVol;
}
void bindSoundResourceFolder(const std::string* bdir) { gBdir = bdir ? bdir : &kWorkingFolder; }
void bindSoundLoadingProgress(std::function<void()> tick) { gProgress = std::move(tick); }

float soundOptionVol() { return *gSoundVol; }
float musicOptionVol() { return *gMusicVol; }
std::string soundResourceFolder() { return *gBdir; }

// ------------------------------------------------------------- TSoundData
int TSoundData::playMe(float vol) {
    playMeSpec(vol);
    return 0;
}

plat::Channel TSoundData::playMeSpec(float vol) {
    if (!snd) return {};
    int64_t now = plat::realMillisecs();   // what the ear hears
    // A start at 1000 ms blocks one at 1024 and lets one at 1025 through. A refused call leaves
    // lastTime alone, so a steady burst of calls can't push the next start further and further
    // off.
    if (now - lastTime < kRetriggerMs) return {};
    lastTime = now;
    // Cued first and resumed last, so the volume is already set when the sound begins.
    plat::Channel ch = plat::cueSound(snd);
    plat::setChannelVolume(ch, soundOptionVol() * vol);
    plat::resumeChannel(ch);
    // The previous start is not stopped: it plays on to its end.
    chn[0] = ch;
    return ch;
}

int TSoundData::update() {
    for (plat::Channel& c : chn)
        if (c && !plat::channelPlaying(c)) c = {};
    return 0;
}

// ------------------------------------------------------------- set-up
int TGlobalSnd::setup() {
    // A sound that fails to read or decode, now or as it plays later, is
    // told by name; the game plays on without it.
    plat::onSoundFileFailed([](const std::string& path, const std::string& why) { ownSoundMissing(path, why); });
    // The failure handler has to be in place by now, because _setupSounds() loads the effect files
    // at once.
    _setupMusic();
    _setupSounds();
    return 0;
}

// Builds records only: snd stays empty, and playMyMusic() ignores such a track until loadTrack()
// fills it.
int TGlobalSnd::_setupMusic() {
    TZCMFileRef f = loadZCMFile(soundResourceFolder() + kCatalogue);
    musics.clear();
    levelMusics.clear();
    const int n = zcmRecordCount(*f, "globalSnd::musics", [](int k) { return "globalSnd::music" + std::to_string(k); });
    for (int i = 1; i <= n; ++i) {
        std::string base = "globalSnd::music" + std::to_string(i) + "::";
        auto m = std::make_shared<TMusicData>();
        m->id = f->getString(base + "id", 0);
        m->url = soundResourceFolder() + f->getString(base + "url", 0);
        m->levelMusic = zcmToInt(f->getFloat(base + "levelMusic", 0, 0));
        m->loop = zcmToInt(f->getFloat(base + "loop", 0, 0));
        // The pool shares the record with musics, so loading a track there makes its pool entry
        // playable too.
        if (m->levelMusic != 0) levelMusics.push_back(m);
        musics.push_back(m);
    }
    return 0;
}

int TGlobalSnd::_setupSounds() {
    TZCMFileRef f = loadZCMFile(soundResourceFolder() + kCatalogue);
    sounds.clear();
    const int n = zcmRecordCount(*f, "globalSnd::sounds", [](int k) { return "globalSnd::snd" + std::to_string(k); });
    for (int i = 1; i <= n; ++i) {
        std::string base = "globalSnd::snd" + std::to_string(i) + "::";
        auto s = std::make_shared<TSoundData>();
        s->id = f->getString(base + "id", 0);
        s->url = soundResourceFolder() + f->getString(base + "url", 0);
        s->snd = plat::loadSound(s->url, 0);
        sounds.push_back(s);
        // One tick per effect, so progress is reported during the load and not just at its end.
        loadingTick();
    }
    return 0;
}

namespace {
void loadTrack(TMusicData& m) {
    // Looping is fixed by the load flags; a later change to m.loop needs another load to take
    // effect.
    m.snd = plat::loadSound(m.url, plat::SOUND_STREAM | (m.loop != 0 ? plat::SOUND_LOOP : 0));
}
}  // namespace

// n counts from 1, so 1 loads musics[0]; a number outside the list loads nothing.
int TGlobalSnd::_setupExactMusicByNR(int n) {
    if (n >= 1 && size_t(n) <= musics.size()) loadTrack(*musics[size_t(n - 1)]);
    return 0;
}

// The id has to match exactly here, letter case included, unlike in getMusicData(). The tick comes
// even when no track matches, so the count of loading steps doesn't depend on the catalogue.
int TGlobalSnd::_setupExactMusic(const std::string& id) {
    for (auto& m : musics) {
        if (m->id == id) {
            loadTrack(*m);
            break;
        }
    }
    loadingTick();
    return 0;
}

// ------------------------------------------------------------- look-ups
TMusicDataRef TGlobalSnd::getMusicData(const std::string& id) const {
    // Both sides are upper-cased, so letter case doesn't matter; with duplicate ids the first in
    // catalogue order wins.
    const std::string key = plat::text::upper(id);
    for (const auto& m : musics)
        if (plat::text::upper(m->id) == key) return m;
    return nullptr;
}

TSoundDataRef TGlobalSnd::getSoundData(const std::string& id) const {
    const std::string key = plat::text::upper(id);
    for (const auto& s : sounds)
        if (plat::text::upper(s->id) == key) return s;
    return nullptr;
}

// ------------------------------------------------------------- effects
int TGlobalSnd::playMySound(const std::string& id, float vol) {
    if (soundOptionVol() == 0.0f || id.empty()) return 0;
    return playMySound(getSoundData(id), vol);
}

int TGlobalSnd::playMySound(const TSoundDataRef& sound, float vol) {
    // At volume 0 the effect isn't started at all, so raising the volume midway doesn't make it
    // heard.
    if (soundOptionVol() == 0.0f || !sound) return 0;
    sound->playMe(vol);
    return 0;
}

int TGlobalSnd::click() { return 0; }
int TGlobalSnd::playSwap() { return 0; }

int TGlobalSnd::playCreateBonus() { return playMySound("createBonus1", 1); }

int TGlobalSnd::playCreatePowerUp(int) {
    switch (plat::rand(1, 3)) {
    case 1: return playMySound("createPowerUp", 1);
    case 2: return playMySound("createPowerUp2", 1);
    default: return playMySound("createPowerUp3", 1);
    }
}

int TGlobalSnd::playTileBreak() { return playMySound("tile-Break", 1); }
int TGlobalSnd::playHammerBreak() { return playMySound("hammer-break-" + std::to_string(plat::rand(1, 3)), 1); }
int TGlobalSnd::playChainBreak() { return playMySound("chain-break", 1); }
int TGlobalSnd::playDestroyChip() { return playMySound("chipDestroy1", 1); }
int TGlobalSnd::playPuzzleMatched() { return playMySound("puzzle-matched", 1); }
int TGlobalSnd::playPuzzleClick() { return playMySound("puzzle-clicked", 1); }

int TGlobalSnd::playBOMB(int t) {
    // Just bomb1 to bomb3 can be asked for; with another t nothing plays.
    if (t < 1 || t > 3) return 0;
    return playMySound("bomb" + std::to_string(t), 1);
}

int TGlobalSnd::playSzu() { return playMySound("szu", 1); }
int TGlobalSnd::playAddToChain() { return playMySound("chipMove2", 1); }

int TGlobalSnd::playCROSSFIRE(int t) {
    if (t < 1 || t > 3) return 0;
    return playMySound("crossfire" + std::to_string(t), 1);
}

int TGlobalSnd::playFireWork() { return playMySound("fireWork", 1); }
int TGlobalSnd::playBadMatch() { return playMySound("bad-match", 1); }
int TGlobalSnd::playChipMove() { return playMySound("chipMove", 1); }
int TGlobalSnd::playChipFly() { return playMySound("chipMove", 1); }

// ------------------------------------------------------------- music
int TGlobalSnd::mustPlayNewMusic() {
    // 1 means no current track is playing and a new one can start without a hand-over; 0 means the
    // current one has to fade out.
    return (!newMusicCHN || !plat::channelPlaying(newMusicCHN)) ? 1 : 0;
}

int TGlobalSnd::playMyMusic(const std::string& id) {
    if (id.empty()) return 0;
    return playMyMusic(getMusicData(id));
}

// Starts a track at level 0 and leaves the rise to update(). A track already playing moves to
// oldMusicCHN at level 1 and falls meanwhile. There is one fading slot, so a third track started
// in mid-fade cuts the oldest off at once. A null or unloaded track leaves the current music
// alone.
int TGlobalSnd::playMyMusic(const TMusicDataRef& track) {
    if (!track || !track->snd) return 0;
    if (mustPlayNewMusic() == 0) {
        // Hand-over: the playing track fades out from the full music volume.
        if (oldMusicCHN && plat::channelPlaying(oldMusicCHN)) plat::stopChannel(oldMusicCHN);
        oldMusicCHN = newMusicCHN;
        oldPer = 1;
        plat::setChannelVolume(oldMusicCHN, musicOptionVol() * oldPer);
    }
    // A fading-out channel left from before goes on fading.
    newMusicCHN = plat::cueSound(track->snd);
    newMusicData = track;
    newPer = 0;
    plat::setChannelVolume(newMusicCHN, musicOptionVol() * newPer);
    plat::resumeChannel(newMusicCHN);
    return 0;
}

int TGlobalSnd::playLevelMusic() {
    if (levelMusics.empty()) return 0;
    // Both bounds are included, so r - 1 spans the whole pool. The track now playing isn't
    // excluded from the draw.
    int r = plat::rand(1, int(levelMusics.size()));
    return playMyMusic(levelMusics[size_t(r - 1)]);
}

int TGlobalSnd::shutDownMusic() {
    // With no current channel there is nothing to hand over, so a second call doesn't restart a
    // fade-out already under way.
    if (!newMusicCHN) return 0;
    if (oldMusicCHN && plat::channelPlaying(oldMusicCHN)) plat::stopChannel(oldMusicCHN);
    oldMusicCHN = newMusicCHN;
    oldPer = 1;
    plat::setChannelVolume(oldMusicCHN, musicOptionVol() * oldPer);
    newPer = 0;
    newMusicCHN = {};
    return 0;
}

int TGlobalSnd::playWINMusic() {
    // Level and target both start at 1, so the jingle holds its volume until dWinMusicVol is
    // changed.
    dWinMusicVol = 1;
    winMusicVol = 1;
    TSoundDataRef s = getSoundData("level-completed");
    if (!s) return 0;
    // Not through playMySound: it starts even at sound volume 0 and is heard
    // as soon as the volume is raised.
    winMusicCHN = s->playMeSpec(0.5f);
    return 0;
}

int TGlobalSnd::setSoundVol(float) { return 0; }

// Applies v to the channels at once instead of waiting for update(). Values under 0.01 count as
// silence: 0.005 becomes 0 and stops the music.
int TGlobalSnd::setMusicVol(float v) {
    if (!(v >= 0.01f)) v = 0;   // also catches NaN
    if (musicVol == 0 && v > 0) {
        // Coming back from silence: the current track starts again.
        playMyMusic(newMusicData);
    } else {
        if (oldMusicCHN) plat::setChannelVolume(oldMusicCHN, v * oldPer);
        if (newMusicCHN) plat::setChannelVolume(newMusicCHN, v * newPer);
    }
    if (v == 0) {
        if (oldMusicCHN && plat::channelPlaying(oldMusicCHN)) plat::stopChannel(oldMusicCHN);
        if (newMusicCHN) {
            // Stopped even when paused, so a forgotten channel never lingers.
            plat::stopChannel(newMusicCHN);
            newMusicCHN = {};
        }
    }
    // Set last, because the test for coming back from silence needs the previous value.
    musicVol = v;
    return 0;
}

// Pauses the two music channels and keeps their handles, so resumeAllSounds() can let them go on.
// Effects and the jingle aren't touched.
int TGlobalSnd::stopAllSounds() {
    if (newMusicCHN && plat::channelPlaying(newMusicCHN)) plat::pauseChannel(newMusicCHN);
    if (oldMusicCHN && plat::channelPlaying(oldMusicCHN)) plat::pauseChannel(oldMusicCHN);
    return 0;
}

int TGlobalSnd::resumeAllSounds() {
    if (newMusicCHN) plat::resumeChannel(newMusicCHN);
    if (oldMusicCHN) plat::resumeChannel(oldMusicCHN);
    return 0;
}

int TGlobalSnd::update() {
    // A step is scaled by delta: at delta 2 a music level moves 0.1. The clamps land exactly on 1
    // and 0, and the stop test for the old channel relies on that exact 0.
    newPer += kMusicFadeSpeed * delta;
    if (newPer > 1) newPer = 1;
    oldPer -= kMusicFadeSpeed * delta;
    if (oldPer < 0) oldPer = 0;

    // Steps towards the target from either side and clamps on it, otherwise the level would swing
    // around it.
    if (winMusicVol < dWinMusicVol) {
        winMusicVol += kJingleFadeSpeed * delta;
        if (winMusicVol > dWinMusicVol) winMusicVol = dWinMusicVol;
    } else if (winMusicVol > dWinMusicVol) {
        winMusicVol -= kJingleFadeSpeed * delta;
        if (winMusicVol < dWinMusicVol) winMusicVol = dWinMusicVol;
    }

    if (oldMusicCHN && plat::channelPlaying(oldMusicCHN)) {
        if (oldPer == 0) {
            plat::stopChannel(oldMusicCHN);
            oldMusicCHN = {};
        } else {
            plat::setChannelVolume(oldMusicCHN, musicOptionVol() * oldPer);
        }
    }
    if (newMusicCHN && plat::channelPlaying(newMusicCHN))
        plat::setChannelVolume(newMusicCHN, musicOptionVol() * newPer);

    for (auto& s : sounds) s->update();

    if (winMusicCHN && plat::channelPlaying(winMusicCHN)) {
        // The 0.5 repeats the start volume from playWINMusic(), so the loudness doesn't jump at
        // the first update: with the option at 0.5 and level 1, both give 0.25.
        plat::setChannelVolume(winMusicCHN, soundOptionVol() * winMusicVol * 0.5f);
        if (winMusicVol == 0) {
            plat::stopChannel(winMusicCHN);
            winMusicCHN = {};
        }
    }
    return 0;
}
