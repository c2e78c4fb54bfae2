/*
 * Searches the level for chips of the same kind connected to a given tile, in three ways: whole
 * groups through four neighbours, straight runs for swaps, and chains through eight neighbours.
 * Each finder has its own static state; a search copies the level into a fresh node grid, then
 * works through a queue of nodes and collects chips in matchList. The chain finder also stores
 * depths in the nodes, and astarFinder walks these back from the deepest cell to the start.
 * Because the state is static, a finder's Level must be set before searching, and a new search
 * discards the nodes of the last one.
 */
#include "board/finders.h"

#include "app/frame.h"

#include <algorithm>

// ------------------------------------------------------------ node grid
int TFinderState::noTile(const TTile* tile) { return !tile || tile->tileId() == 0 || !tile->chip ? 1 : 0; }

// Rebuilds the row-major grid from the level, so marks from the last search vanish; without a
// level the grid is empty. Cells without a usable chip get a = 0, which the addM3Node methods
// reject.
int TFinderState::copyTilesArray() {
    int rows = Level ? Level->rows : 0, cols = Level ? Level->cols : 0;
    nodes.assign(size_t(rows) * size_t(cols), TM3Node{});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            TM3Node& n = nodes[size_t(r) * cols + c];
            n.r = r;
            n.c = c;
            n.tile = Level->at(r, c);
            if (n.tile && n.tile->chip && n.tile->chip->cd) n.chip = n.tile->chip->cd->id;
            if (noTile(n.tile)) n.a = 0;
        }
    return 0;
}

// The queue must not be empty. Taking from the front while new nodes go to the back makes the
// search breadth-first, which the chain depths rely on.
TM3Node* TFinderState::getFirstNode() {
    TM3Node* n = nodesList.front();
    nodesList.pop_front();
    return n;
}

// The tile must have a chip, so callers check noTile first. A chip without a kind gives id 0,
// which no neighbour can match. The list is allocated anew, so a result already handed out is not
// changed by the next search.
void TFinderState::start(const TTileRef& tile) {
    chipId = tile->chip->cd ? tile->chip->cd->id : 0;
    copyTilesArray();
    matchList = std::make_shared<TChipList>();
    nodesList.clear();
}

void TFinderState::addChip(TTile* t) {
    if (!t || !t->chip) return;
    if (std::find(matchList->begin(), matchList->end(), t->chip) == matchList->end()) matchList->push_back(t->chip);
}

// Reads the chip unchecked, so it may be called only after noTile has passed.
static bool isPuzzle(const TTileRef& tile) { return tile->chip->cd && tile->chip->cd->puzzleChip != 0; }

// The tile must lie on the finder's level; anything else is not usable.
static bool onLevel(const TFinderState& st, const TTileRef& tile) {
    // Compares addresses, so a tile of another level with the same row and column is refused.
    return st.Level && tile && st.Level->at(tile->r, tile->c) == tile.get();
}

// ---------------------------------------------------------- group finder
TFinderState matchFinder::st;
// A reference to the state's own Level: setting either one changes both, but each finder has to be
// given its level separately.
TLevelRef& matchFinder::Level = matchFinder::st.Level;

// Null means the tile cannot be used, while a puzzle chip gives an empty list. Otherwise the list
// holds at least the starting chip, so a caller must judge the size itself.
TChipListRef matchFinder::findMatch(const TTileRef& tile) {
    if (TFinderState::noTile(tile.get()) || !onLevel(st, tile)) return nullptr;
    if (isPuzzle(tile)) return std::make_shared<TChipList>();
    st.start(tile);
    TM3Node* first = st.node(tile->r, tile->c);
    // A node is marked when it is queued, so each cell is queued once.
    first->n = 1;
    st.nodesList.push_back(first);
    st.matchList->push_back(tile->chip);
    return createMatchList();
}

TChipListRef matchFinder::createMatchList() {
    while (!st.nodesList.empty()) {
        TM3Node* p = st.getFirstNode();
        addM3Node(p->r - 1, p->c);
        addM3Node(p->r, p->c - 1);
        addM3Node(p->r, p->c + 1);
        addM3Node(p->r + 1, p->c);
    }
    return st.matchList;
}

int matchFinder::addM3Node(int row, int col) {
    if (!st.insideGrid(row, col)) return 0;
    TM3Node* n = st.node(row, col);
    if (n->a == 0 || n->n != 0 || n->chip == 0 || n->chip != st.chipId) return 0;
    n->n = 1;
    st.nodesList.push_back(n);
    st.matchList->push_back(n->tile->chip);
    return 0;
}

