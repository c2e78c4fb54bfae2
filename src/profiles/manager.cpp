#include "profiles/manager.h"

#include "app/folders.h"
#include "app/frame.h"
#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/textdraw.h"
#include "core/txtfile.h"
#include "core/zcm.h"
#include "platform/platform.h"
#include "gui/mouse.h"
#include "platform/text.h"
#include "profiles/backup.h"
#include "profiles/respaths.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <iostream>

TProfileManager profileManager;
std::string TProfileManager::path;
std::string TProfileManager::mainFile;
std::string Teksty::txtEnterNewProfileName;
std::string Teksty::txtRenameProfile;
std::string Teksty::txtUsuniecieProfilu;
std::string Teksty::txtNameTaken;
std::string Teksty::txtRenameFailed;
std::string Teksty::txtSaveFailed;
std::string Teksty::txtListSaveFailed;
std::string Teksty::txtOptionsSaveFailed;
std::string Teksty::txtNotOwnFolder;
std::string Teksty::txtUnreadable;
std::string Teksty::txtJigsawUnreadable;
std::string Teksty::txtLevelUnreadable;
std::string Teksty::txtListUnreadable;
std::string Teksty::txtOptionsUnreadable;
std::string Teksty::txtDamagedLost;
std::string Teksty::txtOptionsLost;
std::string Teksty::txtRestarted;

const char* const PROFILE_MANAGER_WIDGET_IDS[] = {"NEW", "RENAME", "DELETE", "OK", "CANCEL", "UP", "DOWN"};
const int PROFILE_MANAGER_WIDGET_ID_COUNT = 7;

std::vector<TResourceUse> profilesResources() {
    return {{TResourceUse::File, res::PROFILE_MANAGER_PANEL},
            {TResourceUse::File, res::PROFILE_MANAGER_GUI},
            {TResourceUse::File, res::MAIN_FONT},
            {TResourceUse::LanguageText, res::POPUP_TXT}};
}

void Teksty::setup() {
    auto f = loadTxtFile(bdir + res::POPUP_TXT);
    txtEnterNewProfileName = readTxtData(f, 1);
    txtRenameProfile = readTxtData(f, 2);
    txtUsuniecieProfilu = readTxtData(f, 3);
    txtNameTaken = readTxtData(f, 4);
    txtRenameFailed = readTxtData(f, 13);
    txtSaveFailed = readTxtData(f, 14);
    txtListSaveFailed = readTxtData(f, 15);
    txtOptionsSaveFailed = readTxtData(f, 16);
    txtNotOwnFolder = readTxtData(f, 17);
    txtUnreadable = readTxtData(f, 18);
    txtJigsawUnreadable = readTxtData(f, 19);
    txtListUnreadable = readTxtData(f, 20);
    txtLevelUnreadable = readTxtData(f, 21);
    txtOptionsUnreadable = readTxtData(f, 22);
    txtDamagedLost = readTxtData(f, 23);
    txtOptionsLost = readTxtData(f, 24);
    txtRestarted = readTxtData(f, 25);
}

void TProfileManager::getPaths() {
    path = myDocsFolder + "/Profiles/";
    mainFile = path + "profiles.dat";
}

// ------------------------------------------------------------------ list

void TProfileManager::save() {
    if (!listLoaded) return;
    writeList(true);
    if (!profile) return;
    // Recorded with the player, should the list be lost with its copy.
    if (TProfile::lastSaveOrder < INT_MAX) ++TProfile::lastSaveOrder;
    profile->saveOrder = TProfile::lastSaveOrder;
    profile->save();
}

bool TProfileManager::namesFolder(const std::string& id, bool committedOnly) const {
    auto names = [&](const TProfileRef& p) { return p && (p->getMyID() == id || legacyProfileId(p->name) == id); };
    if (names(profile)) return true;
    for (const auto& p : profiles)
        if (names(p)) return true;
    if (committedOnly) return false;
    for (const auto& p : _profilesList)
        if (names(p)) return true;
    return false;
}

void TProfileManager::forget(const std::string& name) {
    for (const auto& id : {getProfileIdByName(name), legacyProfileId(name)})
        if (isPlayerFolderName(id) && std::find(gone.begin(), gone.end(), id) == gone.end()) gone.push_back(id);
}

