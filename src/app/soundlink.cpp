#include "app/soundlink.h"

void shellSoundUpdate() {}
void shellSoundPause() {}
void shellSoundResume() {}
void shellSetMusicVol(float) {}
void shellSetSoundVol(float) {}
