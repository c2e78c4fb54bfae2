/*
 * Ties the front-end screens to the rest of the program through hooks: wireFrontEnd() fills those
 * of loading, board, control, start-up and profiles, and has to run before they are called. Failed
 * saves take a longer path. Their hooks only record a notice, and takeSaveNotices() later empties
 * the store and returns the texts that still hold, to be shown at a change of screen, on demand
 * through tellNow, or on quitting. The last two functions list the files and the widget ids that
 * the screens rely on.
 */
#include "screens/frontend.h"

#include "app/control.h"
#include "app/frame.h"
#include "app/loading.h"
#include "app/options.h"
#include "app/startup.h"
#include "board/levelmanager.h"
#include "board/powerup.h"
#include "board/seams.h"
#include "profiles/manager.h"
#include "profiles/respaths.h"
#include "screens/entertext.h"
#include "screens/freeplay.h"
#include "screens/mainmenu.h"
#include "screens/modeselection.h"
#include "screens/popup.h"
#include "screens/respaths.h"
#include "screens/results.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>

namespace {
// A failed save's word, waiting for the next change of screen, with what
// keeps it true: a save of its kind that has worked since makes it stale.
struct Notice {
    std::string text;
    // Asked when the notice is taken, not when it is recorded. Empty, it means that nothing makes
    // the text stale.
    std::function<bool()> stillTrue;
};
// NoticeKinds stands last so that it equals the number of kinds before it, 3, and sizes the array
// below. A new kind goes in front of it.
enum NoticeKind { ListNotice, OptionsNotice, OptionsLostNotice, NoticeKinds };
std::array<Notice, NoticeKinds>& pendingNotices() {
    static std::array<Notice, NoticeKinds> waiting;
    return waiting;
}
void tellBetweenScreens(NoticeKind kind, std::string text, std::function<bool()> stillTrue) {
    // One slot for each kind: a second failure before the first is told replaces both its text and
    // its test, so these notices never pile up.
    pendingNotices()[kind] = {std::move(text), std::move(stillTrue)};
}
// Each player's own, in the order they failed: one player's good save
// leaves another's failure standing.
std::vector<Notice>& progressNotices() {
    static std::vector<Notice> waiting;
    return waiting;
}
}  // namespace

void wireFrontEnd() {
    TLoadingHooks& h = TLoadingScreen::hooks;
    h.tekstySetup = [] { Teksty::setup(); };
    h.mainMenuSetup = [] { mainMenu.setup(); };
    h.popUpSetup = [] { myPopUp.setup(); };
    h.questContinueSetup = [] { questContinue.setup(); };
    h.freePlaySetup = [] { freePlay.setup(); };
    h.freePlayContinueSetup = [] { freePlayContinue.setup(); };
    h.enterTextSetup = [] { enterText.setup(); };
    h.profileManagerSetup = [] { profileManager.setup(); };
    h.modeSelectionSetup = [] { modeSelection.setup(); };
    h.loadProfiles = [] { profileManager.loadProfiles(); };
    // The level catalogue and the slot thresholds: the profiles read the first,
    // the slots the second.
    if (!h.levelManagerSetup) h.levelManagerSetup = [] { levelManager.setup(); };
    // Set only when empty, so a setup installed before this call is kept.
    if (!h.setupPowerUps) h.setupPowerUps = [] { setupPowerUps(); };
    // Slots are numbered from 1 here and from 0 in the profile: k = 1 gives powerUp[0], k = 6
    // gives powerUp[5], and 0 or 7 gives null, as does having no active profile. The profile is
    // looked up on each call, and the plain pointer keeps nothing alive, so it should not be held
    // across a change of player.
    boardGame().powerUpSlot = [](int k) -> TPowerUp* {
        if (!profileManager.profile || k < 1 || k > 6) return nullptr;
        return profileManager.profile->powerUp[size_t(k - 1)].get();
    };

    Control::screens.mainMenu = [] { return mainMenu.mainLoop(); };
    Control::quest = &profileQuestHost;
    startupHooks.saveProfiles = [] { profileManager.save(); };

    TModeSelection::menu = &mainMenu;
    TEnterText::menuBeneath = &mainMenu;

    TProfileHooks& p = profileHooks;
    p.enterText = [](TEkran* e, const std::string& initial, const std::string& prompt, int noCancel) {
        return enterText.mainloop(e, initial, prompt, noCancel);
    };
    p.yesOrNo = [](const std::string& t, TEkran* e) { return yesOrNo(t, e); };
    p.popUp = [](const std::string& t, TEkran* e) { return popUp(t, e); };
    // Told at the next change of screen, in a box the parent closes.
    wireSaveNotices();
    p.mainMenu = []() -> TEkran* { return &mainMenu; };
    p.menuUpdateFromOtherScreen = [] { mainMenu._updateFromOtherScreen(); };
    p.menuPrepareButton = [] { mainMenu._prepareProfileManagerButton(); };

    wireResultScreens();
}

