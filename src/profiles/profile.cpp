#include "profiles/profile.h"

#include "app/folders.h"
#include "board/levelmanager.h"
#include "board/seams.h"
#include "core/ownfiles.h"
#include "core/zcm.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "profiles/backup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

TProfileHooks profileHooks;
const char* const TProfile::kNoMark = "none";
int TProfile::lastSaveOrder = 0;
const char* const DEFAULT_JIGSAW = "data/PuzzleLevels/puzzleLevel-1.dat";

namespace {

// A stored number as an int, toward zero; what no int can hold reads 0.
int wholeNumber(float v) {
    if (!(std::fabs(v) < 2.0e9f)) return 0;
    return static_cast<int>(v);
}

// A stored list length, never more than the profile can sensibly hold.
int listCount(const TZCMFile& f, const std::string& path) {
    const int n = wholeNumber(f.getFloat(path, 0));
    if (n < 0) return 0;
    if (n > TProfile::MAX_LIST) {
        std::cout << "Profile list " << path << " claims " << n << " entries; reading "
                  << TProfile::MAX_LIST << std::endl;
        return TProfile::MAX_LIST;
    }
    return n;
}

std::string num(int k) { return plat::text::fromInt(k); }

// A count written as its digits: through a float it would round above 2^24.
void setWhole(TZCMFile& f, const std::string& path, int v) {
    f.setFloat(path, 0, 0);
    f.setString(path, num(v), 0);
}

// The same read back, never below 0; an older file's other number form reads as a float.
int wholeAt(const TZCMFile& f, const std::string& path) {
    std::string text = f.getString(path, 0);
    const size_t from = text.find_first_not_of(" \t\r\n"), to = text.find_last_not_of(" \t\r\n");
    text = from == std::string::npos ? "" : text.substr(from, to - from + 1);
    if (!text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos)
        return int(std::min<long long>(plat::text::toLong(text), INT_MAX));
    return std::max(0, wholeNumber(f.getFloat(path, 0)));
}

// The ZCM writer's text, written atomically; false when it failed.
bool writeDocument(const TZCMFile& doc, const std::string& path) {
    std::string text;
    for (const auto& g : doc._grupa->_listaGrup) text += g->save("");
    return plat::saveText(path, text);
}

}  // namespace

TJigsawPieceRef TJigsawBoard::getPuzzleById(int id) const {
    for (const auto& p : allPuzzles)
        if (p && p->id == id) return p;
    return nullptr;
}

std::shared_ptr<TProfLevelData> TStageData::getLevelData(int n) {
    for (const auto& l : levels)
        if (l->nrLevelu == n) return l;
    auto l = std::make_shared<TProfLevelData>();
    l->nrLevelu = n;
    levels.push_back(l);
    return l;
}

namespace {

std::string idOfUpper(const std::string& upperName) {
    std::string id;
    for (char32_t c : plat::text::toU32(upperName)) {
        if (c >= 0x10000) {   // two 16-bit code units
            const char32_t v = c - 0x10000;
            id += num(int(0xD800 + (v >> 10))) + "-" + num(int(0xDC00 + (v & 0x3FF))) + "-";
        } else {
            id += num(int(c)) + "-";
        }
    }
    return id;
}

}  // namespace

std::string heldName(const std::string& name) {
    if (plat::text::len(name) <= size_t(TProfile::MAX_NAME_CHARS)) return name;
    const std::string held = plat::text::left(name, size_t(TProfile::MAX_NAME_CHARS));
    std::cout << "Player name \"" << name << "\" is longer than " << TProfile::MAX_NAME_CHARS
              << " characters; it is kept as \"" << held << "\"" << std::endl;
    return held;
}

std::string getProfileIdByName(const std::string& name) { return idOfUpper(plat::text::upperSimple(name)); }

std::string legacyProfileId(const std::string& name) { return idOfUpper(plat::text::upper(name)); }