bool TProfileManager::writeList(bool tell) {
    if (!listLoaded) return false;
    TZCMFile f;
    f.setFloat("Profiles::i", float(profiles.size()), 0);
    f.setString("Profiles::ActProfile", profile ? profile->getMyID() : "NULL", 0);
    for (size_t k = 0; k < profiles.size(); ++k) {
        const std::string key = "Profiles::Profile" + plat::text::fromInt(long(k + 1));
        f.setString(key, profiles[k]->name, 0);
        f.setString(key, profiles[k]->getMyID(), 1);
    }
    // The folders this list stopped naming, in the same file: a start after
    // a kill between the list and their removal still removes them.
    std::vector<std::string> dropping;
    for (const auto& id : gone)
        if (!namesFolder(id, true)) dropping.push_back(id);
    if (!dropping.empty()) f.setFloat("Profiles::goneFolders", float(dropping.size()), 0);
    for (size_t k = 0; k < dropping.size(); ++k)
        f.setString("Profiles::gone" + plat::text::fromInt(long(k + 1)), dropping[k], 0);
    std::string text;
    for (const auto& g : f._grupa->_listaGrup) text += g->save("");
    const bool saved = listHeld.empty() &&
                       backup::write(mainFile, [&](const std::string& to) { return plat::saveText(to, text); });
    // Told once, not at every save.
    if (!saved && !listSaveFailing) {
        // A list held since the start was told of then.
        if (listHeld.empty()) std::cout << "The player list was not saved" << std::endl;
        if (tell && profileHooks.listSaveFailed) profileHooks.listSaveFailed();
    }
    listSaveFailing = !saved;
    if (saved) removeGone();
    return saved;
}

namespace {

// Removes a player folder's own files, the profile and its copy first (they
// alone make a player), then the folder when nothing else is left in it.
// A link in the folder's place is removed itself: what it points to is not
// the game's. True once no profile is left there.
bool removePlayerFolder(const std::string& dir) {
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(dir, ec);
    if (std::filesystem::is_symlink(st)) {
        std::filesystem::remove(dir, ec);
        return !std::filesystem::is_symlink(std::filesystem::symlink_status(dir, ec));
    }
    if (plat::fileType(dir) != 2) return true;
    const std::vector<std::string> own = {"profile.dat.bak", "profile.dat",        "questlevel.lvl",
                                          "questlevel.lvl.bak", "puzzleLevel.dat", "puzzleLevel.dat.bak"};
    plat::removeStaleSaves(dir, own);
    for (const auto& name : own)
        if (plat::fileType(dir + "/" + name) == 1) plat::deleteFile(dir + "/" + name);
    std::filesystem::remove(dir, ec);   // only when empty: anything else there stays
    return plat::fileType(dir + "/profile.dat") == 0 && plat::fileType(dir + "/profile.dat.bak") == 0;
}

}  // namespace

void TProfileManager::removeGone() {
    std::vector<std::string> left;
    for (const auto& id : gone) {
        if (namesFolder(id, true)) continue;   // named again: nothing to remove
        if (namesFolder(id, false)) {          // a player on the screen, not kept yet
            left.push_back(id);
            continue;
        }
        if (!isPlayerFolderName(id)) continue;   // no player's folder: nothing of the game's to remove
        std::error_code ec;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path + id, ec)))
            std::cout << "Removing the link " << path + id << " in place of the folder of a player no longer listed"
                      << " (what it points to stays)" << std::endl;
        else if (plat::fileType(path + id) == 2)
            std::cout << "Removing the folder " << path + id << " of a player no longer listed" << std::endl;
        if (!removePlayerFolder(path + id)) left.push_back(id);
    }
    gone = left;
}

void TProfileManager::forgetUnlisted() {
    for (const auto& p : seen)
        if (std::find(profiles.begin(), profiles.end(), p) == profiles.end()) forget(p->name);
    seen = profiles;
}

namespace {

// The profile of a listed name: from its own folder, or the folder an older
// build made for it when letter cases were mapped by Latin-1 alone; with
// both there, the one saved last (its own on a tie).
TProfileRef loadListedProfile(const std::string& name) {
    const std::string dir = myDocsFolder + "/Profiles/";
    const std::string file = dir + getProfileIdByName(name) + "/profile.dat";
    const std::string legacy = dir + legacyProfileId(name) + "/profile.dat";
    // An older build's folder counts only as a folder of the game's own.
    if (legacy == file || plat::fileType(legacy) != 1 || plat::isLink(plat::extractDir(legacy)))
        return loadProfileDeferred(file, true);
    if (plat::fileType(file) != 1) return loadProfileDeferred(legacy, true);
    auto own = loadProfileDeferred(file, true), older = loadProfileDeferred(legacy, true);
    return older->saveOrder > own->saveOrder ? older : own;
}

// A listed player whose profile file and its copy are both gone, while the
// folder still holds a stored board or jigsaw: there was progress, and none
// of it can be read. A player the list names with no files yet is new.
void noteProfileGone(TProfile& p) {
    const std::string file = p.url, dir = plat::extractDir(file);
    if (p.lost || !p.held.profile.empty() || !notOwnFolder(dir).empty()) return;
    if (plat::occupied(file) || plat::occupied(backup::of(file))) return;
    for (const std::string& stored : PLAYER_FILES) {   // the profile file and its copy are not there
        if (!plat::occupied(dir + "/" + stored)) continue;
        std::cout << "The profile file " << file << " and its backup are missing, though " << dir << "/" << stored
                  << " is there; the player's progress starts again from the beginning" << std::endl;
        p.lost = p.lostWhole = true;
        return;
    }
}

}  // namespace

