#pragma once

// The screen selector of the game manager.
enum TSceneType : int {
    SCENE_NONE = 0,
    SCENE_TITLE = 1,
    SCENE_SKIN = 2,
    SCENE_UPGRADE = 3,
    SCENE_SHOP = 4,
    SCENE_OPTIONS = 5,
    SCENE_PLAY = 6,
    SCENE_GAME_OVER = 7,
};