bool isPlayerFolderName(const std::string& name) {
    if (name.empty() || name.back() != '-') return false;
    long unit = -1;   // the number being read, -1 before its first digit
    for (char c : name) {
        if (c == '-') {
            if (unit < 0) return false;
            unit = -1;
        } else if (c >= '0' && c <= '9') {
            if (unit == 0) return false;   // no leading zero: the game never writes one
            unit = (unit < 0 ? 0 : unit * 10) + (c - '0');
            if (unit > 0xFFFF) return false;
        } else {
            return false;
        }
    }
    return true;
}

std::string getProfileIdByName(const TProfile& p) { return getProfileIdByName(p.name); }

TProfile::TProfile() { QUEST_newPowerUps(); }

std::string TProfile::getMyID() const { return getProfileIdByName(name); }

std::string TProfile::folder() const { return myDocsFolder + "/Profiles/" + getMyID(); }

void TProfile::QUEST_newPowerUps() {
    for (int k = 0; k < 6; ++k) {
        powerUp[size_t(k)] = std::make_shared<TPowerUp>();
        powerUp[size_t(k)]->n = k + 1;
    }
}

bool TProfile::save() {
    // A player not yet played this run still has its jigsaw only on disk.
    loadJigsaw();
    const std::string dir = folder();
    // Through a link a save would land in another player's files, or in
    // files that are not the game's: nothing is written, the player plays on.
    const std::string notOwn = notOwnFolder(dir);
    const std::string levelFile = dir + "/questlevel.lvl";
    const std::string jigsawFile = dir + "/puzzleLevel.dat";
    const std::string profileFile = dir + "/profile.dat";
    std::string trouble;
    if (!notOwn.empty()) {
        trouble = "is not saved: " + notOwn + "; nothing is written through it";
    } else {
        holdUnreadable(dir);
        if (!held.profile.empty())
            trouble = "is not saved: its file " + profileFile + " or its backup cannot be read (" + held.profile +
                      "); nothing is written over either this run";
        else if (plat::fileType(dir) != 2)
            plat::createDir(dir, false);
    }
    // Whether the folder's level and jigsaw files hold these very objects.
    const bool sameFolder = onDisk.folder == dir;
    const bool levelThere = sameFolder && questLevel && onDisk.level.lock() == questLevel;
    const bool jigsawThere = sameFolder && puzzleLevel && onDisk.jigsaw.lock() == puzzleLevel;

    TZCMFile f;
    f.setString("profile::name", name, 0);
    f.setFloat("Profile::nrLevelu", float(nrLevelu), 0);
    f.setFloat("Profile::nrStage", float(nrStageu), 0);
    f.setFloat("Profile::puzzles", float(puzzles), 0);
    f.setFloat("Profile::score", float(score), 0);
    f.setString("Profile::gameType", gameType, 0);
    f.setString("Profile::gameMode", gameMode, 0);
    f.setFloat("Profile::ulozone", float(ulozone), 0);
    f.setFloat("Profile::creditedLevel", float(creditedLevel), 0);
    f.setFloat("Profile::revealDog", float(revealDog), 0);
    // When the list last saved this player as the active one (see TProfileManager::save).
    setWhole(f, "Profile::saveOrder", saveOrder);
    bool levelSaved = false, jigsawSaved = false;
    // The marks of the level and jigsaw bytes this profile file belongs with:
    // written now, or as last saved when that failed. A start uses a file (or
    // its copy) only with this mark, so a save cut between its renames can
    // never pair this profile with another save's board or jigsaw.
    std::string levelMark, jigsawMark;
    auto markOr = [](const std::string& mark) { return mark.empty() ? std::string(kNoMark) : mark; };
    // A held file of an older build's save records no mark: it is named without one.
    auto setMark = [&](const std::string& key, const std::string& mark, bool heldThere) {
        if (!(heldThere && mark.empty())) f.setString(key, markOr(mark), 0);
    };
    if (trouble.empty()) {
        // Nothing of this save is put in place before the profile file is written too.
        plat::SaveBatch batch;
        if (questLevel) {
            f.setFloat("Profile::questLevel", 1, 0);
            levelSaved = held.level.empty() && questLevel->save(levelFile);
            levelMark = levelSaved ? plat::savedMark(levelFile) : levelThere ? onDisk.levelMark : "";
            setMark("Profile::levelMark", levelMark, levelThere && !held.level.empty());
            f.setFloat("Profile::levelTime", float(gameLevelTime()), 0);
        } else {
            f.setFloat("Profile::questLevel", 0, 0);
        }
        if (puzzleLevel) {
            jigsawSaved = held.jigsaw.empty() && puzzleLevel->save(jigsawFile);
            jigsawMark = jigsawSaved ? plat::savedMark(jigsawFile) : jigsawThere ? onDisk.jigsawMark : "";
            setMark("Profile::jigsawMark", jigsawMark, jigsawThere && !held.jigsaw.empty());
        }
        // The profile file names the jigsaw file while it holds this jigsaw,
        // written now or, when that failed, as last saved: its placed pieces
        // stay. One that holds another jigsaw is not named, and the stage's
        // jigsaw comes back fresh with the collected pieces.
        f.setFloat("Profile::puzzleLevel", jigsawSaved || jigsawThere ? 1 : 0, 0);
        f.setFloat("Profile::activePuzzles::i", float(activePuzzles.size()), 0);
        for (size_t k = 0; k < activePuzzles.size(); ++k)
            f.setFloat("profile::activePuzzles::puzzle" + num(int(k + 1)), float(activePuzzles[k]->id), 0);
        f.setFloat("Profile::dogies::i", float(bylyPsy.size()), 0);
        for (size_t k = 0; k < bylyPsy.size(); ++k)
            f.setFloat("Profile::dogies::dog" + num(int(k + 1)), float(bylyPsy[k]->id), 0);
        for (int n = 1; n <= 6; ++n) {
            const std::string slot = "Profile::powerUps::powerUp" + num(n);
            f.setFloat(slot + "::data", float(powerUp[size_t(n - 1)]->data), 0);
            f.setFloat(slot + "::aktywny", float(powerUp[size_t(n - 1)]->aktywny), 0);
        }
        f.setFloat("Profile::tutorial::tips", float(lekcjeTutoriala.size()), 0);
        for (size_t k = 0; k < lekcjeTutoriala.size(); ++k)
            f.setString("profile::tutorial::tip" + num(int(k + 1)), lekcjeTutoriala[k]->id, 0);
        if (!writeDocument(f, profileFile)) {
            trouble = "was not saved in " + dir + "; the last whole save stays there";
        } else if (!batch.commit()) {
            // The files put in place before the failed rename carry marks the
            // profile file left there does not name: a start passes them by.
            // A rename refused, or the folder not flushed: either save may be the one there.
            trouble = "was not saved safely in " + dir + "; a start finds one whole save there";
        }
    }
    if (trouble.empty()) {
        onDisk.folder = dir;
        if (levelSaved) {
            onDisk.level = questLevel;
            onDisk.levelMark = levelMark;
        }
        if (jigsawSaved) {
            onDisk.jigsaw = puzzleLevel;
            onDisk.jigsawMark = jigsawMark;
        }
        // A held file was told of when it could not be read; it is no failed save.
        std::string without;
        if (questLevel && !levelSaved && held.level.empty())
            without = levelThere ? "its quest level (the board last saved stays)"
                                 : "its quest level (the level will start over)";
        if (puzzleLevel && !jigsawSaved && held.jigsaw.empty())
            without += std::string(without.empty() ? "" : " and ") +
                       (jigsawThere ? "its jigsaw (the one last saved stays)"
                                    : "its jigsaw (the stage's jigsaw will start afresh with the pieces collected)");
        if (!without.empty()) trouble = "was saved in " + dir + " without " + without;
        // Then the copies. One that cannot be written keeps its last good
        // bytes, unless they hold another level or jigsaw than the file.
        auto copy = [](const std::string& file, bool replaced, const std::function<bool(const std::string&)>& writeTo) {
            if (!writeTo(backup::of(file)) && replaced) plat::deleteFile(backup::of(file));
        };
        if (levelSaved) copy(levelFile, !levelThere, [&](const std::string& to) { return questLevel->save(to); });
        if (jigsawSaved) copy(jigsawFile, !jigsawThere, [&](const std::string& to) { return puzzleLevel->save(to); });
        writeDocument(f, backup::of(profileFile));
    }
    if (!trouble.empty() && trouble != saveTrouble)
        std::cout << "Profile \"" << name << "\" " << trouble << std::endl;
    saveTrouble = trouble;
    profileFileSaved = trouble.empty() || trouble.rfind("was saved", 0) == 0;
    // On screen once, until a save works again: the child would see nothing,
    // and what was earned since is gone at the next start.
    if (trouble.empty()) {
        *failureTold = false;
    } else if (!*failureTold) {
        *failureTold = true;
        if (profileHooks.saveFailed) {
            using Why = TProfileHooks::SaveTrouble;
            const Why why = !notOwn.empty() ? Why::NotOwnFolder : !held.profile.empty() ? Why::Unreadable : Why::Disk;
            profileHooks.saveFailed(name, why, [told = failureTold] { return *told; });
        }
    }
    return trouble.empty();
}

