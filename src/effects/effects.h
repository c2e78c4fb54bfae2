// Every effect family, and the wiring that plugs them into the seams below.
#pragma once

#include "effects/debris.h"
#include "effects/emitters.h"
#include "effects/fireworks.h"
#include "effects/flyingpuzzle.h"
#include "effects/flyingres.h"
#include "effects/flyingtile.h"
#include "effects/napisy.h"
#include "effects/particles.h"
#include "effects/seams.h"
#include "effects/wiring.h"
