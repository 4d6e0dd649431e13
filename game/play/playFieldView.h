#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/play/spritePool.h"

namespace engine {
class ProgressTimer;
}
class gameLayer;
class playFieldEffects;
class spTimer;

// Draws the play field: after every frame of play it mirrors the lines, cells, bars and snakes
// onto pooled sprites and labels of the game's sprite sheet.
class playFieldView : public engine::Node {
public:
    playFieldView();
    static playFieldView* create();
    bool init() override;

    void sync(const gameLayer& field);

    // Sprites and labels in use after the last sync (for checks and statistics).
    [[nodiscard]] size_t spritesShown() const { return pool_.spritesShown(); }
    [[nodiscard]] size_t labelsShown() const { return pool_.labelsShown(); }
    [[nodiscard]] playFieldEffects* getEffects() const { return effects_; }

private:
    // The filling ring over the picture of the timer at `index` of the panel.
    void showRing(size_t index, const spTimer& timer, const engine::Vec2& at);

    playFieldEffects* effects_ = nullptr;        // child
    std::vector<engine::ProgressTimer*> rings_;  // children, one per running timer
    spritePool pool_;                            // children, reused frame after frame
    const gameLayer* shownField_ = nullptr;      // only compared, never followed
    uint64_t shownFrames_ = 0;
};
