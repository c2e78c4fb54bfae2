// The sound manager: named effects and music tracks from the sound catalogue
// file "data/globalSnd.dat", played by sound id. One music track plays at a
// time and cross-fades into the next; the level-completed jingle has a
// channel of its own. Everybody reaches it through the global `globalSnd`.
#pragma once

#include "platform/audio.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// ------------------------------------------------------------ shell links
// The sound library does not link the application shell. The shell points
// these at its own objects once, right after the globals exist and before
// the options file is loaded:
//   bindSoundOptions(&options.soundVol, &options.musicVol);
//   bindSoundResourceFolder(&bdir);
//   bindSoundLoadingProgress([] { loading.progress(); });
// Until then the volumes read the options' defaults (0.5 and 0.3), the
// resource folder is the working folder and loading makes no ticks.
void bindSoundOptions(const float* soundVol, const float* musicVol);
void bindSoundResourceFolder(const std::string* bdir);
void bindSoundLoadingProgress(std::function<void()> tick);

float soundOptionVol();       // options.soundVol, read live
float musicOptionVol();       // options.musicVol, read live
std::string soundResourceFolder();

// ------------------------------------------------------------------ entries
class TSoundData {
public:
    std::string id;
    std::string url;                  // resource folder + the catalogue's path
    plat::SoundRef snd;               // not looping
    std::array<plat::Channel, 10> chn{};   // the latest start sits in chn[0]
    int64_t lastTime = 0;             // clock of the latest start

    // Starts the effect at options.soundVol x vol, unless it started less
    // than 25 ms ago. Earlier starts play on.
    int playMe(float vol);
    // The same; returns the new channel, or none when nothing started.
    plat::Channel playMeSpec(float vol);
    int update();                     // forgets channels that stopped
};
using TSoundDataRef = std::shared_ptr<TSoundData>;

class TMusicData {
public:
    std::string id;
    std::string url;
    plat::SoundRef snd;               // none until a loading step loads it
    int levelMusic = 0;               // non-zero: in the level-music pool
    int loop = 0;                     // non-zero: loaded looping
};
using TMusicDataRef = std::shared_ptr<TMusicData>;

// ------------------------------------------------------------------ manager
class TGlobalSnd {
public:
    std::vector<TMusicDataRef> musics;        // catalogue order
    std::vector<TSoundDataRef> sounds;        // catalogue order
    std::vector<TMusicDataRef> levelMusics;   // the level-music pool
    plat::Channel newMusicCHN;        // current music channel
    plat::Channel oldMusicCHN;        // fading-out music channel
    plat::Channel winMusicCHN;        // jingle channel
    float winMusicVol = 0;
    float dWinMusicVol = 0;           // callers may write 0 to fade the jingle out
    TMusicDataRef newMusicData;       // current track, kept after shutDownMusic
    float newPer = 0;
    float oldPer = 0;
    float musicVol = 0;               // last value given to setMusicVol

    // The catalogue; loads every effect. From here on a sound's file that
    // cannot be read or decoded, at its load or as it starts to play, is
    // told once a run (ownSoundMissing) and the game goes on without it.
    int setup();
    int update();                     // once per frame
    int _setupMusic();
    int _setupSounds();
    int _setupExactMusicByNR(int n);  // loads track n (from 1)
    int _setupExactMusic(const std::string& id);
    int click();                      // GUI clicks make no sound
    int stopAllSounds();              // pauses the music (application in the background)
    int resumeAllSounds();

    int playCreateBonus();
    int playCreatePowerUp(int slot = 0);
    int playTileBreak();
    int playHammerBreak();
    int playChainBreak();
    int playDestroyChip();
    int playPuzzleMatched();
    int playPuzzleClick();
    int playBOMB(int t);
    int playSzu();
    int playAddToChain();
    int playCROSSFIRE(int t);
    int playWINMusic();               // the level-completed jingle
    int playFireWork();
    int playSwap();
    int playBadMatch();
    int playChipMove();
    int playChipFly();

    int playMySound(const std::string& id, float vol);
    int playMySound(const TSoundDataRef& sound, float vol);
    int playLevelMusic();
    int playMyMusic(const std::string& id);
    int playMyMusic(const TMusicDataRef& track);
    int shutDownMusic();
    int setSoundVol(float v);
    int setMusicVol(float v);
    TMusicDataRef getMusicData(const std::string& id) const;
    TSoundDataRef getSoundData(const std::string& id) const;
    int mustPlayNewMusic();
};

extern TGlobalSnd globalSnd;
