// The menu bar (BAR blocks): a themed strip with drop-down menus whose
// command entries report their ids as the container's clicked id.
#pragma once

#include "gui/layout.h"
#include "gui/object.h"
#include "platform/platform.h"

#include <memory>
#include <string>
#include <vector>

class TGui;
class TTheme;
class TBelka;

// Opacity change per reference frame of menu lines and boxes.
extern float barBlendDelta;

// One labelled line of a menu (or, as TMenu, a menu's title).
class TBarTitle {
public:
    const void* _parent = nullptr;   // the menu listing it, or the bar; owns nothing
    TBelka* _belka = nullptr;        // the bar it belongs to; owns nothing
    int checked = 0;
    std::string title = "NO TITLE";
    std::string id;
    std::shared_ptr<TDim> dim;       // relative to the bar's position
    std::shared_ptr<TDim> rect = std::make_shared<TDim>();   // screen coordinates
    float _alpha = 0;
    float _dAlpha = 0;
    int _over = 0;
    int _clicked = 0;
    plat::FontRef _font;
    int _active = 1;

    virtual ~TBarTitle() = default;
    virtual void _createRect();
    virtual void draw();
    virtual void update();
};

using TBarTitleRef = std::shared_ptr<TBarTitle>;

class TMenu : public TBarTitle {
public:
    std::shared_ptr<TDim> _comRect;   // the box, relative to the bar
    float _boxA = 0;
    float _dBoxA = 0;
    int _width = 0;
    int _first = 0;                   // 1 for a menu on the bar
    std::vector<TBarTitleRef> _barTitles;
    int _rozwiniety = 0;

    virtual int _getMaxWidth();
    virtual void _setRect(int offset);
    virtual void _rozwin();
    virtual void _zwin();
    virtual void _zwinBezwzglednie();
    virtual void updateMe();
    virtual void _drawBox();
    virtual void drawMe();
    virtual TBarTitleRef getBarTitle(const std::string& path);
    virtual void getReady(int offset);

    bool pointerInBox() const;
};

using TMenuRef = std::shared_ptr<TMenu>;

class TBelka : public TGuiSelector {
public:
    int _width = 0;
    float _widthScale = 0;
    std::shared_ptr<TTheme> theme;
    std::vector<TMenuRef> _menusList;
    plat::FontRef _font;
    TMenu* _actualMenu = nullptr;   // one of _menusList, or none
    int _activated = 0;

    void draw(float dx, float dy) override;
    void _clean() override;

    virtual TBarTitleRef getBarTitle(const std::string& path);
    virtual std::string updateMe(float dx, float dy);
    virtual void _zwinMenusy();
    virtual void __CLICK(const std::string& id);
    virtual void __OVER(const std::string& id);
    virtual void _drawMenus();
    virtual void _updateMenus(float dx, float dy);
    virtual void getReady();
    virtual void _poukladajMenu();
    static std::shared_ptr<TBelka> createFromList(const std::string& id, const TEntryList& entries,
                                                  const TDeclList& declarations, TGui* gui);
    virtual std::vector<TMenuRef> createMenus(const TDeclList& declarations, TGui* gui);
    virtual TMenuRef getMenu(const std::vector<std::shared_ptr<TLayoutItem>>& tokens,
                             const std::string& name, int first, TGui* gui);
};

using TBelkaRef = std::shared_ptr<TBelka>;

TBelkaRef createBar(const std::string& id, int x, int y, int width, const std::shared_ptr<TTheme>& theme,
                    const plat::FontRef& font, int visible, int active);
