// Sprite animation widget (ANIM blocks), its named animations, and the
// animation table of the animated button.
#pragma once

#include "gui/layout.h"
#include "gui/object.h"
#include "platform/platform.h"

#include <memory>
#include <string>
#include <vector>

// Up to ten named frame lists; the animated button fills and steps it.
class TAnimData {
public:
    static constexpr int kAnims = 10;
    static constexpr int kSteps = 100;

    int frameN[kAnims][kSteps] = {};
    int frames[kAnims] = {};       // next free column while reading
    int maxFrames[kAnims] = {};    // steps per animation
    int anims = 0;
    std::string animName[kAnims];  // upper case; "" = free
    int animFrames = 0;
    int animTime = 0;              // clock (ms) of the owner's next frame
    int frameDelta[kAnims] = {};   // ms per frame

    virtual ~TAnimData() = default;
    virtual int getAnimByName(const std::string& name);
    virtual int dodajNazwe(const std::string& name);
    virtual int liczbaKlatek();
};

// One named animation of the sprite widget.
class TZGMAnim {
public:
    static constexpr int kSteps = 100;
    std::string id;
    int frame[kSteps] = {};
    int maxFrames = 0;
    int interwal = 0;
    int loop = 0;
};

using TZGMAnimRef = std::shared_ptr<TZGMAnim>;

class TZGMAnimation : public TGuiObject {
public:
    plat::ImageRef gfx;
    int allFrames = 0;
    std::vector<TZGMAnimRef> animsList;
    TZGMAnimRef aktAnim;
    int _frame = 0;
    int _maxFrames = 0;
    int _animTime = 0;
    int _wykonano = 0;

    void draw(float x, float y) override;

    virtual int updateMe(float x, float y);
    static std::vector<std::string> _pobierzDeklaracje(const std::string& schema);
    virtual int loadGFX(const std::string& path);
    virtual void interpretujSchemat(const std::string& schema);
    static int _czyZawiera(const std::string& s, const std::vector<std::string>& list);
    static std::shared_ptr<TZGMAnimation> createFromList(const std::string& id,
                                                         const TEntryList& entries);
    virtual int playAnim(const TZGMAnimRef& anim);
    virtual int playAnim(const std::string& name);
};

std::shared_ptr<TZGMAnimation> createAnimation(const std::string& id, const std::string& gfx, float x,
                                               float y, const std::string& schema, int visible,
                                               int active);
