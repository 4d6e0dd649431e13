#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "game/flow/TSceneType.h"
#include "game/play/model/fieldContext.h"

class mainScene;
class baseOverlay;
class gameLayer;

// The screen flow: the one overlay on screen, the play field of the run and the stack of
// screens for back navigation. Overlays come from the screen factory and go onto the main
// scene above the field; without a main scene (logic-only runs) only the play field and the
// flow's state change.
class sceneFlow {
public:
    struct hooks {
        // What a play field made now reads.
        std::function<fieldContext()> fieldContextForRun;
        // A run starts on a main scene (music and analytics).
        std::function<void()> runStarts;
    };

    explicit sceneFlow(hooks hooks);
    ~sceneFlow();

    void changeScene(TSceneType type);
    void pushScene(TSceneType type);
    // The screen before the last push; SCENE_NONE (and nothing changes) when there is none.
    TSceneType popScene();
    bool closePopupScene();
    // Builds the current overlay again (after a language change).
    void refreshPopupScene();
    void gameStart();
    void gameRestart();
    // Leaves the run: the play field goes.
    void closePlayField();

    // The main scene the overlays go onto; null in logic-only runs.
    [[nodiscard]] mainScene* rootScene() const { return rootScene_; }
    void setRootScene(mainScene* scene) { rootScene_ = scene; }
    // The screens to go back to, the last pushed at the back.
    [[nodiscard]] const std::deque<TSceneType>& sceneStack() const { return sceneStack_; }
    void clearSceneStack() { sceneStack_.clear(); }

    baseOverlay* curOverlay = nullptr;  // not owned
    TSceneType curScene = SCENE_NONE;
    gameLayer* playField = nullptr;  // not owned

private:
    hooks hooks_;
    mainScene* rootScene_ = nullptr;  // not owned: the scene graph owns the main scene
    std::deque<TSceneType> sceneStack_;
    // Owns the play field until the scene graph does.
    std::unique_ptr<gameLayer> fieldOwner_;
};
