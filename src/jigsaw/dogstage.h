// What the jigsaw screen uses of the dog stage, which lies above it: the
// jigsaw's win fades onto the dog stage and flies every piece onto the dog.
// The dog stage derives from TDogStageBase and sets `dogStage` at start-up;
// while it is null the jigsaw draws no dog.
#pragma once

#include "app/ekran.h"
#include "profiles/hooks.h"

#include <memory>

// One owner text as the jigsaw sees it: only ever cleared.
class TOwnerTxtBase {
public:
    virtual ~TOwnerTxtBase() = default;
};

class TDogStageBase : public TEkran {
public:
    TDogRef dog;                                 // the dog of the stage shown
    std::shared_ptr<TOwnerTxtBase> aktOwnerTxt;  // the owner's speech on show
    float ca = 0.0f, dCA = 0.0f;                 // caption opacity and target
    float piesAlpha = 1.0f;                      // the plain dog's opacity
    float cienAlpha = 0.0f, dCienAlpha = 0.0f;   // the shadow's opacity and target
    float postacAlpha = 0.0f, dPostacAlpha = 0.0f;  // the costumed dog's weight and target

    virtual TDogRef getDog(int id) { return nullptr; }
};

// The dog stage (ubieranie); null until the story subsystem wires it.
extern TDogStageBase* dogStage;
