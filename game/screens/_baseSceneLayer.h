#pragma once

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerKeyboard;
}
class spriteButton;

// The base of the intro and main scene layers: the Back key when no popup is open, and a
// touch blocker with the busy indicator while a server request runs.
class _baseSceneLayer : public engine::Layer {
public:
    static _baseSceneLayer* _pCurBaseSceneLayer;

    _baseSceneLayer();
    ~_baseSceneLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void onAndroidBackPress() {}
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    // Swallows every touch with a window-sized blocker at `zOrder`, with or without the busy
    // indicator; a second call only re-orders the blocker and switches the indicator.
    void showNoTouch(bool withIndicator, int zOrder);
    void hideNoTouch();

    [[nodiscard]] spriteButton* getNoTouchWidget() const { return noTouchWidget; }
    [[nodiscard]] bool isIndicatorShown() const { return indicatorShown; }

protected:
    engine::EventListenerKeyboard* keyboardListener = nullptr;  // registered while on screen
    spriteButton* noTouchWidget = nullptr;                      // child, or null
    bool indicatorShown = false;
};
