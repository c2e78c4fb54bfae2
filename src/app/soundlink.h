// The shell's few calls into the sound manager (globalSnd), in one place.
#pragma once

void shellSoundUpdate();                 // globalSnd.update()
void shellSoundPause();                  // globalSnd.stopAllSounds()
void shellSoundResume();                 // globalSnd.resumeAllSounds()
void shellSetMusicVol(float v);          // globalSnd.setMusicVol(v)
void shellSetSoundVol(float v);          // globalSnd.setSoundVol(v)
