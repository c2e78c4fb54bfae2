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
    // Weights of the dog's two pictures and their targets: element 1 is the
    // costumed picture's share, element 0 stays 0 in play, element 2 is eased
    // and never drawn. Each piece landing on the dog moves 1/n from 0 to 1.
    float ca[3] = {0, 0, 0};
    float dCA[3] = {0, 0, 0};
    float piesAlpha = 1.0f;                      // the dog's opacity
    float cienAlpha = 0.0f, dCienAlpha = 0.0f;   // the owner's room picture and target
    float postacAlpha = 0.0f, dPostacAlpha = 0.0f;  // the owner figure and target

    virtual TDogRef getDog(int id) { return nullptr; }
};

// The dog stage (ubieranie); null until the story subsystem wires it.
extern TDogStageBase* dogStage;
