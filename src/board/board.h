// Everything of the match-3 board model and level data.
#pragma once

#include "board/chip.h"
#include "board/finders.h"
#include "board/gamebase.h"
#include "board/kinds.h"
#include "board/level.h"
#include "board/levelmanager.h"
#include "board/powerup.h"
#include "board/seams.h"
#include "board/tile.h"
