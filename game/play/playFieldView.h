#pragma once

#include "engine/scene/Node.h"
#include "game/play/spritePool.h"

class gameLayer;
class playFieldEffects;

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
    playFieldEffects* effects_ = nullptr;    // child
    spritePool pool_;                        // children, reused frame after frame
    const gameLayer* shownField_ = nullptr;  // only compared, never followed
    uint64_t shownFrames_ = 0;
};
