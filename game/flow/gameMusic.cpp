/*
 * Picks a random tune other than the last one and loops it.
 */
#include "game/flow/gameMusic.h"

#include <cstdint>
#include <random>

#include "_common/SoundManager.h"
#include "game/flow/registerGameSounds.h"

void gameMusic::playNext() {
    static std::random_device device;
    const uint32_t r = device();
    constexpr auto tunes = static_cast<uint32_t>(BGM_COUNT);
    int k = static_cast<int>(r % tunes);
    // With four tunes, r = 7 after tune 3 moves on to 8 % 4 = 0.
    if (k == lastPick_) k = static_cast<int>((r + 1u) % tunes);
    lastPick_ = k;
    SoundManager* sound = SoundManager::getInstance();
    sound->stopBgm();
    sound->playBgm(BGM_FIRST + k, true);
}
