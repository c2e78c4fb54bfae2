/*
 * Defines the one shared stage pointer, null at start.
 */
#include "jigsaw/dogstage.h"

TDogStageBase* dogStage = nullptr;