void TProfile::holdUnreadable(const std::string& dir) {
    held.in(dir);
    // One held stays held this run, readable again or not: what is played now came from elsewhere.
    auto hold = [&](std::string& why, const char* name) {
        const std::string file = dir + "/" + name;
        if (why.empty() && plat::occupied(file)) why = plat::whyUnreadable(file);
    };
    hold(held.profile, "profile.dat");
    hold(held.level, "questlevel.lvl");
    hold(held.jigsaw, "puzzleLevel.dat");
}

void TProfile::tellHeld() {
    if (lost && !lostTold) {
        lostTold = true;
        // Nothing makes it untrue: the damaged files are kept aside, what they held is gone.
        using Why = TProfileHooks::SaveTrouble;
        if (profileHooks.saveFailed)
            profileHooks.saveFailed(name, lostWhole ? Why::Restarted : Why::Damaged, [] { return true; });
    }
    if (held.profile.empty() || *failureTold) return;
    *failureTold = true;
    if (profileHooks.saveFailed)
        profileHooks.saveFailed(name, TProfileHooks::SaveTrouble::Unreadable, [told = failureTold] { return *told; });
}

namespace {

// The catalogue's level for the profile's number, read afresh.
TLevelRef catalogueLevel(int nr) {
    const std::string file = questLevelFile(nr);
    if (file.empty()) return nullptr;
    return readQuestLevelFile(file);
}

// A board with no cells would be won at once.
bool usable(const TLevelRef& level) { return level && level->rows > 0 && level->cols > 0; }

// Judges one copy of a file the profile file names by its mark (when it
// records one): a sound copy with another mark is another save's.
backup::Verdict byMark(bool loaded, bool marked, const std::string& want, const std::string& from) {
    if (!loaded) return backup::Verdict::Damaged;
    if (marked && plat::fileMark(from) != want) return backup::Verdict::OtherSave;
    return backup::Verdict::Sound;
}

}  // namespace

