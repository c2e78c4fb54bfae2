// Fire emitter chains of the random-remove tool, and chip ghosts giving the
// bonus of a big match.
#include "effects_fixture.h"

// Follows two effects that act on a chip when they arrive: a bonus emitter, which destroys the
// chip in its target cell and passes the rest of the chip list to a successor, and a chip ghost,
// which sets docelowyChip on the chip it flies to. The tests step the global lists by hand; both
// kinds of flight take 20 updates, so landings are checked by counting calls.
class Emitters : public EffectsFixture {};

TEST_F(Emitters, AChainOfThreeChipsHopsFromChipToChipWithoutAGap) {
    board({"123", "456", "123"});
    // The list holds only the hops after the first, since the first target is the cell passed to
    // createBonusEmitter. The chain uses up this shared list, which is empty at the end.
    auto chips = std::make_shared<std::vector<TChipRef>>();
    TChipRef first = at(0, 0)->chip, second = at(1, 1)->chip, third = at(2, 2)->chip;
    chips->push_back(second);
    chips->push_back(third);
    auto e = createBonusEmitter(at(0, 0), 900, 600, 0, 300, chips, 15);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->mx, 900);                  // leaves vertically ...
    EXPECT_EQ(e->my, at(0, 0)->centreY());  // ... and arrives level with the target
    _updateEmitters();
    EXPECT_EQ(particlesList->size(), 36u);  // the first update already bursts
    // One hop is already under way and one update already made, which is why hops starts at 1 and
    // the total below is 1 + frames.
    int frames = 0, hops = 1;
    std::shared_ptr<TBonusEmitter> current = e;
    while (!emittersList->empty() && frames < 200) {
        advance(17);
        _updateEmitters();
        ++frames;
        auto items = emittersList->items();
        // A different emitter at the front means the chain has moved on. Holding the old one in
        // current keeps its end position readable and its address from being reused.
        if (!items.empty() && items[0] != current) {
            auto next = std::dynamic_pointer_cast<TBonusEmitter>(items[0]);
            EXPECT_EQ(next->x1, current->x);   // starts where the last one ended
            EXPECT_LT(next->per, 0.001f);      // with what the frame had past the arrival
            current = next;
            ++hops;
        }
        if (!emittersList->empty()) {
            EXPECT_EQ(emittersList->size(), 1u);
        }
    }
    EXPECT_EQ(hops, 3);
    // Three hops of 20 make 60 updates, 59 of them in the loop. A single idle frame at both
    // handovers would make it 62.
    EXPECT_EQ(1 + frames, 3 * 20);   // 20 updates of flight a hop, none at rest
    for (auto& ch : {first, second, third}) EXPECT_EQ(ch->state, "DESTROY");
    EXPECT_TRUE(chips->empty());
}

TEST_F(Emitters, ChipsThatLeftTheBoardAreSkippedAndEmptyCellsPassed) {
    board({"123", "456"});
    TChipRef gone = at(0, 1)->chip;
    // The link is cut from both sides, so the list still holds a living chip that has no cell to
    // fly to.
    at(0, 1)->setChip(nullptr);
    gone->tile = nullptr;
    TChipRef last = at(1, 2)->chip;
    auto chips = std::make_shared<std::vector<TChipRef>>(std::vector<TChipRef>{gone, last});
    at(0, 0)->setChip(nullptr);   // the first target is empty on arrival
    createBonusEmitter(at(0, 0), 0, 0, 0, 300, chips, 15);
    // These 20 updates end the flight to the empty cell; the successor must already be heading for
    // the last chip, past the one without a cell.
    for (int i = 0; i < 20; ++i) _updateEmitters();
    auto items = emittersList->items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<TBonusEmitter>(items[0])->tile, at(1, 2));
    for (int i = 0; i < 20; ++i) _updateEmitters();
    EXPECT_TRUE(emittersList->empty());
    EXPECT_EQ(last->state, "DESTROY");
    EXPECT_FALSE(createBonusEmitter(nullptr, 0, 0, 0, 300, nullptr, 15));
}