void TProfileManager::loadProfiles() {
    getPaths();
    listLoaded = true;
    // This run's saves are numbered on from the files it finds.
    TProfile::lastSaveOrder = 0;
    // A file that fails part-way through its read ends nothing: the game starts all the same.
    ZcmUnreadableIsDamaged soft;
    // Temporary files of a save that a crash or a kill cut short: only of
    // the files the game saves there.
    // Only in the game's own folders, never through a link (Profiles
    // itself, or one in it): what a link points to is not the game's.
    if (!plat::isLink(path)) {
        plat::removeStaleSaves(path, {"profiles.dat", "profiles.dat.bak"});
        for (const auto& sub : plat::listDir(path))
            if (!plat::isLink(path + sub) && plat::fileType(path + sub) == 2)
                plat::removeStaleSaves(path + sub, PLAYER_FILES);
    }
    // A list that is missing or damaged is read from its backup; with no
    // sound copy the players are looked for in their folders.
    TZCMFileRef f;
    std::string line;
    // One that cannot be read now stays for the next start, and no list is
    // written over it this run: the players come from its backup or their folders.
    const auto got = backup::read(mainFile, [&](const std::string& from) {
        auto doc = loadZCMFile(from);
        if (doc->_damaged || !doc->hasEntry("Profiles::i")) return false;
        f = doc;
        return true;
    }, line, listHeld);
    // With no readable list (damaged, or gone with its copy: deleted, a
    // FIFO, a symlink loop) the players are looked for in their folders; only
    // when none holds a player is this a first start.
    if (got == backup::Got::Neither) {
        const int found = findProfileFolders();
        if (found > 0 || !line.empty()) {
            if (line.empty()) line = "The player list " + mainFile + " and its backup are missing";
            std::cout << line << "; found " << found << " player" << (found == 1 ? "" : "s")
                      << " again in their folders" << std::endl;
            save();
            return;
        }
    }
    if (got == backup::Got::Neither) {   // the first start
        save();
        f = loadZCMFile(mainFile);
    }
    if (got == backup::Got::Backup) std::cout << line << std::endl;
    const std::string act = plat::text::upper(f->getString("Profiles::ActProfile", 0));
    float stored = f->getFloat("Profiles::i", 0);
    int count = std::fabs(stored) < 2.0e9f ? int(stored) : 0;
    if (count > TProfile::MAX_LIST) {
        std::cout << "The player list claims " << count << " players; reading " << TProfile::MAX_LIST
                  << std::endl;
        count = TProfile::MAX_LIST;
    }
    int missing = 0;
    for (int k = 1; k <= count; ++k) {
        const std::string key = "Profiles::profile" + plat::text::fromInt(k);
        // The count is a claim: an entry that is not there makes no player.
        const std::string stored = zcmCarryable(f->getString(key, 0));
        if (stored.empty()) {
            ++missing;
            continue;
        }
        const std::string id = f->getString(key, 1);
        // The folder is the stored name's; the player goes on under the held one.
        const std::string name = heldName(stored);
        // Two entries with one folder would overwrite each other's progress.
        if (idTaken(getProfileIdByName(name))) {
            std::cout << "Player \"" << name << "\" is listed twice; the second entry is left out" << std::endl;
            continue;
        }
        // Only the active player's jigsaw is read now; the others wait until chosen.
        auto p = loadListedProfile(stored);
        noteProfileGone(*p);
        p->name = name;
        profiles.push_back(p);
        if (id == act || getProfileIdByName(stored) == act) profile = p;
    }
    // An active player the list does not hold: the one saved last as active.
    if (!profile) profile = savedLast();
    if (profile) {
        profile->loadJigsaw();
        profile->tellHeld();
    }
    // Folders the list stopped naming that a kill left behind. Only the file
    // itself says so: its copy can be a save older, naming folders as gone
    // that a later list named again.
    const float goneStored = got == backup::Got::File ? f->getFloat("Profiles::goneFolders", 0) : 0;
    const int goneCount = std::fabs(goneStored) < 2.0e9f ? std::clamp(int(goneStored), 0, TProfile::MAX_LIST) : 0;
    for (int k = 1; k <= goneCount; ++k) {
        // Only what can be a player's folder: anything else was never written by the game.
        const std::string id = f->getString("Profiles::gone" + plat::text::fromInt(k), 0);
        if (isPlayerFolderName(id)) gone.push_back(id);
    }
    removeGone();
    // The list read from its backup is written back whole.
    if (got == backup::Got::Backup) save();
    if (missing)
        std::cout << "The player list " << mainFile << " lacks " << missing << " of the " << count
                  << " players it claims" << std::endl;
}

