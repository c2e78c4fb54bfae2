// A player without a screen: binds a level, runs frames on the headless
// backend's fake clock at a fixed delta, and plays moves through the same
// mouse path a person uses, choosing each from the engine's own move search.
// Tests and level tools drive the engine with it.
#pragma once

#include "engine/m3game.h"

#include <memory>
#include <string>
#include <vector>

// An engine whose catalogues are made in code, without files, for tests and
// benchmarks: normal kinds 1 to 6, puzzle kind 7, bonus kinds 101 to 103
// "CROSSFIRE" and 104 to 106 "BOMB" (strength 1 to 3), tile kinds 0 to 3 and
// cells of 60 px. With `images`, every kind gets a plain picture to draw.
std::shared_ptr<TM3Game> makePlainEngine(bool images = false);

class THeadlessPlayer {
public:
    struct Report {
        bool played = false;          // false: no move was found (the board was refilled)
        std::string board;            // boardText() after the board came to rest
        int score = 0;                // the level's score
        std::vector<std::string> events;
        int frames = 0;               // frames the move took until rest
    };

    // Frame length on the fake clock, and the delta every frame runs at.
    int frameMs = 17;
    float frameDelta = 1.0f;
    // A move that has not come to rest by then stops waiting.
    int maxFramesPerMove = 3000;
    // Draws the board each frame (off by default: logic runs alike).
    bool drawFrames = false;

    // Wires the board's and the engine's hooks to this player; the catalogues
    // are loaded from `resFolder` (the resource folder, ending in "/").
    explicit THeadlessPlayer(const std::string& resFolder);
    // Uses catalogues already on `engine` (tests build their own). The
    // engine is kept alive with the player: its kinds point back at it.
    explicit THeadlessPlayer(std::shared_ptr<TM3Game> engine);
    ~THeadlessPlayer();
    THeadlessPlayer(const THeadlessPlayer&) = delete;
    THeadlessPlayer& operator=(const THeadlessPlayer&) = delete;

    TM3Game& engine() { return *engine_; }
    TLevelRef level() const { return engine_->level; }

    // Binds a level file as the game screen does; false when it has no grid.
    bool bindLevelFile(const std::string& path);
    void bindLevel(const TLevelRef& level);

    // One frame: clock, mouse, engine update, (draw), input.
    void frame();
    // Frames until the board is at rest (or `limit` frames); the count run.
    int runUntilRest(int limit = -1);
    // Finds the best move, plays it with the mouse and waits for rest. With
    // no move left the board is refilled, as the game screen does.
    Report playMove();

    // Rows of kind ids: "." empty cell, "#" hole, two digits per chip kind.
    std::string boardText() const;
    // Every chip sits in exactly one cell and its back-link points there;
    // no hole holds a chip, creator or chain.
    bool invariantHolds(std::string* why = nullptr) const;
    // Events since the last call: matches, reversals, bonuses, refills.
    std::vector<std::string> takeEvents();

    // Mouse helpers in virtual-screen pixels, each running one frame.
    void moveTo(const TTileRef& tile);
    void press(const TTileRef& tile);
    void release();

private:
    struct Ghost;
    class Game;
    std::shared_ptr<TM3Game> engine_;
    std::shared_ptr<TM3Game> catalogues_;   // owner of the borrowed kinds
    std::vector<std::string> events_;
    std::vector<std::shared_ptr<Ghost>> ghosts_;
    void wire();
    void refill();
};