TEST_F(Emitters, GhostsFlyStraightAndTheFirstToArriveGivesTheBonus) {
    board({"1111", "2345"});
    TChipRef target = at(0, 0)->chip;
    std::vector<TGhostRef> ghosts;
    for (int c = 0; c < 4; ++c) {
        auto ch = at(0, c)->chip;
        ch->screenX = at(0, c)->centreX();
        ch->screenY = at(0, c)->centreY();
        ghosts.push_back(createChipFantom(ch));
    }
    engine->bonusyByType = {"crossfire"};
    engine->_moveFantomsToOne(ghosts, at(0, 0));
    auto g = std::dynamic_pointer_cast<TChipFantom>(ghosts[3]);
    EXPECT_EQ(g->state, "MOVE");
    // With the middle point above or below nothing but at x2 itself, the curve becomes x1 + (x2 -
    // x1)(2p - p^2): quick at first, slowing toward the target.
    EXPECT_EQ(g->mx, g->x2);
    for (int i = 0; i < 10; ++i) _updateChipFantoms();
    EXPECT_FLOAT_EQ(g->x, g->x1 + (g->x2 - g->x1) * 0.75f);   // 2p - p^2 of the way at p = 0.5
    EXPECT_EQ(g->y, g->y1);
    for (int i = 0; i < 10; ++i) _updateChipFantoms();
    EXPECT_TRUE(chipFantoms->empty());
    ASSERT_TRUE(target->docelowyChip);
    EXPECT_EQ(target->docelowyChip->id, 102);   // SWAP, a match of 4 against 4
}

TEST_F(Emitters, BonusKindFollowsMatchSizeAndMatchType) {
    // The drawn kind matters only for SWAP, in either letter case. For CHAIN and GROUP the size
    // above the threshold decides: 0 or 1 more gives 102, 2 gives 103, 3 or 4 gives 105, 5 gives
    // 106. So a chain of 9 is 3 above 6 and gives 105. A GROUP below its threshold gives nothing,
    // while a small SWAP still gives 102.
    struct Case { const char* type; const char* drawn; int n; int id; };
    // Thresholds of the plain catalogues: swap 4, chain 6, group 5.
    const Case cases[] = {
        {"SWAP", "BOMB", 4, 105}, {"SWAP", "bomb", 5, 106}, {"SWAP", "CROSSFIRE", 4, 102},
        {"SWAP", "CROSSFIRE", 7, 103}, {"SWAP", "CROSSFIRE", 2, 102},
        {"CHAIN", "BOMB", 6, 102}, {"CHAIN", "BOMB", 7, 102}, {"CHAIN", "BOMB", 8, 103},
        {"CHAIN", "BOMB", 9, 105}, {"CHAIN", "BOMB", 10, 105}, {"CHAIN", "BOMB", 11, 106},
        {"GROUP", "CROSSFIRE", 5, 102}, {"GROUP", "CROSSFIRE", 10, 106}, {"GROUP", "CROSSFIRE", 4, 0},
    };
    for (const Case& c : cases) {
        // A new board per case gives a target without a bonus from the case before.
        board({"12"}, c.type);
        engine->bonusyByType = {c.drawn};
        TChipRef target = at(0, 0)->chip;
        auto g = createChipFantom(at(0, 1)->chip);
        g->moveTo(at(0, 0)->dim, target);
        g->iloscMatchy = c.n;
        for (int i = 0; i < 20; ++i) _updateChipFantoms();
        int got = target->docelowyChip ? target->docelowyChip->id : 0;
        EXPECT_EQ(got, c.id) << c.type << " " << c.drawn << " " << c.n;
    }
}

TEST_F(Emitters, GhostsWithoutASizeOrAFlightGiveNothing) {
    board({"12"});
    TChipRef target = at(0, 0)->chip;
    auto idle = createChipFantom(at(0, 1)->chip);
    // This ghost flies and lands, but its iloscMatchy is never set, so the landing gives no bonus.
    auto g = createChipFantom(at(0, 1)->chip);
    g->moveTo(at(0, 0)->dim, target);
    for (int i = 0; i < 40; ++i) _updateChipFantoms();
    EXPECT_FALSE(target->docelowyChip);
    EXPECT_EQ(chipFantoms->size(), 1u);   // the idle one stays where it was made
    _drawChipFantoms();
    auto d = imageDraws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].x, idle->x);
    auto loose = createChip(engine->getChipData(3));
    EXPECT_FALSE(createChipFantom(loose));   // no cell: no ghost
}
