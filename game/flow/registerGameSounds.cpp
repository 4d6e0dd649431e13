#include "game/flow/registerGameSounds.h"

#include "_common/SoundManager.h"

void registerGameSounds() {
    SoundManager* sound = SoundManager::getInstance();
    static const char* const music[] = {
        "sound/game_music1.mp3",
        "sound/game_music2.mp3",
        "sound/game_music3.mp3",
        "sound/game_music4.mp3",
    };
    for (int i = 0; i < 4; ++i) sound->addBgmFile(100 + i, music[i], 1.0f);
    static const char* const effects[] = {
        "sound/fx_click.wav",        "sound/fx_allfood.wav", "sound/fx_magnet.wav",
        "sound/fx_bomb.wav",         "sound/fx_booster.wav", "sound/fx_food.wav",
        "sound/fx_jewel.wav",        "sound/fx_snake.wav",   "sound/fx_break_block.wav",
        "sound/fx_open_msgbox.wav",  "sound/fx_rm_head.wav", "sound/fx_snake_kill.wav",
        "sound/fx_item_upgrade.wav",
    };
    for (int i = 0; i < 13; ++i) sound->addEffectFile(SoundManager::NORMAL, 500 + i, effects[i]);
    sound->preloadAllEffect(SoundManager::ALL);
}
