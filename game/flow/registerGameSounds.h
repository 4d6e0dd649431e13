#pragma once

// The game's music and effects under the keys every screen plays them by (music 100 to 103,
// effects 500 to 512, all normal effects), then preloads the effects. Safe to call again.
void registerGameSounds();
