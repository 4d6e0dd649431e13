/*
 * Plays balance runs on the shared game manager, so they replace the current run and change the
 * player's saved progress.
 */
#include "game/flow/gameBalanceTable.h"

#include "game/flow/GameManager.h"

gameLayer* gameBalanceTable::nextRun() {
    GameManager* gm = GameManager::getInstance();
    gm->gameRestart();
    return gm->playField();
}

void gameBalanceTable::runEnded(uint64_t score) {
    GameManager::getInstance()->updateHighScore(score);
}

void gameBalanceTable::runsDone() {
    GameManager::getInstance()->changeScene(SCENE_TITLE);
}
