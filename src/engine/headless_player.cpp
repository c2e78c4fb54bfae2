/*
 * Runs the match-three engine without a person or a screen, and reports what each move did. The
 * constructors create an engine subclass that notes matches, reversals and bonuses in the player's
 * event list, then point the global engine and board hooks at this player. A move is found by the
 * engine's own search, turned into fake mouse input and followed frame by frame until the board
 * rests. Because the hooks are global and capture the player, the player wired last receives their
 * calls, and its destructor must put the defaults back.
 */
#include "engine/headless_player.h"

#include "core/timing.h"
#include "engine/boardview.h"
#include "gui/mouse.h"
#include "platform/headless.h"

#include <algorithm>
#include <cstdio>

using namespace eng;

// The player's engine: the real one, telling the player what it resolves.
class THeadlessPlayer::Game : public TM3Game {
public:
    // Stays null until wire() points it at the player's list, so the overrides test it before
    // writing.
    std::vector<std::string>* events = nullptr;
    int _isMatch(const TTileRef& tile) override
    {
        // The base result comes first, since a tile without a match (0) leaves no event.
        int n = TM3Game::_isMatch(tile);
        if (n && events) events->push_back("match " + std::to_string(n));
        return n;
    }
    int reverse(const TTileRef& t1, const TTileRef& t2) override
    {
        if (events) events->push_back("reverse");
        return TM3Game::reverse(t1, t2);
    }
    int createBonusOnChip(const TChipRef& chip, const TChipDataRef& kind) override
    {
        if (events && chip && kind) events->push_back("bonus " + std::to_string(kind->id));
        return TM3Game::createBonusOnChip(chip, kind);
    }
};

// A chip ghost that flies to its target in as many frames as the game's do.
struct THeadlessPlayer::Ghost : TChipGhost {
    TChipRef target;
    bool moving = false;
    float per = 0;
    // The position is ignored: no flight is drawn, and the updateChipFantoms hook only counts
    // progress until the ghost is due at its target.
    void moveTo(const TDimRef&, const TChipRef& t) override
    {
        target = t;
        moving = true;
    }
};

namespace {
// The player the global hooks currently belong to. A later player takes them over, and the
// destructor compares against this.
THeadlessPlayer* wiredPlayer = nullptr;
}

std::shared_ptr<TM3Game> makePlainEngine(bool images)
{
    auto e = std::make_shared<TM3Game>();
    auto img = images ? plat::createImage(50, 50) : nullptr;
    auto kind = [&](int id) {
        auto k = std::make_shared<TChipData>();
        k->id = id;
        k->gfx = img;
        k->rgb = createRGB(200, 120, 60);
        k->m3Game = e.get();
        return k;
    };
    for (int id = 1; id <= 7; ++id) {
        e->chipsList.push_back(kind(id));
        e->chipsList.back()->puzzleChip = id == 7;
    }
    // The index gives id, type and strength together: i = 4 makes id 105, "BOMB", strength 1 + 4 %
    // 3 = 2.
    for (int i = 0; i < 6; ++i) {
        e->bonusList.push_back(kind(101 + i));
        e->bonusList.back()->typ = i < 3 ? "CROSSFIRE" : "BOMB";
        e->bonusList.back()->moc = 1 + i % 3;
    }
    e->bonusyByType = {"CROSSFIRE", "BOMB"};
    for (int id = 0; id <= 3; ++id) {
        auto t = std::make_shared<TTileData>();
        t->id = id;
        t->gfx = images ? plat::createImage(60, 60) : nullptr;
        t->m3Game = e.get();
        e->tilesList.push_back(t);
    }
    auto s = std::make_shared<TM3Settings>();
    s->sizeX = s->sizeY = 60;
    s->xSpeed = 30;
    s->ySpeed = 20;
    s->swap_bonusMatch = 4;
    s->chain_bonusMatch = 6;
    s->group_bonusMatch = 5;
    e->settings = s;
    return e;
}

THeadlessPlayer::THeadlessPlayer(const std::string& res) : engine_(std::make_shared<Game>())
{
    engine_->loadBoardData(res);
    wire();
}

