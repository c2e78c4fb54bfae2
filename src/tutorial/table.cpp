// Reading the tutorial table into tips, and the pictures, fonts and layout
// that every tip shares.
#include "tutorial/tutorial.h"

#include "app/folders.h"
#include "app/respaths.h"
#include "board/level.h"
#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/strings.h"
#include "core/txtfile.h"
#include "gui/button.h"
#include "platform/text.h"

#include <iostream>
#include <set>

namespace {

using plat::text::upper;

bool exists(const std::string& path) { return plat::fileType(plat::resolvePath(path)) == 1; }

// A picture under the resource folder with a centre handle. A tip without
// its card or arrow would show its words loose over the screen: missing or
// unreadable, it is told as the game's own file and the game ends.
plat::ImageRef picture(const std::string& rel) {
    const std::string path = bdir + rel;
    auto img = exists(path) ? plat::loadImage(path) : nullptr;
    if (!img) ownFileUnreadable(path);
    plat::midHandleImage(img);
    return img;
}

// The files every tip is read from each set-up, beside the text file and
// the pictures the table names. (Its font is read once a run, by the font
// cache, and kept.)
const char* const kTipFiles[] = {TUTORIAL_TABLE,
                                 TUTORIAL_GUI,
                                 "gfx/gui/tutorial/arrow.png",
                                 "gfx/gui/tutorial/arrow2.png",
                                 "gfx/gui/tutorial/btn_ok.png",
                                 TUTORIAL_BACKS[0],
                                 TUTORIAL_BACKS[1],
                                 TUTORIAL_BACKS[2],
                                 TUTORIAL_BACKS[3]};

std::string row(int k, const std::string& key) { return "tutorial::tut" + std::to_string(k) + "::" + key; }

// Far more than any real table holds (a tip has a handful of lines): a
// hand-edited count cannot stall the loading or grow memory without bound.
constexpr int kMaxTips = 256;
constexpr int kMaxLines = 64;

// The lines "<key>1" .. "<key>c" of a row, c read from countKey.
std::vector<std::string> lines(const TZCMFile& f, int k, const std::string& countKey, const std::string& key) {
    std::vector<std::string> out;
    const int c = tutorialNumber(f.getString(row(k, countKey), 0));
    if (c > kMaxLines)
        std::cout << "Tutorial: " << TUTORIAL_TABLE << " tip " << k << ": " << countKey << " = " << c << ", read "
                  << kMaxLines << std::endl;
    for (int i = 1; i <= c && i <= kMaxLines; ++i) out.push_back(f.getString(row(k, key + std::to_string(i)), 0));
    return out;
}

const std::set<std::string> kConditionWords = {
    "FADE", "TIP-EXECUTED", "MATCHED", "ANY-BONUS", "BONUS", "BONUS-TYPE", "BONUS-KIND", "CHAIN", "MATCH",
    "CHAIN-BROKE", "LEVEL", "GAME-TYPE", "IS-CHIP", "PUZZLE-COLLECTED", "ALL-PUZZLES",
    "ALL-PUZZLE-COLLECTED", "TIMED", "ACTIVEPOWER-UP", "SCREEN-QUIET"};
const std::set<std::string> kActionWords = {"WAIT", "SHOW-ME", "HIDE-ME", "LOCK-GUI", "UNLOCK-GUI",
                                           "ARROW", "DOUBLE-ARROW", "START-HINT", "LIGHT-UP"};
const std::set<std::string> kEraseWords = {"MOUSE", "MATCHED"};

std::string keyword(const TWords& w) { return w.empty() ? std::string() : upper(w[0]); }

}  // namespace

std::vector<TTutorialTipRef> TTutorial::tipsList;
TGuiRef TTutorialTip::gui;

TWords tutorialWords(const std::string& line) { return rozbijTekst(line, " ", "", ""); }

// The level files' reader of whole numbers: the same words, the same rule.
int tutorialNumber(const std::string& word) { return tokenInt(word); }