int TProfileManager::findProfileFolders() {
    std::vector<TProfileRef> found;
    for (const auto& sub : plat::listDir(path)) {
        // A link is no player's folder: what it points to is not the game's.
        if (plat::isLink(path + sub)) continue;
        const std::string file = path + sub + "/profile.dat";
        // The name from the profile file, or from its backup when the file is
        // damaged; a copy naming another player than the folder's is not one.
        std::string name;
        std::string unreadable;
        for (const auto& copy : {file, backup::of(file)}) {
            if (plat::fileType(copy) != 1 && !plat::occupied(copy)) continue;
            // Something other than a file there, or a read that fails at any point, is no damage.
            plat::ReadErrors errors;
            std::string why = plat::whyUnreadable(copy);
            const TZCMFileRef doc = why.empty() ? loadZCMFile(copy) : nullptr;
            if (why.empty()) why = errors.why(copy);
            if (!why.empty()) {
                if (unreadable.empty()) unreadable = copy + " cannot be read (" + why + ")";
                continue;
            }
            if (!readableProfile(*doc)) continue;
            const std::string stored = zcmCarryable(doc->getString("Profile::name", 0));
            if (!profileOwnsFolder(stored, sub)) continue;
            name = heldName(stored);
            break;
        }
        // A player whose every copy cannot be read now has no name to list:
        // a list written without them would lose them for good, so none is
        // written this run, and the next start looks again.
        if (name.empty() && !unreadable.empty() && isPlayerFolderName(sub)) {
            std::cout << "The player in " << path + sub << " is not found now: " << unreadable
                      << "; the player list is not written this run" << std::endl;
            if (listHeld.empty()) listHeld = unreadable;
        }
        if (name.empty()) continue;
        auto p = loadProfileDeferred(file, true);
        p->name = name;
        // Two folders of one player (an older build's id beside its own):
        // the one saved last, the player's own on a tie.
        const bool own = sub == p->getMyID();
        auto same = std::find_if(found.begin(), found.end(),
                                 [&](const TProfileRef& q) { return q->getMyID() == p->getMyID(); });
        if (same == found.end()) found.push_back(p);
        else if (p->saveOrder > (*same)->saveOrder || (p->saveOrder == (*same)->saveOrder && own)) *same = p;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const TProfileRef& a, const TProfileRef& b) { return a->name < b->name; });
    for (const auto& p : found)
        if (!idTaken(p->getMyID())) profiles.push_back(p);
    profile = savedLast();
    if (profile) {
        profile->loadJigsaw();
        profile->tellHeld();
    }
    return int(profiles.size());
}

TProfileRef TProfileManager::savedLast() const {
    // As the profile files record it; the first without any record.
    TProfileRef last;
    for (const auto& p : profiles)
        if (!last || p->saveOrder > last->saveOrder) last = p;
    return last;
}

void TProfileManager::keepAsideUnreadable(const std::string& id) {
    // A folder no listed player owns may still hold someone's progress that
    // could not be read (the list lost, the profile and its copy damaged):
    // a new player's first save never writes over it.
    ZcmUnreadableIsDamaged soft;
    // Nothing is moved through a link: the player's saves are refused there instead.
    if (!notOwnFolder(path + id).empty()) return;
    const std::string file = path + id + "/profile.dat";
    // One that cannot be read now is no damage: it stays, and the saves there are refused instead.
    for (const auto& copy : {file, backup::of(file)}) {
        if (plat::fileType(copy) != 1 || !plat::whyUnreadable(copy).empty()) continue;
        plat::ReadErrors errors;
        if (!readableProfile(*loadZCMFile(copy)) && !errors.any()) plat::keepAside(copy);
    }
}

bool TProfileManager::idTaken(const std::string& id, const TProfile* except) const {
    for (const auto* list : {&_profilesList, &profiles})
        for (const auto& p : *list)
            if (p.get() != except && p->getMyID() == id) return true;
    return false;
}

