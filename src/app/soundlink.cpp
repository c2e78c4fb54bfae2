/*
 * Passes the shell's sound calls straight on to the shared globalSnd and keeps no state.
 */
#include "app/soundlink.h"

#include "sound/globalsnd.h"

void shellSoundUpdate() { globalSnd.update(); }
void shellSoundPause() { globalSnd.stopAllSounds(); }
void shellSoundResume() { globalSnd.resumeAllSounds(); }
void shellSetMusicVol(float v) { globalSnd.setMusicVol(v); }
void shellSetSoundVol(float v) { globalSnd.setSoundVol(v); }