// The lists are copied but their kinds are shared with the source, and so are the settings. With a
// null source the catalogues stay empty.
THeadlessPlayer::THeadlessPlayer(std::shared_ptr<TM3Game> source)
    : engine_(std::make_shared<Game>()), catalogues_(source)
{
    if (source) {
        engine_->chipsList = source->chipsList;
        engine_->bonusList = source->bonusList;
        engine_->bonusyByType = source->bonusyByType;
        engine_->tilesList = source->tilesList;
        engine_->frameList = source->frameList;
        engine_->settings = source->settings;
    }
    wire();
}

THeadlessPlayer::~THeadlessPlayer()
{
    // If player B was wired after player A, destroying A must leave the hooks alone, as they now
    // serve B.
    if (wiredPlayer == this) {
        resetEngineHooks();
        resetBoardGame();
        wiredPlayer = nullptr;
    }
}

void THeadlessPlayer::wire()
{
    // The cast holds because both constructors make the engine as a Game.
    static_cast<Game&>(*engine_).events = &events_;
    wiredPlayer = this;
    auto& h = engineHooks();
    h.createChipFantom = [this](const TChipRef&) {
        auto g = std::make_shared<Ghost>();
        ghosts_.push_back(g);
        return TGhostRef(g);
    };
    h.updateChipFantoms = [this] {
        // The loop works on a list moved out of ghosts_, so a ghost created while giveMatchBonus
        // runs can join ghosts_ without upsetting the iteration.
        auto list = std::move(ghosts_);
        ghosts_.clear();
        for (auto& g : list) {
            // A ghost that was never sent anywhere is dropped here; kept, it would hold ghostCount
            // above zero and the board would not come to rest.
            if (!g->moving) continue;
            // At delta 1 a flight takes about 20 updates.
            g->per = std::min(1.0f, g->per + 0.05f * delta);
            if (g->per < 1) {
                ghosts_.push_back(g);
                continue;
            }
            if (g->iloscMatchy > 0) engine_->giveMatchBonus(g->target, g->iloscMatchy);
        }
    };
    h.ghostCount = [this] { return int(ghosts_.size()); };
    TM3GameBase* eng = engine_.get();
    boardGame().engine = [eng] { return eng; };
    boardGame().addScore = [this](int points) {
        if (engine_->level) engine_->level->score += points;
    };
}

void THeadlessPlayer::bindLevel(const TLevelRef& lvl)
{
    if (lvl) lvl->m3Game = engine_.get();
    engine_->setLevel(lvl);
    engine_->pickedTile = nullptr;
    engine_->setLevelPosition(534, 406);
    engine_->_updateTiles();
    engine_->zaznaczone.clear();
    // Cleared last, so that nothing noted while binding shows up in the first report.
    events_.clear();
}

bool THeadlessPlayer::bindLevelFile(const std::string& path)
{
    auto lvl = loadLevel(path, engine_.get());
    if (!lvl || lvl->rows <= 0 || lvl->cols <= 0) return false;
    bindLevel(lvl);
    return true;
}

// Input is handled after the engine update, so what a press or release starts is first updated in
// the next frame. delta is global and is set again here on each frame.
void THeadlessPlayer::frame()
{
    plat::headless::advanceClock(frameMs);
    delta = frameDelta;
    mouse.update();
    engine_->update();
    if (drawFrames) {
        engine_->drawBack();
        engine_->draw();
        engine_->drawDebug();
    }
    engine_->controlGame(0);
}

int THeadlessPlayer::runUntilRest(int limit)
{
    // A negative limit means maxFramesPerMove. A limit of 0 still runs one frame, because the test
    // comes after the first pass.
    if (limit < 0) limit = maxFramesPerMove;
    int n = 0;
    // One frame first, so that what the input started gets under way.
    do {
        frame();
        ++n;
    } while (n < limit && !engine_->_nothingIsHappening());
    return n;
}

void THeadlessPlayer::moveTo(const TTileRef& tile)
{
    // Without a tile the pointer stays where it is, but the frame still runs.
    if (tile) plat::headless::setMouse(tile->centreX(), tile->centreY());
    frame();
}

