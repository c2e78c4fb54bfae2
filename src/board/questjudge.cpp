/*
 * Decides whether the quest can play a board and words the reason when it cannot. judgeQuestLevel
 * tests the faults in a fixed order and returns the first one found, so a board with several
 * faults reports one at a time, damage ahead of everything else. questLevelFault passes on just
 * the words, and questFaultAdvice turns the fault code into a remedy.
 */
#include "board/questjudge.h"

#include "board/level.h"

bool goalMet(TLevel& level) { return level.allTilesAre(1) != 0 && level.thereIsNoPuzzleChip() != 0; }

QuestVerdict judgeQuestLevel(TLevel& level) {
    if (level.damaged) return {QuestFault::Damaged, level.damage};
    if (level.unknownChip != 0)
        return {QuestFault::UnknownChip, "chip kind " + std::to_string(level.unknownChip) + " is unknown to the game"};
    // The limits themselves are allowed: 11 x 13 passes, while 12 x 13 fails on its rows alone.
    if (level.rows > kQuestMaxRows || level.cols > kQuestMaxCols)
        return {QuestFault::TooLarge, "the board is too large for the game screen (" + std::to_string(level.rows) +
                                          " x " + std::to_string(level.cols) + ", at most " +
                                          std::to_string(kQuestMaxRows) + " x " + std::to_string(kQuestMaxCols) + ")"};
    // Won before a move: it would be credited without being played. Read
    // without the game's engine, its floors have no kinds to tell.
    if (level.m3Game && goalMet(level)) return {QuestFault::NothingToWin, "nothing to win"};
    return {};
}

std::string questLevelFault(TLevel& level) { return judgeQuestLevel(level).why; }

std::string questFaultAdvice(QuestFault fault) {
    switch (fault) {
    case QuestFault::UnknownChip: return "paint a known chip on its cells";
    case QuestFault::TooLarge: return "remove rows or columns";
    case QuestFault::NothingToWin: return "paint a floor to break or add a jigsaw piece";
    default: return "";
    }
}
