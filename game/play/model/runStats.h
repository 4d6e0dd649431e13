#pragma once

#include <array>
#include <cstdint>

#include "game/progress/spItemType.h"

// What happened in one run, for the balance report and the snapshots.
struct runStats {
    uint64_t frames = 0;
    uint64_t blocksBroken = 0;
    uint64_t foodEaten = 0;  // parts gained from food
    uint64_t snakesLost = 0;
    uint64_t headsLost = 0;
    std::array<uint64_t, ITEM_TYPE_COUNT> itemsTaken{};  // by item type
};
