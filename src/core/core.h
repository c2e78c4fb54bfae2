// Everything of the data files, texts and timing layer.
#pragma once

#include "core/dim.h"
#include "core/fontcache.h"
#include "core/strings.h"
#include "core/textdraw.h"
#include "core/timing.h"
#include "core/txtfile.h"
#include "core/zcm.h"