std::string stageJigsaw(const TDogRef& dog) {
    return dog && !dog->puzzleLevel.empty() ? dog->puzzleLevel : DEFAULT_JIGSAW;
}

TLevelRef readQuestLevelFile(const std::string& file) {
    // Missing, it would read as a board without cells, won at once.
    ownFileMustExist(file);
    TLevelRef level = loadLevel(file, gameEngine());
    if (!level) ownFileUnreadable(file);
    const QuestVerdict verdict = judgeQuestLevel(*level);
    if (verdict.fault == QuestFault::None) return level;
    // The reader prints its own damage; a level made so that the quest
    // cannot play it is no failing disk, and is told as such.
    if (verdict.fault == QuestFault::Damaged) ownFileUnreadable(file);
    ownLevelUnplayable(file, verdict.why);
}

std::string questLevelFile(int nr) {
    auto entry = levelManager.getQuestLevelData(nr);
    return entry ? entry->url : "";
}

bool readableProfile(const TZCMFile& f) {
    return !f._damaged && f.hasEntry("Profile::name");
}

TProfileRef loadProfile(const std::string& path) {
    auto p = loadProfileDeferred(path);
    p->loadJigsaw();
    return p;
}

const std::vector<std::string> PLAYER_FILES = {"profile.dat",    "profile.dat.bak",    "questlevel.lvl",
                                               "questlevel.lvl.bak", "puzzleLevel.dat", "puzzleLevel.dat.bak"};

