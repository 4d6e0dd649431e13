#pragma once

#include <cstdint>

#include "game/play/bots/balanceReport.h"

// Balance runs played through the game manager's play field, as the title's start plays them:
// each run's score counts as a real run's (best score, record, leaderboard), and the title
// comes back when all are played.
class gameBalanceTable final : public balanceTable {
public:
    gameLayer* nextRun() override;
    void runEnded(uint64_t score) override;
    void runsDone() override;
};
