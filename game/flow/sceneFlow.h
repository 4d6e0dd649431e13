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

    // The one overlay on screen, the current screen and the play field of the run.
    [[nodiscard]] baseOverlay* curOverlay() const { return curOverlay_; }
    [[nodiscard]] TSceneType curScene() const { return curScene_; }
    [[nodiscard]] gameLayer* playField() const { return playField_; }
    // The overlay went with the scene graph: forgets it without closing it.
    void forgetOverlay() { curOverlay_ = nullptr; }
    // No screen at all: the play field closed, the overlay forgotten, the stack empty.
    void reset();

private:
    hooks hooks_;
    baseOverlay* curOverlay_ = nullptr;  // not owned
    TSceneType curScene_ = SCENE_NONE;
    gameLayer* playField_ = nullptr;  // not owned
    mainScene* rootScene_ = nullptr;  // not owned: the scene graph owns the main scene
    std::deque<TSceneType> sceneStack_;
    // Owns the play field until the scene graph does.
    std::unique_ptr<gameLayer> fieldOwner_;
};