// ----------------------------------------------------------- swap finder
TFinderState matchFinderS::st;
TLevelRef& matchFinderS::Level = matchFinderS::st.Level;

// Shared start of both run searches; run decides the direction. There is no puzzle check here, as
// findMatch does that before calling.
static TChipListRef runSearch(TFinderState& st, const TTileRef& tile, TChipListRef (*run)()) {
    if (TFinderState::noTile(tile.get()) || !onLevel(st, tile)) return nullptr;
    st.start(tile);
    st.nodesList.push_back(st.node(tile->r, tile->c));
    st.matchList->push_back(tile->chip);
    return run();
}

TChipListRef matchFinderS::findMatchV(const TTileRef& tile) { return runSearch(st, tile, createMatchListV); }
TChipListRef matchFinderS::findMatchH(const TTileRef& tile) { return runSearch(st, tile, createMatchListH); }

TChipListRef matchFinderS::createMatchListV() {
    while (!st.nodesList.empty()) {
        TM3Node* p = st.getFirstNode();
        // Marking on leaving the queue is enough here: along a line, a cell is reached from one
        // side only.
        p->n = 1;
        addM3Node(p->r - 1, p->c);
        addM3Node(p->r + 1, p->c);
    }
    return st.matchList;
}

TChipListRef matchFinderS::createMatchListH() {
    while (!st.nodesList.empty()) {
        TM3Node* p = st.getFirstNode();
        p->n = 1;
        addM3Node(p->r, p->c - 1);
        addM3Node(p->r, p->c + 1);
    }
    return st.matchList;
}

int matchFinderS::addM3Node(int row, int col) {
    if (!st.insideGrid(row, col)) return 0;
    TM3Node* n = st.node(row, col);
    if (n->a == 0 || n->n != 0 || n->chip == 0 || n->chip != st.chipId) return 0;
    // Developer aid: with Q held in cheat mode, mark every cell the run reaches.
    if (cheatsMode && plat::keyDown(81)) n->tile->oznacz = 1;
    // A chip in such a move is not queued, so the run ends there and chips beyond it are not
    // reached.
    if (n->tile->chip->isMovingCheckSwap()) return 0;
    st.nodesList.push_back(n);
    st.addChip(n->tile);
    return 0;
}

TChipListRef matchFinderS::findMatch(const TTileRef& tile) {
    if (TFinderState::noTile(tile.get()) || !onLevel(st, tile)) return nullptr;
    if (isPuzzle(tile)) return std::make_shared<TChipList>();
    auto result = std::make_shared<TChipList>();
    TChipListRef v = findMatchV(tile);
    TChipListRef h = findMatchH(tile);
    for (const TChipListRef& run : {v, h}) {
        // Runs shorter than 3 are dropped separately: 2 down and 4 across gives 4 chips. Two runs
        // of 3 crossing at the start give 5, since the shared chip is added once.
        if (!run || run->size() < 3) continue;
        for (auto& ch : *run)
            if (std::find(result->begin(), result->end(), ch) == result->end()) result->push_back(ch);
    }
    return result;
}

// ---------------------------------------------------------- chain finder
TFinderState matchFinderC::st;
TLevelRef& matchFinderC::Level = matchFinderC::st.Level;
TM3Node* matchFinderC::maxN = nullptr;
TM3Node* matchFinderC::minN = nullptr;

