/*
 * Tells the sound manager which file belongs to each music and effect key, then preloads the
 * effects.
 */
#include "game/flow/registerGameSounds.h"

#include "_common/SoundManager.h"

void registerGameSounds() {
    SoundManager* sound = SoundManager::getInstance();
    // Sized by BGM_COUNT, so raising the count without adding a file leaves a null entry that the
    // loop would pass on. The index gives the key: music[0] is 100, music[3] is 103.
    static const char* const music[BGM_COUNT] = {
        "sound/game_music1.mp3",
        "sound/game_music2.mp3",
        "sound/game_music3.mp3",
        "sound/game_music4.mp3",
    };
    for (int i = 0; i < BGM_COUNT; ++i) sound->addBgmFile(BGM_FIRST + i, music[i], 1.0f);
    // A new effect needs both its enum value and a row here; the compiler does not notice a
    // missing row.
    static const struct {
        gameSoundEffect key;
        const char* file;
    } effects[] = {
        {SFX_CLICK, "sound/fx_click.wav"},
        {SFX_ALL_FOOD, "sound/fx_allfood.wav"},
        {SFX_MAGNET, "sound/fx_magnet.wav"},
        {SFX_BOMB, "sound/fx_bomb.wav"},
        {SFX_BOOSTER, "sound/fx_booster.wav"},
        {SFX_FOOD, "sound/fx_food.wav"},
        {SFX_JEWEL, "sound/fx_jewel.wav"},
        {SFX_SNAKE, "sound/fx_snake.wav"},
        {SFX_BREAK_BLOCK, "sound/fx_break_block.wav"},
        {SFX_OPEN_MSGBOX, "sound/fx_open_msgbox.wav"},
        {SFX_HEAD_REMOVED, "sound/fx_rm_head.wav"},
        {SFX_SNAKE_KILLED, "sound/fx_snake_kill.wav"},
        {SFX_ITEM_UPGRADE, "sound/fx_item_upgrade.wav"},
    };
    for (const auto& effect : effects)
        sound->addEffectFile(SoundManager::NORMAL, effect.key, effect.file);
    // Comes after the loop, so the effects are already registered when the preload runs.
    sound->preloadAllEffect(SoundManager::ALL);
}