std::string notOwnFolder(const std::string& dir) {
    if (plat::isLink(dir)) return "its folder " + dir + " is a link to " + plat::linkTarget(dir);
    for (const auto& name : PLAYER_FILES)
        if (plat::isLink(dir + "/" + name))
            return "its file " + dir + "/" + name + " is a link to " + plat::linkTarget(dir + "/" + name);
    return "";
}

bool profileOwnsFolder(const std::string& storedName, const std::string& folderName) {
    return getProfileIdByName(storedName) == folderName || legacyProfileId(storedName) == folderName;
}

TProfileRef loadProfileDeferred(const std::string& path, bool ownFolder) {
    auto p = std::make_shared<TProfile>();
    // A file read whole and found damaged is kept aside before the next
    // save writes over it, and its backup read instead; with neither the
    // profile reads as a missing one. In a player's own folder, a copy
    // naming another player is not this player's progress.
    const std::string folderName = plat::stripDir(plat::extractDir(path));
    TZCMFileRef f;
    std::string line;
    // A player folder that is a link, or holds one in a file's place, holds
    // another's files or files that are not the game's: nothing there is
    // read (nor kept aside, nor written), and the player starts afresh.
    const std::string notOwn = ownFolder ? notOwnFolder(plat::extractDir(path)) : "";
    const bool linked = !notOwn.empty();
    if (linked) std::cout << "Player folder " << plat::extractDir(path) << " is not read: " << notOwn << std::endl;
    // One that cannot be read now stays as it is for the next start, and
    // the player plays on unsaved: from its backup, or afresh.
    std::string held;
    bool lost = false;
    const auto got = linked ? backup::Got::Neither : backup::read(path, [&](const std::string& from) {
        auto doc = loadZCMFile(from);
        if (!readableProfile(*doc)) return backup::Verdict::Damaged;
        if (ownFolder && !profileOwnsFolder(zcmCarryable(doc->getString("Profile::name", 0)), folderName))
            return backup::Verdict::OtherSave;
        f = doc;
        return backup::Verdict::Sound;
    }, line, held, &lost);
    const bool fileLost = got == backup::Got::Neither;
    const std::string unsaved = held.empty() ? "" : "; nothing is saved over it this run";
    if (linked) {
        f = createZCMFile();
    } else if (fileLost) {
        f = line.empty() && plat::fileType(path) == 0 ? loadZCMFile(path) : createZCMFile();
        if (!line.empty()) std::cout << line << "; the player's progress starts afresh" << unsaved << std::endl;
    } else if (!line.empty()) {
        std::cout << line << unsaved << std::endl;
    }
    const std::string dir = plat::extractDir(path);
    p->held.in(dir);
    p->held.profile = held;
    p->lost = p->lostWhole = lost;
    p->name = zcmCarryable(f->getString("Profile::name", 0));   // as a save will store it
    p->url = path;
    p->nrLevelu = wholeNumber(f->getFloat("profile::nrLevelu", 0));
    p->nrStageu = wholeNumber(f->getFloat("profile::nrStage", 0));
    p->puzzles = wholeNumber(f->getFloat("profile::puzzles", 0));
    p->score = wholeNumber(f->getFloat("profile::score", 0));
    p->gameType = f->getString("profile::gameType", 0);
    p->gameMode = f->getString("profile::gameMode", 0);
    p->ulozone = wholeNumber(f->getFloat("Profile::ulozone", 0));
    p->revealDog = wholeNumber(f->getFloat("Profile::revealDog", 0));
    p->saveOrder = wholeAt(*f, "Profile::saveOrder");
    // The saves of this run come after every save found.
    TProfile::lastSaveOrder = std::max(TProfile::lastSaveOrder, p->saveOrder);
    if (profileHooks.getDog) p->pies = profileHooks.getDog(p->nrStageu);

    p->storedJigsaw.pending = true;
    p->storedJigsaw.dir = dir;
    p->storedJigsaw.flagged = f->getFloat("profile::puzzleLevel", 0) != 0;
    p->storedJigsaw.profileLost = fileLost && !linked;
    p->storedJigsaw.marked = f->hasEntry("Profile::jigsawMark");
    p->storedJigsaw.mark = f->getString("Profile::jigsawMark", 0);

    if (f->getFloat("profile::questLevel", 0) != 0) {
        const std::string stored = dir + "/questlevel.lvl";
        std::string lost;
        // Files of older builds record no marks: their level loads as it is.
        const bool marked = f->hasEntry("Profile::levelMark");
        const std::string want = f->getString("Profile::levelMark", 0);
        std::string mark;
        bool levelLost = false;
        backup::read(stored, [&](const std::string& from) {
            auto level = loadLevel(from, gameEngine());
            const auto v = byMark(level && !level->damaged && usable(level), marked, want, from);
            // Taken only once every read of it worked: a copy that fails at
            // its last read is held, not played.
            const std::string read = v == backup::Verdict::Sound ? plat::fileMark(from) : "";
            if (!read.empty()) {
                p->questLevel = level;
                mark = read;
            }
            return v;
        }, lost, p->held.level, &levelLost);
        if (levelLost) p->lost = true;
        if (p->questLevel) {
            p->onDisk.folder = dir;
            p->onDisk.level = p->questLevel;
            p->onDisk.levelMark = mark;
        }
        // A lost or empty board would be won at once; the level starts over instead.
        if (!p->questLevel) {
            std::cout << (lost.empty() ? "Stored quest level of \"" + p->name + "\" is missing or empty" : lost)
                      << "; level " << p->nrLevelu << " starts over" << std::endl;
            p->questLevel = catalogueLevel(p->nrLevelu);
            if (!usable(p->questLevel)) p->questLevel = nullptr;
        } else if (!lost.empty()) {
            std::cout << lost << std::endl;
        }
        // A level file that cannot be read now stays named, with its mark,
        // while the board played instead is the one at stake.
        if (!p->held.level.empty() && p->questLevel) {
            p->onDisk.folder = dir;
            p->onDisk.level = p->questLevel;
            p->onDisk.levelMark = marked ? want : "";
        }
    }

    // Files of older builds say nothing of the credit; those builds stored a
    // won board only once they had credited it, so it counts as credited.
    if (f->hasEntry("Profile::creditedLevel"))
        p->creditedLevel = wholeNumber(f->getFloat("Profile::creditedLevel", 0));
    else if (p->questLevel && p->questLevel->score > 0 && goalMet(*p->questLevel))
        p->creditedLevel = p->nrLevelu;

    const int dogs = listCount(*f, "Profile::dogies::i");
    for (int k = 1; k <= dogs; ++k) {
        if (!profileHooks.getDog) break;
        if (auto d = profileHooks.getDog(wholeNumber(f->getFloat("Profile::dogies::dog" + num(k), 0))))
            p->bylyPsy.push_back(d);
    }
    for (int n = 1; n <= 6; ++n) {
        const std::string slot = "Profile::powerUps::powerUp" + num(n);
        p->powerUp[size_t(n - 1)]->data = wholeNumber(f->getFloat(slot + "::data", 0));
        p->powerUp[size_t(n - 1)]->aktywny = wholeNumber(f->getFloat(slot + "::aktywny", 0));
    }
    const int tips = listCount(*f, "profile::tutorial::tips");
    for (int k = 1; k <= tips; ++k) {
        if (!profileHooks.takeTip) break;
        if (auto t = profileHooks.takeTip(f->getString("profile::tutorial::tip" + num(k), 0)))
            p->lekcjeTutoriala.push_back(t);
    }
    const int pieces = listCount(*f, "profile::activePuzzles::i");
    for (int k = 1; k <= pieces; ++k)
        p->storedJigsaw.pieces.push_back(wholeNumber(f->getFloat("profile::activePuzzles::puzzle" + num(k), 0)));
    return p;
}

