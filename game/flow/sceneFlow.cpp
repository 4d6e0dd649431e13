#include "game/flow/sceneFlow.h"

#include <utility>

#include "engine/base/Log.h"
#include "game/flow/mainScene.h"
#include "game/flow/screenFactory.h"
#include "game/play/model/gameLayer.h"
#include "game/screens/baseOverlay.h"

sceneFlow::sceneFlow(hooks hooks) : hooks_(std::move(hooks)) {}
sceneFlow::~sceneFlow() = default;

void sceneFlow::changeScene(TSceneType type) {
    if (type == curScene_) return;
    if (curOverlay_) {
        baseOverlay* leaving = curOverlay_;
        curOverlay_ = nullptr;
        leaving->selfClose();
    }
    curScene_ = type;
    switch (type) {
        case SCENE_PLAY:
            if (playField_) return;  // continuing a paused run
            fieldOwner_ = gameLayer::create(hooks_.fieldContextForRun());
            playField_ = fieldOwner_.get();
            if (!playField_) {
                engine::logError("GameManager: the play field could not be built");
                return;
            }
            if (rootScene_ && hooks_.runStarts) hooks_.runStarts();
            return;
        case SCENE_GAME_OVER:
            if (playField_) playField_->gamePause();
            break;
        case SCENE_TITLE:
            closePlayField();
            break;
        default:
            break;
    }
    // Overlays live in the main scene; a run without one has only the field and its state.
    if (!rootScene_) return;
    baseOverlay* overlay = screenFactory::makeOverlay(type);
    if (!overlay) return;
    // An overlay's own start-up may already have changed the screen (a continue from inside it
    // is not possible, but a maker may refuse): only the current type's overlay is kept.
    if (curScene_ != type) return;
    curOverlay_ = overlay;
    rootScene_->addChild(overlay, mainScene::OVERLAY_Z);
}

void sceneFlow::pushScene(TSceneType type) {
    if (type == curScene_) return;
    sceneStack_.push_back(curScene_);
    changeScene(type);
}

TSceneType sceneFlow::popScene() {
    if (sceneStack_.empty()) return SCENE_NONE;
    const TSceneType back = sceneStack_.back();
    sceneStack_.pop_back();
    changeScene(back);
    return back;
}

bool sceneFlow::closePopupScene() {
    if (sceneStack_.empty()) return false;
    popScene();
    return true;
}

void sceneFlow::refreshPopupScene() {
    const TSceneType current = curScene_;
    curScene_ = SCENE_NONE;
    // Forget the overlay as it closes, so that changeScene does not close it a second time.
    if (curOverlay_) {
        baseOverlay* leaving = curOverlay_;
        curOverlay_ = nullptr;
        leaving->selfClose();
    }
    changeScene(current);
}

void sceneFlow::closePlayField() {
    playField_ = nullptr;
    fieldOwner_.reset();
}

void sceneFlow::reset() {
    closePlayField();
    curOverlay_ = nullptr;
    sceneStack_.clear();
    curScene_ = SCENE_NONE;
}

void sceneFlow::gameStart() {
    changeScene(SCENE_PLAY);
}

void sceneFlow::gameRestart() {
    closePlayField();
    // A fresh field even when the play field is still the current screen.
    if (curScene_ == SCENE_PLAY) curScene_ = SCENE_NONE;
    changeScene(SCENE_PLAY);
}
