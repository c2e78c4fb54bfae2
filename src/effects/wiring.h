// Plugs the effects into the seams of the board, the engine and the loading
// screen. Called once at start-up, before the loading steps run.
#pragma once

// The makers the chips, cells and power-up slots call.
void wireBoardEffects();
// The ghosts, captions and debris count the engine asks for.
void wireEngineEffects();
// The effect set-ups in the loading screen's steps (particles in step 2,
// the particle table again, the caption fonts and the fireworks in step 5).
void wireEffectsLoading();
// All three.
void wireEffects();
// Every effect list, new and empty (as at program start).
void createEffectLists();