std::string TProfileManager::askName(TEkran* beneath, const std::string& initial, const std::string& prompt,
                                     int noCancel, const TProfile* renaming) {
    std::string start = initial;
    for (;;) {
        if (!profileHooks.enterText) return "//";
        // As the files will store it, so the folder's id never changes.
        const std::string name = zcmCarryable(profileHooks.enterText(beneath, start, prompt, noCancel));
        if (name == "//") return name;
        const std::string id = getProfileIdByName(name);
        if (!name.empty() && !idTaken(id, renaming)) return name;
        if (profileHooks.popUp) profileHooks.popUp(Teksty::txtNameTaken, beneath);
        start = name;
    }
}

void TProfileManager::createNewProfile() {
    TEkran* menu = profileHooks.mainMenu ? profileHooks.mainMenu() : nullptr;
    std::cout << "Asking for a player name" << std::endl;
    const std::string name = askName(menu, "", Teksty::txtEnterNewProfileName, 1, nullptr);
    if (name == "//") return;
    auto p = std::make_shared<TProfile>();
    p->name = name;
    keepAsideUnreadable(p->getMyID());
    profiles.push_back(p);
    profile = p;
    save();
    if (profileHooks.menuPrepareButton) profileHooks.menuPrepareButton();
}

// ---------------------------------------------------------------- screen

int TProfileManager::setup() {
    getPaths();
    img = plat::loadImage(bdir + res::PROFILE_MANAGER_PANEL);
    // The player list's layout is one of the game's own files: told by name,
    // in plain words, before anything of it shows.
    ownFileMustExist(bdir + res::PROFILE_MANAGER_GUI);
    Gui = loadGui(bdir + res::PROFILE_MANAGER_GUI);
    ProfileFont = FMLoadImageFont(bdir + res::MAIN_FONT, 20);
    return 0;
}

TProfileRef TProfileManager::getAktProfile() const {
    TProfileRef found;
    if (!profile) return found;
    const std::string id = profile->getMyID();
    for (const auto& p : _profilesList)
        if (p->getMyID() == id) found = p;
    return found;
}

TProfileRef TProfileManager::findAktProfile() const {
    return _profilesList.empty() ? nullptr : _profilesList.front();
}

void TProfileManager::_prepareProfiles() {
    _profilesList = profiles;
    seen = profiles;
    _profile = getAktProfile();
}

void TProfileManager::_prepareSelf() {
    toExit = 0;
    alpha = 0;
    dAlpha = 1;
    startN = 0;
    fade = 0;
    dFade = 0.5f;
    clicked = _profile;
    over = nullptr;
    save();
    // What was made before it showed is not its: its record of the frames
    // it showed live decides. A double click's second press on what opened it is nothing.
    plat::openedOrClosedByClick();
}

void TProfileManager::prepare() {
    _prepareProfiles();
    _prepareSelf();
    saidOpen = false;
}

void TProfileManager::_updateProfiles() {
    over = nullptr;
    TLiveInput rows(live);   // a row is chosen only by a press made while the list was up
    for (int r = 0; r < ROWS; ++r) {
        const size_t i = size_t(startN + r);
        if (i >= _profilesList.size()) break;
        if (mouse.inRect(360, 191 + 24 * r, 260, 24)) over = _profilesList[i];
    }
    if (over && mouse.leftPressed) clicked = over;
    if (!Gui) return;
    auto rename = Gui->getItem("RENAME");
    auto del = Gui->getItem("DELETE");
    const int on = clicked ? 1 : 0;
    if (rename) rename->setState(on, on);
    if (del) del->setState(on, on);
    if (clicked && _profilesList.size() == 1 && del) del->setState(0, 0);
}

int TProfileManager::update() {
    _updateSystem(0);
    // Answered, it fades out: a click made now is for the menu beneath.
    if (dAlpha == 0) mouse.handOn();
    if (profileHooks.menuUpdateFromOtherScreen) profileHooks.menuUpdateFromOtherScreen();
    _updateProfiles();
    _updateGui();
    _updateFade();
    _updateAlpha();
    return 0;
}

void TProfileManager::_drawBack() {
    // The menu is covered until the list has its answer: then what is made is the menu's.
    drawBeneath(profileHooks.mainMenu ? profileHooks.mainMenu() : nullptr, dAlpha == 0);
    _drawFade();
    plat::setBlend(plat::Blend::Alpha);
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    if (img) plat::drawImage(img, 290, 140);
}