static void offerEight(const TM3Node* p) {
    static const int off[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    int r = p->r, c = p->c, depth = p->n;
    for (auto& o : off) matchFinderC::addM3Node(r + o[0], c + o[1], depth);
}

// The start gets depth 1, because 0 means not visited. maxN and minN point into the node grid, so
// they are set only after st.start has rebuilt it.
static bool chainStart(TFinderState& st, const TTileRef& tile) {
    st.start(tile);
    TM3Node* s = st.node(tile->r, tile->c);
    s->n = 1;
    matchFinderC::maxN = s;
    matchFinderC::minN = s;
    st.nodesList.push_back(s);
    st.matchList->push_back(tile->chip);
    return true;
}

TChipListRef matchFinderC::findMatch(const TTileRef& tile) {
    if (TFinderState::noTile(tile.get()) || !onLevel(st, tile)) return nullptr;
    if (isPuzzle(tile)) return std::make_shared<TChipList>();
    chainStart(st, tile);
    return createMatchList();
}

TChipListRef matchFinderC::createMatchList() {
    while (!st.nodesList.empty()) offerEight(st.getFirstNode());
    // Replaces the collected group with the route walked back from the deepest cell.
    countNewMatchList();
    return st.matchList;
}

// A quick test for a chain: no puzzle check and no route walk, so the starting chip is first in
// the list.
TChipListRef matchFinderC::findMatchSmall(const TTileRef& tile) {
    if (TFinderState::noTile(tile.get()) || !onLevel(st, tile)) return nullptr;
    chainStart(st, tile);
    return createMatchListSmall();
}

TChipListRef matchFinderC::createMatchListSmall() {
    while (!st.nodesList.empty()) {
        offerEight(st.getFirstNode());
        // Tested after all eight neighbours were offered, so the list can exceed 3: five matching
        // neighbours of the start give 6 chips.
        if (st.matchList->size() > 2) break;
    }
    return st.matchList;
}

int matchFinderC::addM3Node(int row, int col, int depth) {
    if (!st.insideGrid(row, col)) return 0;
    TM3Node* n = st.node(row, col);
    if (n->a == 0 || n->n != 0 || n->chip == 0 || n->chip != st.chipId) return 0;
    // A chip with a running state is left out and also blocks the way to chips behind it.
    if (!n->tile->chip->state.empty()) return 0;
    n->n = depth + 1;
    // Strictly greater, so among equally deep cells the first one reached stays the end of the
    // chain.
    if (n->n > maxN->n) maxN = n;
    st.nodesList.push_back(n);
    // Queued once per cell, so its chip is new to the list.
    st.matchList->push_back(n->tile->chip);
    return 0;
}

int matchFinderC::countNewMatchList() {
    st.matchList = astarFinder::findRoute(st.nodes, maxN, minN, Level->rows, Level->cols, Level);
    return 0;
}

// -------------------------------------------------------------- path walk
std::vector<TM3Node>* astarFinder::nodes = nullptr;
TM3Node* astarFinder::startN = nullptr;
TM3Node* astarFinder::endN = nullptr;
int astarFinder::rows = 0;
int astarFinder::cols = 0;
std::vector<TM3Node*> astarFinder::route;
int astarFinder::routeFound = 0;
TM3Node* astarFinder::aktNode = nullptr;

int astarFinder::copyData(std::vector<TM3Node>& grid, TM3Node* startNode, TM3Node* endNode, int r, int c) {
    nodes = &grid;
    startN = startNode;
    endN = endNode;
    rows = r;
    cols = c;
    route.clear();
    routeFound = 0;
    aktNode = startN;
    // Marks the goal in the grid itself, and -1 is also below every depth, so the walk can step
    // onto it. If start and end are the same cell, the walk stops at once and the list is empty.
    endN->n = -1;
    return 0;
}

TM3Node* astarFinder::checkNode(int dr, int dc) {
    int r = aktNode->r + dr, c = aktNode->c + dc;
    if (r < 0 || r > rows - 1 || c < 0 || c > cols - 1) return nullptr;
    TM3Node* n = &(*nodes)[size_t(r) * cols + c];
    if (n->n == 0) return nullptr;
    // Only a lower depth counts, so the walk cannot circle. Neighbouring depths differ by at most
    // one, so a deepest cell of 4 takes three steps: 3, 2, then the goal.
    return n->n < aktNode->n ? n : nullptr;
}

TChipListRef astarFinder::findRoute(std::vector<TM3Node>& grid, TM3Node* startNode, TM3Node* endNode, int r,
                                    int c, const TLevelRef&) {
    copyData(grid, startNode, endNode, r, c);
    static const int off[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    while (routeFound == 0) {
        if (aktNode->n == -1) {
            routeFound = 1;
            break;
        }
        TM3Node* next = nullptr;
        // The first lower neighbour in table order wins, so the order of off decides between
        // equally short routes.
        for (auto& o : off)
            if ((next = checkNode(o[0], o[1]))) break;
        if (!next) break;   // only depths from the chain search itself are walked
        aktNode = next;
        route.push_back(next);
    }
    return recountRoute(route);
}

// Keeps the order of the walk, so the chips run towards the tile the search began from.
TChipListRef astarFinder::recountRoute(const std::vector<TM3Node*>& walked) {
    auto list = std::make_shared<TChipList>();
    for (TM3Node* n : walked)
        if (n->tile && n->tile->chip) list->push_back(n->tile->chip);
    return list;
}
