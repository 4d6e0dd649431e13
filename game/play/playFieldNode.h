#pragma once

#include <memory>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine
class autoPlayer;
class playFieldView;

// The play field in the scene graph: the frame scheduler drives the game manager's play field
// and the touch listener steers it.
class playFieldNode : public engine::Layer {
public:
    static playFieldNode* create();
    playFieldNode();
    ~playFieldNode() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // A built-in player steers, with touches sent through the window's input.
    void setAutoplay(bool on);
    [[nodiscard]] bool isAutoplay() const { return autoplay_; }

    [[nodiscard]] playFieldView* getView() const { return view_; }

    // After a lost run, a tap starts the next one (false when it is not the time for it).
    bool retryByTouch();

private:
    void showRetryHint(bool show);

    playFieldView* view_ = nullptr;           // child
    engine::Label* retryHint_ = nullptr;      // child once a run was lost
    engine::LayerColor* retryDim_ = nullptr;  // child once a run was lost
    bool autoplay_ = false;
    int gameOverFrames_ = 0;  // how long the game over has been on screen
    std::unique_ptr<autoPlayer> player_;
    const void* playerField_ = nullptr;  // the field the player was made for
};
