/*
 * Holds one shared copy of each hook table; a reset assigns in place, keeping references valid.
 */
#include "game/links.h"

namespace {
TMainGameLinks links_;
TGameEffects effects_;
}  // namespace

TMainGameLinks& mainGameLinks() { return links_; }
void resetMainGameLinks() { links_ = TMainGameLinks(); }
TGameEffects& gameEffects() { return effects_; }
void resetGameEffects() { effects_ = TGameEffects(); }
