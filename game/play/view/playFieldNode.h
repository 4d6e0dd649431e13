#pragma once

#include <memory>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine
class autoPlayer;
class fieldScreen;
class playFieldView;

// How the play field meets the scene graph. The play field's rules live in a plain model
// (`game/play/model/`, `gameLayer` and its panels, lines, cells and snakes): no nodes, no
// textures, no actions, so tests, bots and balance runs play it with no renderer and nothing
// the drawing does can change what happens. This node is the engine layer that the main scene
// holds at z-order 100: its frame scheduler steps the screen's `gameLayer` once per frame,
// its touch listener feeds the model's touch handlers, and its `playFieldView` child then
// mirrors the model onto pooled sprites with the model's z-orders (panels 200, snakes 220,
// score 300, effects and tutorial above). The model only records what it wants shown or heard
// (`fieldEffect`s, sound ids); the view never writes back into it.
class playFieldNode : public engine::Layer {
public:
    // `screen` outlives the node.
    static playFieldNode* create(fieldScreen& screen);
    playFieldNode();
    ~playFieldNode() override;

    using engine::Layer::init;
    bool init(fieldScreen& screen);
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

    fieldScreen* screen_ = nullptr;           // not owned
    playFieldView* view_ = nullptr;           // child
    engine::Label* retryHint_ = nullptr;      // child once a run was lost
    engine::LayerColor* retryDim_ = nullptr;  // child once a run was lost
    bool autoplay_ = false;
    bool shownField_ = false;  // a field was drawn and not yet taken down
    int gameOverFrames_ = 0;   // how long the game over has been on screen
    std::unique_ptr<autoPlayer> player_;
    const void* playerField_ = nullptr;  // the field the player was made for
};
