/*
 * Takes a snapshot of a level's statistics and appends it to the list that sendLog in the sender
 * later walks. createLog copies values out of the active profile, the given level, the match
 * engine and mainGame, so later changes to those leave the record alone. Profile, level and engine
 * may each be absent; their fields then keep the record's defaults.
 */
#include "playlog/playlog.h"

#include "app/startup.h"
#include "game/maingame.h"
#include "profiles/manager.h"

#include <iostream>

std::vector<TPlayLogRef> playLogList;

void createLog(int zaliczony, const TLevelRef& level) {
    if (playLogOn == 0) return;
    auto log = std::make_shared<TPlayLog>();
    log->id = int(playLogList.size()) + 1;
    log->zaliczony = zaliczony;
    if (const auto& p = profileManager.profile) {
        log->playerName = p->name;
        log->nrLevelu = p->nrLevelu;
        log->nrStageu = p->nrStageu;
    }
    log->byloContinue = mainGame.continueLevel;
    if (level) {
        log->matchType = level->matchType;
        log->puzzlesAtLevel = level->log_iloscPuzzli;
        log->availableChips = level->log_availableChips;
        log->tilesToBrake = level->log_tilesToBrake;
        log->lastTileBrakeTime = level->log_lastTileBrakeTime;
        log->iloscMatchy = level->log_iloscMatchy;
        log->score = level->score;
    }
    if (const auto& engine = mainGame.m3Game) {
        if (engine->level) log->biggestmatch = engine->level->highestMatch;
        log->match4 = engine->log_matches4;
        log->match5 = engine->log_matches5;
        log->match6 = engine->log_matches6;
        log->matchMore = engine->log_matchesMore;
        size_t k = 0;
        // Empty entries are skipped without using up a slot, so slot k holds the k-th existing
        // kind, not list position k. The size check stops before a write past the array.
        for (const auto& kind : engine->bonusList) {
            if (!kind) continue;
            if (k == log->powerUps.size()) break;
            log->powerUps[k++] = kind->ileRazy;
        }
    }
    log->puzzleChipsPickUptimes = mainGame.listaCzasow;
    log->levelTime = mainGame.levelTime;
    log->howManyBonus = mainGame.bonusUse;
    // Guards the division: 30 chips in 8 matches give 3.75, while no level or no matches gives -1.
    if (!level || level->log_iloscMatchy == 0)
        log->sredniChain = -1.0f;
    else
        log->sredniChain = float(double(level->log_zmatchowaneChipsy) / double(level->log_iloscMatchy));
    playLogList.push_back(log);
    std::cout << "Play log: record " << log->id << ", level " << log->nrLevelu << ", outcome " << zaliczony
              << std::endl;
}