int TTutorial::setup() {
    // Each read whole before any is used: one lost since the start, or
    // failing, ends the game by its name, before a tip could show half made
    // (the table read as no tips, a card or the OK button missing) or the
    // layout's reader could name it in its own words.
    for (const char* rel : kTipFiles)
        if (!plat::whyUnreadable(bdir + rel).empty()) ownFileUnreadable(bdir + rel);
    for (int i = 0; i < 4; ++i) back[size_t(i)] = picture(TUTORIAL_BACKS[i]);
    const char* arrows[2] = {"gfx/gui/tutorial/arrow.png", "gfx/gui/tutorial/arrow2.png"};
    for (int i = 0; i < 2; ++i) TArrow::img[size_t(i)] = picture(arrows[i]);
    for (int i = 0; i < 3; ++i) font[size_t(i)] = FMLoadImageFont(bdir + TUTORIAL_FONT, TUTORIAL_FONT_SIZES[i]);
    TTutorialTip::gui = loadGui(bdir + TUTORIAL_GUI);

    auto f = loadZCMFile(bdir + TUTORIAL_TABLE);
    const std::string txtFile = f->getString("tutorial::txtFile", 0);
    _txt = nullptr;
    if (!txtFile.empty()) {
        // Missing or unreadable, the tips would show no words: told alike.
        _txt = loadTxtFile(bdir + txtFile);
    }
    if (!_txt) _txt = std::make_shared<TTxtFile>();

    tipsList = {};
    const int n = tutorialNumber(f->getString("tutorial::i", 0));
    if (n > kMaxTips)
        std::cout << "Tutorial: " << TUTORIAL_TABLE << ": " << n << " tips, read " << kMaxTips << std::endl;
    for (int k = 1; k <= n && k <= kMaxTips; ++k) {
        auto tip = std::make_shared<TTutorialTip>();
        _setupTipStandards(*tip, *f, k);
        _setupTipImg(*tip, *f, k);
        _setupTipBack(*tip, *f, k);
        _setupTipFont(*tip, *f, k);
        _setupTipPosition(*tip, *f, k);
        _setupTipConditions(*tip, *f, k);
        _setupTipActions(*tip, *f, k);
        _setupTipEraseConditions(*tip, *f, k);
        tip->countDims();
        _reportUnknownWords(*tip);
        const std::string why = refusal(*tip);
        if (!why.empty()) {
            std::cout << "Tutorial: " << TUTORIAL_TABLE << " tip " << tip->id << " left out: " << why << std::endl;
            continue;
        }
        tipsList.push_back(tip);
    }
    return 0;
}

void TTutorial::_setupTipStandards(TTutorialTip& tip, const TZCMFile& f, int k) {
    tip.id = upper(f.getString(row(k, "id"), 0));
    tip.title = readTxtData(_txt, tutorialNumber(f.getString(row(k, "title"), 0)));
    tip.txt = readTxtData(_txt, tutorialNumber(f.getString(row(k, "txt"), 0)));
    tip.screen = upper(f.getString(row(k, "screen"), 0));
    tip.heightAdd = f.getFloat(row(k, "heightAdd"), 0, 0);
}

void TTutorial::_setupTipImg(TTutorialTip& tip, const TZCMFile& f, int k) {
    const std::string rel = f.getString(row(k, "img"), 0);
    tip.img = rel.empty() ? nullptr : picture(rel);
}

void TTutorial::_setupTipBack(TTutorialTip& tip, const TZCMFile& f, int k) {
    const std::string w = upper(f.getString(row(k, "back"), 0));
    int i = 0;
    if (w == "NORMAL") i = 1;
    else if (w == "CHAIN") i = 2;
    else if (w == "GROUP") i = 3;
    tip.back = back[size_t(i)];
}

void TTutorial::_setupTipFont(TTutorialTip& tip, const TZCMFile& f, int k) {
    const std::string w = upper(f.getString(row(k, "font"), 0));
    tip.font = font[w == "SMALL" ? 0 : w == "BIG" ? 2 : 1];
}

void TTutorial::_setupTipPosition(TTutorialTip& tip, const TZCMFile& f, int k) {
    const std::string v = upper(f.getString(row(k, "pos"), 0));
    const TWords w = tutorialWords(v);
    auto word = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };
    // An empty value, and one whose first word means nothing, sit at (400, 300).
    tip.dim = createSimpleDim(400, 300);
    if (w.empty()) return;
    const std::string first = w[0];
    auto automatic = [&](const std::string& kind, const std::string& arg) {
        tip.autoID = {kind, arg};
        tip.dim = createSimpleDim(TTutorialTip::AUTO_MARK, TTutorialTip::AUTO_MARK);
    };
    if (first == "POSITION") tip.dim = createSimpleDim(tutorialNumber(word(1)), tutorialNumber(word(2)));
    else if (first == "AUTOBONUS") automatic("BONUS", word(1));
    else if (first == "AUTOMATCH") automatic("MATCH", "");
    else if (first == "AUTOCHAIN") automatic("CHAIN", word(1));
    else if (first == "AUTOBONUS-TYPE") automatic("BONUS-TYPE", word(1));
    else if (first == "AUTOBONUS-KIND") automatic("BONUS-KIND", word(1));
    else if (first == "AUTOPUZZLE") automatic("PUZZLE", "");
    else
        std::cout << "Tutorial: " << TUTORIAL_TABLE << " tip " << tip.id << ": unknown position \"" << first
                  << "\"" << std::endl;
}