void wireSaveNotices() {
    // The reason picks the wording at once, and a reason not named here gets the plain save-failed
    // text. The name goes into the text because several players' notices can wait side by side.
    profileHooks.saveFailed = [](const std::string& name, TProfileHooks::SaveTrouble why,
                                 std::function<bool()> stillFailing) {
        using Why = TProfileHooks::SaveTrouble;
        const std::string text = why == Why::NotOwnFolder ? Teksty::notOwnFolder(name)
                                 : why == Why::Unreadable ? Teksty::unreadable(name)
                                 : why == Why::Damaged    ? Teksty::damagedLost(name)
                                 : why == Why::Restarted  ? Teksty::restarted(name)
                                                          : Teksty::saveFailed(name);
        progressNotices().push_back({text, std::move(stillFailing)});
    };
    // The wording is fixed now, from whether listHeld has anything in it, while listSaveFailing is
    // read only when the notice is taken. A list save that clears the flag in between silences the
    // notice.
    profileHooks.listSaveFailed = [] {
        tellBetweenScreens(ListNotice, Teksty::listTrouble(!profileManager.listHeld.empty()),
                           [] { return profileManager.listSaveFailing; });
    };
    TOptions::saveFailedHook = [] {
        tellBetweenScreens(OptionsNotice, Teksty::optionsTrouble(!options.unreadable.empty()),
                           [] { return options.saveFailing; });
    };
    // No test goes with this one: a later good save does not make it untrue, so it is told in any
    // case.
    TOptions::lostHook = [] { tellBetweenScreens(OptionsLostNotice, Teksty::optionsLost(), nullptr); };
    // Quitting tells at once what is still untold.
    startupHooks.failedSaves = [] { return takeSaveNotices(); };
    Control::screens.betweenScreens = [] {
        // The whole store is emptied before the first box opens. A save that fails while a box is
        // up is recorded afresh and waits for the next call.
        for (const std::string& text : takeSaveNotices()) {
            plat::sayOnceShown("Notice shown: " + text);
            popUp(text, nullptr);
        }
    };
    // The same telling without a change of screen: the boxes lie over the caller's screen instead
    // of over none.
    profileHooks.tellNow = [](TEkran* beneath) {
        for (const std::string& text : takeSaveNotices()) {
            plat::sayOnceShown("Notice shown: " + text);
            if (profileHooks.popUp) profileHooks.popUp(text, beneath);
        }
    };
    TOptions::tellNowHook = [](TEkran* over) {
        if (profileHooks.tellNow) profileHooks.tellNow(over);
    };
}