void TProfile::loadJigsaw() {
    if (!storedJigsaw.pending) return;
    // The pieces stored are taken out of the profile while the files are read.
    StoredJigsaw stored = std::move(storedJigsaw);
    storedJigsaw = StoredJigsaw{};
    if (!profileHooks.loadPuzzleLevel) return;
    const std::string file = stored.dir + "/puzzleLevel.dat";
    const int type = plat::fileType(file);
    // With the profile file lost, a sound jigsaw file (or its backup) is all
    // that is left of the pieces: it is read, never replaced by a fresh one.
    std::string lost;
    std::string mark;
    std::string unreadable;
    bool jigsawLost = false;
    if (stored.flagged || stored.profileLost)
        backup::read(file, [&](const std::string& from) {
            auto jigsaw = profileHooks.loadPuzzleLevel(from, 0);
            const auto v = byMark(jigsaw != nullptr, stored.marked && !stored.profileLost, stored.mark, from);
            const std::string read = v == backup::Verdict::Sound ? plat::fileMark(from) : "";
            if (!read.empty()) {
                puzzleLevel = jigsaw;
                mark = read;
            }
            return v;
        }, lost, unreadable, &jigsawLost);
    if (jigsawLost) this->lost = true;
    // One that cannot be read now stays named, with its mark, while the
    // jigsaw played instead (its backup, or the stage's afresh) is the one at stake.
    const bool heldFile = !unreadable.empty();
    if (heldFile) {
        held.in(stored.dir);
        held.jigsaw = unreadable;
        mark = stored.marked && !stored.profileLost ? stored.mark : "";
    }
    if (puzzleLevel) {
        onDisk.folder = stored.dir;
        onDisk.jigsaw = puzzleLevel;
        onDisk.jigsawMark = mark;
        if (!lost.empty()) std::cout << lost << std::endl;
    }
    activePuzzles.clear();
    if (puzzleLevel && stored.profileLost) {
        for (const auto& piece : puzzleLevel->allPuzzles)
            if (piece->aktywny != 0) activePuzzles.push_back(piece);
        return;
    }
    if (!puzzleLevel) {
        if (!lost.empty())
            std::cout << lost << "; the stage's jigsaw starts afresh with the pieces collected" << std::endl;
        else if (stored.flagged && type != 1)
            std::cout << "The jigsaw " << file << " is " << (type == 0 ? "missing" : "not a file")
                      << "; the stage's jigsaw starts afresh with the pieces collected" << std::endl;
        puzzleLevel = readStageJigsaw(pies);
        if (puzzleLevel && heldFile) {
            onDisk.folder = stored.dir;
            onDisk.jigsaw = puzzleLevel;
            onDisk.jigsawMark = mark;
        }
    }
    if (!puzzleLevel) return;
    for (int id : stored.pieces)
        if (auto piece = puzzleLevel->getPuzzleById(id)) activePuzzles.push_back(piece);
    // The jigsaw shows every piece the player had earned: a fresh one, and a
    // stored one that a failed save left older than the profile file.
    for (auto& piece : activePuzzles) piece->aktywny = 1;
}
