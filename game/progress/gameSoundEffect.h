#pragma once

// The keys every screen plays the game's effects by (all normal effects).
enum gameSoundEffect : int {
    SFX_CLICK = 500,
    SFX_ALL_FOOD = 501,
    SFX_MAGNET = 502,
    SFX_BOMB = 503,
    SFX_BOOSTER = 504,
    SFX_FOOD = 505,
    SFX_JEWEL = 506,
    SFX_SNAKE = 507,
    SFX_BREAK_BLOCK = 508,
    SFX_OPEN_MSGBOX = 509,
    SFX_HEAD_REMOVED = 510,
    SFX_SNAKE_KILLED = 511,
    SFX_ITEM_UPGRADE = 512,
};

// The game's tunes: keys BGM_FIRST to BGM_FIRST + BGM_COUNT - 1.
inline constexpr int BGM_FIRST = 100;
inline constexpr int BGM_COUNT = 4;