void TTutorial::_setupTipConditions(TTutorialTip& tip, const TZCMFile& f, int k) {
    tip.compileConditions(lines(f, k, "conds", "condition"));
}

void TTutorial::_setupTipActions(TTutorialTip& tip, const TZCMFile& f, int k) {
    tip.compileActions(lines(f, k, "actions", "action"));
}

void TTutorial::_setupTipEraseConditions(TTutorialTip& tip, const TZCMFile& f, int k) {
    tip.compileEraseConditions(lines(f, k, "eraseConds", "eraseCondition"));
}

void TTutorialTip::compileConditions(const std::vector<std::string>& lines) {
    conditions.clear();
    for (auto& l : lines) conditions.push_back(tutorialWords(l));
}

void TTutorialTip::compileActions(const std::vector<std::string>& lines) {
    actions.clear();
    for (auto& l : lines) actions.push_back(tutorialWords(l));
    _tableActions = actions;
}

void TTutorialTip::compileEraseConditions(const std::vector<std::string>& lines) {
    eraseConds.clear();
    for (auto& l : lines) eraseConds.push_back(tutorialWords(l));
    _tableErase = eraseConds;
}

void TTutorial::_reportUnknownWords(const TTutorialTip& tip) const {
    std::set<std::string> told;
    auto report = [&](const std::string& what, const std::string& word) {
        if (!told.insert(what + word).second) return;
        std::cout << "Tutorial: " << TUTORIAL_TABLE << " tip " << tip.id << ": unknown " << what << " \"" << word
                  << "\"" << std::endl;
    };
    for (auto& w : tip.conditions)
        if (!w.empty() && !kConditionWords.count(keyword(w))) report("condition", w[0]);
    for (auto& w : tip.actions)
        if (!w.empty() && !kActionWords.count(keyword(w))) report("action", w[0]);
    for (auto& w : tip.eraseConds)
        if (!w.empty() && !kEraseWords.count(keyword(w))) report("erase condition", w[0]);
}

std::string TTutorial::refusal(const TTutorialTip& tip) const {
    bool needsOk = false;
    for (auto& w : tip.eraseConds) {
        const std::string k = keyword(w);
        if (k.empty()) return "an empty erase condition never holds";
        if (!kEraseWords.count(k)) return "erase condition \"" + w[0] + "\" never holds";
        // Only a match on the game screen closes "MATCHED" without the button.
        if (k == "MOUSE" || tip.screen != "MAIN-GAME") needsOk = true;
    }
    if (!needsOk) return "";
    const auto ok = TTutorialTip::gui ? TTutorialTip::gui->getItem("ok") : nullptr;
    if (!ok) return "it waits for an OK button the tip layout lacks";
    // The button shows only while the tip does: SHOW-ME must come before the
    // queue can stall (LIGHT-UP, or a word it does not know).
    for (auto& w : tip.actions) {
        const std::string k = keyword(w);
        if (k == "SHOW-ME") return "";
        if (k == "LIGHT-UP" || (!k.empty() && !kActionWords.count(k))) break;
    }
    return "it waits for an OK click but never shows";
}

std::vector<TResourceUse> tutorialResources(const std::string& resFolder) {
    std::vector<TResourceUse> out;
    out.push_back({TResourceUse::File, TUTORIAL_FONT});
    for (const char* p : kTipFiles) out.push_back({TResourceUse::File, p});
    auto f = loadZCMFile(resFolder + TUTORIAL_TABLE);
    if (const std::string txtFile = f->getString("tutorial::txtFile", 0); !txtFile.empty())
        out.push_back({TResourceUse::LanguageText, txtFile});
    const int n = tutorialNumber(f->getString("tutorial::i", 0));
    for (int k = 1; k <= n && k <= kMaxTips; ++k)
        if (auto img = f->getString(row(k, "img"), 0); !img.empty()) out.push_back({TResourceUse::File, img});
    return out;
}

std::vector<std::string> tutorialWidgetIds() { return {"ok"}; }