void TProfileManager::_drawRow(const TProfile& p, int r, int red, int green, int blue) {
    // Inside the row's stripe (x 360..620) with its outline, a little in
    // from its ends: a wide name is drawn smaller, whole.
    constexpr int textWidth = 250, minSize = 14;
    auto fits = [](const std::string& s) { return plat::textWidth(s) + 2 <= textWidth; };
    plat::setFont(ProfileFont);
    const int fullH = plat::textHeight("A");
    FMFontToFit(ProfileFont, minSize, [&] { return fits(p.name); });
    std::string shown = p.name;
    for (size_t keep = plat::text::len(p.name); !fits(shown) && keep > 1;) {
        --keep;
        shown = plat::text::left(p.name, keep) + "...";
    }
    const int y = 191 + 24 * r + (fullH - plat::textHeight("A")) / 2;
    drawOutLinedText(shown, 490, y, createRGB(0, 0, 0), createRGB(red, green, blue), "CENTER");
    plat::setFont(ProfileFont);
}

void TProfileManager::_drawRowMark(int r, bool chosen) {
    const float y = float(191 + 24 * r);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    if (chosen) {
        // The chosen row stands out plainly: a light frame round a deep blue
        // bar, under which its name reads in white or pale gold.
        plat::setColor(255, 248, 232);
        plat::setAlpha(alpha);
        plat::drawRect(360, y, 260, 24);
        plat::setColor(30, 78, 140);
        plat::drawRect(362, y + 2, 256, 20);
    } else {
        plat::setColor(255, 255, 255);
        plat::setAlpha(0.18f * alpha);
        plat::drawRect(360, y, 260, 24);
    }
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
}

void TProfileManager::_drawProfiles() {
    plat::setScale(1, 1);
    plat::setAlpha(alpha);
    plat::setFont(ProfileFont);
    for (int r = 0; r < ROWS; ++r) {
        const size_t i = size_t(startN + r);
        if (i >= _profilesList.size()) break;
        const TProfileRef& p = _profilesList[i];
        const bool picked = p == _profile, isClicked = p == clicked, isOver = p == over;
        if (isClicked || isOver) _drawRowMark(r, isClicked);
        if (picked && isClicked) _drawRow(*p, r, 255, 244, 160);
        else if (picked) _drawRow(*p, r, 255, 255, 0);
        else if (isClicked) _drawRow(*p, r, 255, 255, 255);
        else if (isOver) _drawRow(*p, r, 200, 200, 200);
        else _drawRow(*p, r, 247, 222, 113);
    }
}

int TProfileManager::draw() {
    _drawBack();
    _drawGui();
    _drawProfiles();
    return 0;
}

void TProfileManager::_controlGUI() {
    if (!Gui) return;
    // Once it fades out the screen has its result: nothing else may start.
    if (dAlpha == 0) return;
    if (Gui->clickedItem("NEW")) goNEW();
    if (dAlpha != 0 && clicked && Gui->clickedItem("RENAME")) goRENAME();
    if (dAlpha != 0 && clicked && _profilesList.size() > 1 && Gui->clickedItem("DELETE")) goDELETE();
    if (dAlpha != 0 && Gui->clickedItem("OK")) goOK();
    if (dAlpha != 0 && Gui->clickedItem("CANCEL")) goCANCEL();
    if (Gui->clickedItem("UP")) UP();
    if (Gui->clickedItem("DOWN")) DOWN();
}

void TProfileManager::_controlKEYBOARD() {
    if (keyHit(plat::key::Escape) && dAlpha != 0) dAlpha = 0;
}

bool TProfileManager::frame() {
    plat::cls();
    update();
    draw();
    // Said with the first frame its buttons show on: clicks from then on are taken.
    const auto ok = Gui ? Gui->getItem("OK") : nullptr;
    if (!saidOpen && ok && ok->shownOn(plat::frameCount() + 1) && live.on(plat::frameCount() + 1)) {
        saidOpen = true;
        plat::sayOnceShown("Profile manager open");
    }
    myFlip(0);
    const bool open = dAlpha != 0;
    _controlGUI();
    _controlKEYBOARD();
    // What follows is the menu's, but a double click's second press.
    if (open && dAlpha == 0) {
        const bool byButton = Gui && (plat::text::equalsNoCase(Gui->_clicked, "OK") ||
                                      plat::text::equalsNoCase(Gui->_clicked, "CANCEL"));
        answeredBack(answerBy(byButton ? Gui->_clicked.c_str() : nullptr, plat::key::Escape));
    }
    if (dAlpha == 0 && alpha == 0 && toExit == 0) {
        toExit = 1;
        // A rename is kept whichever button closes the list: the menu's
        // greeting shows the name the player has now.
        if (profileHooks.menuPrepareButton) profileHooks.menuPrepareButton();
    }
    return toExit == 1;
}

std::string TProfileManager::mainLoop() {
    prepare();
    while (!frame()) {
    }
    closed();
    return "";
}

