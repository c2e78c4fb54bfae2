// The three match finders, one per match type. Each answers one question
// about one cell of the level set in its `Level`: null when the cell is not
// usable (a hole or no chip), an empty list for a puzzle chip, else a new list
// of the chips found. They read the board and change nothing (bar the cheat
// mode's Q-key debug mark of the swap finder).
#pragma once

#include "board/chip.h"
#include "board/level.h"
#include "board/tile.h"

#include <deque>
#include <memory>
#include <vector>

class TM3Node {
public:
    int a = 1;                       // usable
    int n = 0;                       // search mark (chain finder: depth)
    TTile* tile = nullptr;
    int chip = 0;                    // kind id of the tile's chip, 0 for none
    int r = 0;
    int c = 0;
};

// The node grid and queue every finder builds from its level.
struct TFinderState {
    TLevelRef Level;
    std::vector<TM3Node> nodes;      // rows x cols
    std::deque<TM3Node*> nodesList;
    TChipListRef matchList;
    int chipId = 0;

    static int noTile(const TTile* tile);
    int copyTilesArray();
    TM3Node* getFirstNode();
    TM3Node* node(int r, int c) { return &nodes[size_t(r) * Level->cols + c]; }
    bool insideGrid(int r, int c) const { return r >= 0 && c >= 0 && r < Level->rows && c < Level->cols; }
    void start(const TTileRef& tile);
    void addChip(TTile* t);
};

// The group finder (GROUP): the 4-connected group of the tile chip's kind.
class matchFinder {
public:
    static TFinderState st;
    static TLevelRef& Level;
    static TChipListRef findMatch(const TTileRef& tile);
    static TChipListRef createMatchList();
    static int addM3Node(int row, int col);
};

// The swap finder (SWAP): straight runs of three or more through the tile.
class matchFinderS {
public:
    static TFinderState st;
    static TLevelRef& Level;
    static TChipListRef findMatch(const TTileRef& tile);
    static TChipListRef findMatchV(const TTileRef& tile);
    static TChipListRef findMatchH(const TTileRef& tile);
    static TChipListRef createMatchListV();
    static TChipListRef createMatchListH();
    static int addM3Node(int row, int col);
};

// The chain finder (CHAIN): 8-connected paths of idle chips of one kind.
class matchFinderC {
public:
    static TFinderState st;
    static TLevelRef& Level;
    static TM3Node* maxN;
    static TM3Node* minN;
    static TChipListRef findMatch(const TTileRef& tile);
    static TChipListRef findMatchSmall(const TTileRef& tile);
    static TChipListRef createMatchList();
    static TChipListRef createMatchListSmall();
    static int addM3Node(int row, int col, int depth);
    static int countNewMatchList();
};

// Walks from the farthest node of a chain search back to the queried one.
class astarFinder {
public:
    static std::vector<TM3Node>* nodes;
    static TM3Node* startN;
    static TM3Node* endN;
    static int rows, cols;
    static std::vector<TM3Node*> route;
    static int routeFound;
    static TM3Node* aktNode;

    static TChipListRef findRoute(std::vector<TM3Node>& grid, TM3Node* startNode, TM3Node* endNode,
                                  int rows, int cols, const TLevelRef& level);
    static int copyData(std::vector<TM3Node>& grid, TM3Node* startNode, TM3Node* endNode, int rows,
                        int cols);
    static TM3Node* checkNode(int dr, int dc);
    static TChipListRef recountRoute(const std::vector<TM3Node*>& walked);
};