void THeadlessPlayer::press(const TTileRef& tile)
{
    if (tile) plat::headless::setMouse(tile->centreX(), tile->centreY());
    plat::headless::pressMouse(1);
    frame();
}

void THeadlessPlayer::release()
{
    plat::headless::releaseMouse(1);
    frame();
}

void THeadlessPlayer::refill()
{
    events_.push_back("refill");
    auto& g = *engine_;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            auto t = g.cell(r, c);
            // Holes and puzzle pieces are left as they are; the other cells get a new random chip.
            if (isHole(t) || isPuzzle(t->chip)) continue;
            t->chip = nullptr;
            t->randomMyChip();
            if (t->chip) {
                // The start offset grows with row times column, so the chips do not come in as one
                // block: 0,0 starts at -500 and 3,4 at -524.
                t->chip->adY = float(-500 - 2 * r * c);
                t->chip->setState("MOVE-SHOW-2");
            }
        }
}

THeadlessPlayer::Report THeadlessPlayer::playMove()
{
    Report rep;
    auto& g = *engine_;
    // The search needs a resting board. These frames are not counted in the report, though events
    // noted during them are included.
    runUntilRest();
    auto best = g._noMatchLeft();
    // In chain mode the path itself is what the mouse will trace, so it is completed before its
    // length is tested below.
    if (best && g.matchType == 1) completeChain(g, best->zaznaczone);
    bool canMove = best && best->tile1 &&
                   (g.matchType == 1 ? best->zaznaczone.size() >= 3 : best->maxMatch >= 3);
    int frames = 0;
    if (!canMove) {
        refill();
    } else if (g.matchType == 0) {
        press(best->tile1);
        moveTo(best->tile2);
        release();
        // The mouse helpers run one frame each: press, move and release make 3.
        frames += 3;
        rep.played = true;
    } else if (g.matchType == 1) {
        auto& path = best->zaznaczone;
        press(tileOf(path.front()));
        for (size_t i = 1; i < path.size(); ++i) moveTo(tileOf(path[i]));
        release();
        // A path of 5 chips takes one press, four moves and one release, so 6 frames.
        frames += int(path.size()) + 1;
        rep.played = true;
    } else {
        press(best->tile1);
        release();
        frames += 2;
        rep.played = true;
    }
    frames += runUntilRest();
    rep.frames = frames;
    rep.board = boardText();
    rep.score = g.level ? g.level->score : 0;
    rep.events = takeEvents();
    return rep;
}

std::vector<std::string> THeadlessPlayer::takeEvents()
{
    auto out = std::move(events_);
    // A moved-from vector has no guaranteed content, so it is cleared before the next events are
    // added.
    events_.clear();
    return out;
}

std::string THeadlessPlayer::boardText() const
{
    std::string out;
    auto& g = *engine_;
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) {
            auto t = g.cell(r, c);
            char buf[8];
            if (isHole(t)) std::snprintf(buf, sizeof buf, " #");
            else if (!t->chip) std::snprintf(buf, sizeof buf, " .");
            else std::snprintf(buf, sizeof buf, "%2d", chipKind(t->chip) % 100);
            out += buf;
            if (c + 1 < g.cols()) out += ' ';
        }
        out += '\n';
    }
    return out;
}

// Stops at the first broken rule and describes it in `why` when that is given. Chips are compared
// by address, so two chips of the same kind are no conflict.
bool THeadlessPlayer::invariantHolds(std::string* why) const
{
    auto& g = *engine_;
    std::vector<const TChip*> seen;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            auto t = g.cell(r, c);
            auto& ch = t->chip;
            if (isHole(t) && (ch || t->creator || t->chain)) {
                if (why) *why = "something on the hole at " + std::to_string(r) + "," + std::to_string(c);
                return false;
            }
            if (!ch) continue;
            for (auto* s : seen)
                if (s == ch.get()) {
                    if (why) *why = "chip in two cells, second at " + std::to_string(r) + "," + std::to_string(c);
                    return false;
                }
            seen.push_back(ch.get());
            if (tileOf(ch) != t) {
                if (why) *why = "back-link of the chip at " + std::to_string(r) + "," + std::to_string(c) +
                                " points elsewhere";
                return false;
            }
        }
    return true;
}