void TProfileManager::closed() {
    // The working list ends with the screen: players made on it and not
    // kept, and players deleted, leave no folder behind.
    _profilesList = profiles;
    forgetUnlisted();
    save();
}

void TProfileManager::UP() {
    if (startN > 0) --startN;
}

void TProfileManager::DOWN() {
    if (startN + ROWS + 1 <= int(_profilesList.size())) ++startN;
}

void TProfileManager::goNEW() {
    const std::string name = askName(this, "", Teksty::txtEnterNewProfileName, 0, nullptr);
    if (name != "//") {
        // Recorded as a folder to go unless OK keeps the player: a new
        // player is never found again after a kill or a cancel.
        keepAsideUnreadable(getProfileIdByName(name));
        auto p = std::make_shared<TProfile>();
        p->name = name;
        _profilesList.push_back(p);
        seen.push_back(p);
        forget(name);
        writeList(true);
        p->url = p->getMyID();
        p->save();
        _profile = getAktProfile();
        clicked = p;
    }
    save();
}

namespace {

// What the list on disk says of a player folder: 1 it names the folder
// under this very name, 0 it is read and does not, -1 it cannot be read.
int listOnDiskNames(const std::string& id, const std::string& name) {
    ZcmUnreadableIsDamaged soft;
    if (plat::fileType(TProfileManager::mainFile) != 1) return -1;
    auto f = loadZCMFile(TProfileManager::mainFile);
    if (f->_damaged || !f->hasEntry("Profiles::i")) return -1;
    const float stored = f->getFloat("Profiles::i", 0);
    const int count = std::fabs(stored) < 2.0e9f ? std::clamp(int(stored), 0, TProfile::MAX_LIST) : 0;
    for (int k = 1; k <= count; ++k) {
        const std::string listed = zcmCarryable(f->getString("Profiles::profile" + plat::text::fromInt(k), 0));
        if (!listed.empty() && getProfileIdByName(listed) == id) return listed == name ? 1 : 0;
    }
    return 0;
}

}  // namespace

void TProfileManager::goRENAME() {
    if (!clicked) return;
    TProfileRef target = clicked;
    const std::string name = askName(this, target->name, Teksty::txtRenameProfile, 1, target.get());
    if (name == "//") return;
    // A rename counts once the list names the profile written in its new
    // folder; then the old folder goes. Otherwise the player keeps the old
    // name whole, and the failure is told.
    const std::string before = target->name;
    const std::string newId = getProfileIdByName(name);
    const bool moves = newId != target->getMyID();
    const std::vector<std::string> goneBefore = gone;
    auto refuse = [&](const std::string& why) {
        target->name = before;
        std::cout << "Player \"" << before << "\" could not be renamed to \"" << name << "\": " << why << std::endl;
        if (profileHooks.popUp) profileHooks.popUp(Teksty::renameFailed(before), this);
    };
    if (moves) {
        keepAsideUnreadable(newId);
        // The list first records the new folder as one to go: a kill before
        // the list names it leaves no second player behind.
        forget(name);
        if (!writeList(false)) {
            gone = goneBefore;
            return refuse("the player list could not be written");
        }
    }
    target->name = name;
    target->save();
    const bool written = target->profileFileSaved;
    if (written && moves) forget(before);
    if (written && writeList(false)) return;
    // The list's file can be in place though its save failed after (the
    // folder's flush): then the rename counts, the old folder stays until a
    // list save works, and the failure is told.
    const int onDisk = written ? listOnDiskNames(newId, name) : 0;
    if (onDisk == 1) {
        std::cout << "Player \"" << before << "\" is renamed to \"" << name
                  << "\", though the player list may not outlast a crash" << std::endl;
        if (profileHooks.listSaveFailed) profileHooks.listSaveFailed();
        return;
    }
    // The list on disk names the old folder (and records the new one as
    // gone), or cannot be read: then neither folder goes now.
    target->name = before;
    if (moves) {
        gone = goneBefore;
        forget(name);
        if (onDisk == 0) removeGone();
    } else {
        target->save();   // the name as the list still has it
    }
    // The refusal tells of the list itself.
    refuse(written ? "the player list could not be written" : "the profile could not be written in its new folder");
}

namespace {

// A line of txt/popup.txt (or, missing, the words given) naming the player.
std::string naming(const std::string& line, const char* otherwise, const std::string& name) {
    return plat::text::replace(line.empty() ? std::string(otherwise) : line, "{name}", name);
}

}  // namespace

std::string Teksty::saveFailed(const std::string& name) {
    return naming(txtSaveFailed,
                  "{name}'s progress could not be saved: the disk may be full or locked. Play from now on is not "
                  "kept until there is room.",
                  name);
}

