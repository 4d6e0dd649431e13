#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/play/view/spritePool.h"

namespace engine {
class Label;
class ProgressTimer;
class Scale9Sprite;
}  // namespace engine
class fieldScreen;
class gameLayer;
class playFieldEffects;
class spTimer;

// Draws the play field: after every frame of play it mirrors the lines, cells, bars and snakes
// onto pooled sprites and labels of the game's sprite sheet.
class playFieldView : public engine::Node {
public:
    playFieldView();
    // `screen` outlives the view.
    static playFieldView* create(const fieldScreen& screen);
    using engine::Node::init;
    bool init(const fieldScreen& screen);

    void sync(const gameLayer& field);
    // Takes down everything of the last field: once a run is closed, nothing of it stays drawn.
    void clear();

    // Sprites and labels in use after the last sync (for checks and statistics).
    [[nodiscard]] size_t spritesShown() const { return pool_.spritesShown(); }
    [[nodiscard]] size_t labelsShown() const { return pool_.labelsShown(); }
    [[nodiscard]] playFieldEffects* getEffects() const { return effects_; }

private:
    // The swipe hint of a new player's first run: an arrow, a sweeping hand and its text.
    void showTutorial(const gameLayer& field);
    // The bar at `index` of this frame, from `at` up.
    void showBar(size_t index, const engine::Vec2& at, float height);
    // The filling ring over the picture of the timer at `index` of the panel.
    void showRing(size_t index, const spTimer& timer, const engine::Vec2& at);

    const fieldScreen* screen_ = nullptr;        // not owned
    playFieldEffects* effects_ = nullptr;        // child
    std::vector<engine::Scale9Sprite*> bars_;    // children, reused frame after frame
    std::vector<engine::ProgressTimer*> rings_;  // children, one per running timer
    engine::Label* tutorialLabel_ = nullptr;     // child while a tutorial has been shown
    std::string tutorialText_;
    spritePool pool_;                        // children, reused frame after frame
    const gameLayer* shownField_ = nullptr;  // only compared, never followed
    uint64_t shownFrames_ = 0;
};
