#pragma once

#include "game/progress/gameSoundEffect.h"

// The game's music and effects (gameSoundEffect.h) under their keys, then preloads the
// effects. Safe to call again.
void registerGameSounds();