// Taking is final: notices found stale or repeated are dropped with the rest, so a caller must
// show what it gets or the words are lost. Players' notices come first, in the order they failed,
// then the list's and the options'.
std::vector<std::string> takeSaveNotices() {
    std::vector<std::string> now;
    // A save of its kind (of that player) that has worked since makes the words untrue.
    auto take = [&](const Notice& notice) {
        // Two failed saves of one player for the same reason leave two entries with equal text;
        // the search lets only the first through, so one box is shown. Empty text marks a slot
        // with nothing waiting.
        if (!notice.text.empty() && (!notice.stillTrue || notice.stillTrue()) &&
            std::find(now.begin(), now.end(), notice.text) == now.end())
            now.push_back(notice.text);
    };
    // The exchange leaves an empty list behind and the loop walks the old one, so a notice added
    // by a stillTrue test could not disturb it.
    for (const Notice& notice : std::exchange(progressNotices(), {})) take(notice);
    for (Notice& waiting : pendingNotices()) take(std::exchange(waiting, Notice{}));
    return now;
}

// A screen that starts loading another file needs an entry here. The profiles and the result
// screens keep lists of their own, which are appended as they are, without removing repeats.
std::vector<TResourceUse> screensResources() {
    std::vector<TResourceUse> r = {
        {TResourceUse::LanguageText, res::MAIN_MENU_TXT},
        {TResourceUse::LanguageText, res::RESUME_TXT},
        {TResourceUse::LanguageText, res::INFO_TXT},
        {TResourceUse::LanguageText, res::MODE_TXT},
        {TResourceUse::File, res::MAIN_MENU_GUI},
        {TResourceUse::File, res::MAIN_MENU_BACK},
        {TResourceUse::File, std::string(res::MAIN_MENU_DIR) + "eng" + res::MAIN_MENU_BASE},
        {TResourceUse::File, res::CLOUD_1},
        {TResourceUse::File, res::CLOUD_2},
        {TResourceUse::File, res::AD_FRAME},
        {TResourceUse::File, res::HOT_OPTIONS},
        {TResourceUse::File, res::HOT_EXIT},
        {TResourceUse::File, res::HOT_PLAY},
        {TResourceUse::File, res::AD_MAIN},
        {TResourceUse::File, res::MENU_PANEL},
        {TResourceUse::File, res::POPUP_GUI},
        {TResourceUse::File, res::POPUP_PANEL},
        {TResourceUse::File, res::POPUP_PANEL_INFO},
        {TResourceUse::File, res::ENTER_TEXT_GUI},
        {TResourceUse::File, res::RESUME_GUI},
        {TResourceUse::File, res::MODE_GUI},
        {TResourceUse::File, res::MODE_PANEL},
        {TResourceUse::File, res::MAIN_FONT},
    };
    for (const char* ad : res::AD_OTHERS) r.push_back({TResourceUse::File, ad});
    for (auto& x : profilesResources()) r.push_back(x);
    for (auto& x : resultScreensResources()) r.push_back(x);
    return r;
}

// Pairs each layout file with the widget ids expected in it. Code such as TEnterText looks widgets
// up by these names and quietly skips one it does not find, so an id renamed in a layout has to
// change here and at its lookups together.
std::vector<TLayoutIds> screensLayoutIds() {
    TLayoutIds menu{res::MAIN_MENU_GUI, {}};
    for (int i = 0; i < MAIN_MENU_WIDGET_ID_COUNT; ++i) menu.ids.push_back(MAIN_MENU_WIDGET_IDS[i]);
    TLayoutIds manager{res::PROFILE_MANAGER_GUI, {}};
    for (int i = 0; i < PROFILE_MANAGER_WIDGET_ID_COUNT; ++i) manager.ids.push_back(PROFILE_MANAGER_WIDGET_IDS[i]);
    std::vector<TLayoutIds> all{menu,
                                manager,
                                {res::POPUP_GUI, {"t1", "yes", "no"}},
                                {res::ENTER_TEXT_GUI, {"text", "ok", "cancel"}},
                                {res::RESUME_GUI, {"resume", "new", "exit"}},
                                {res::MODE_GUI, {"timed", "relaxed", "back"}}};
    for (auto& x : resultScreensLayoutIds()) all.push_back(x);
    return all;
}
