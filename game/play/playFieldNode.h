#pragma once

#include <memory>

#include "engine/scene/Layer.h"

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

private:
    playFieldView* view_ = nullptr;  // child
    bool autoplay_ = false;
    int gameOverFrames_ = 0;  // how long the built-in player has looked at the game over
    std::unique_ptr<autoPlayer> player_;
    const void* playerField_ = nullptr;  // the field the player was made for
};
