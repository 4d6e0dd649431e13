#pragma once

#include <cstdint>
#include <string>

// The game at one frame as JSON: the scene, the game manager's state and the play field (its
// score, speed, snakes, lines and timers), for scenario checks and tooling.
[[nodiscard]] std::string stateSnapshot(uint64_t frame);