std::string Teksty::notOwnFolder(const std::string& name) {
    return naming(txtNotOwnFolder,
                  "{name}'s progress cannot be saved: the player's folder, or a file in it, is a link to another "
                  "place. Play goes on, but is not kept.",
                  name);
}

std::string Teksty::unreadable(const std::string& name) {
    return naming(txtUnreadable,
                  "{name}'s saved progress cannot be read just now (it may be locked, or the disk failing). Play "
                  "goes on, but is not kept; the game reads it again at the next start.",
                  name);
}

std::string Teksty::damagedLost(const std::string& name) {
    return naming(txtDamagedLost,
                  "Some of {name}'s saved progress was damaged on the disk and could not be brought back. Play goes "
                  "on from what could be read.",
                  name);
}

std::string Teksty::restarted(const std::string& name) {
    return naming(txtRestarted,
                  "{name}'s saved progress was damaged or lost on the disk and could not be brought back. {name} "
                  "starts the game again from the beginning.",
                  name);
}

std::string Teksty::optionsLost() {
    return txtOptionsLost.empty() ? "The saved options were damaged on the disk and could not be brought back. The "
                                    "usual options are used; set them again in Options."
                                  : txtOptionsLost;
}

std::string Teksty::jigsawUnreadable() {
    return txtJigsawUnreadable.empty()
               ? "The pieces placed on this jigsaw cannot be read just now (the file may be locked). The jigsaw goes "
                 "on, but is not kept; the next start reads it again."
               : txtJigsawUnreadable;
}

std::string Teksty::levelUnreadable() {
    return txtLevelUnreadable.empty()
               ? "The level you were playing cannot be read just now (the file may be locked). Play goes on here, "
                 "but the board is not kept; the next start reads it again."
               : txtLevelUnreadable;
}

std::string Teksty::listTrouble(bool unreadable) {
    if (!unreadable) return listSaveFailed();
    return txtListUnreadable.empty()
               ? "The list of players cannot be read just now (it may be locked). New, renamed or deleted players "
                 "are not kept this time; the next start reads it again."
               : txtListUnreadable;
}

std::string Teksty::listSaveFailed() {
    return txtListSaveFailed.empty() ? "The list of players could not be saved: the disk may be full or locked. "
                                       "New, renamed or deleted players are not kept until there is room."
                                     : txtListSaveFailed;
}

std::string Teksty::optionsSaveFailed() {
    return txtOptionsSaveFailed.empty() ? "The options could not be saved: the disk may be full or locked. "
                                          "They hold until the game closes, then go back to the ones last saved."
                                        : txtOptionsSaveFailed;
}

std::string Teksty::optionsTrouble(bool unreadable) {
    if (!unreadable) return optionsSaveFailed();
    return txtOptionsUnreadable.empty()
               ? "The options cannot be read just now (the file may be locked). Changes made now are not kept; the "
                 "next start reads them again."
               : txtOptionsUnreadable;
}

std::string Teksty::renameFailed(const std::string& name) {
    return naming(txtRenameFailed,
                  "The new name could not be saved (the disk may be full or locked). The player keeps the name "
                  "{name}.",
                  name);
}

std::string Teksty::deleteQuestion(const std::string& name) {
    // The question names the player it is about.
    const std::string mark = "{name}";
    if (plat::text::find(txtUsuniecieProfilu, mark) < 0) return txtUsuniecieProfilu + " (" + name + ")";
    return plat::text::replace(txtUsuniecieProfilu, mark, name);
}

void TProfileManager::goDELETE() {
    if (!clicked) return;
    if (!profileHooks.yesOrNo || profileHooks.yesOrNo(Teksty::deleteQuestion(clicked->name), this) == 0) return;
    TProfileRef gone = clicked;
    _profilesList.erase(std::remove(_profilesList.begin(), _profilesList.end(), gone), _profilesList.end());
    if (gone == _profile) _profile = findAktProfile();
    clicked = nullptr;
}

void TProfileManager::goOK() {
    profiles = _profilesList;
    if (clicked) _profile = clicked;
    profile = _profile;
    if (profile) {
        profile->loadJigsaw();
        profile->tellHeld();
    }
    forgetUnlisted();
    save();
    // A player chosen whose progress cannot be read is told so before the
    // menu greets them or anything asks how to play.
    if (profileHooks.tellNow) profileHooks.tellNow(this);
    dAlpha = 0;
    dFade = 0;
    if (profileHooks.menuPrepareButton) profileHooks.menuPrepareButton();
}

void TProfileManager::goCANCEL() {
    dAlpha = 0;
    dFade = 0;
}
