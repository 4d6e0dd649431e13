#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class gameLayer;
class playFieldEffects;
class spSnake;

// Draws the play field: after every frame of play it mirrors the lines, cells, bars and snakes
// onto pooled sprites and labels of the game's sprite sheet.
class playFieldView : public engine::Node {
public:
    static playFieldView* create();
    bool init() override;

    void sync(const gameLayer& field);

    // Sprites and labels in use after the last sync (for checks and statistics).
    [[nodiscard]] size_t spritesShown() const { return spritesUsed_; }
    [[nodiscard]] size_t labelsShown() const { return labelsUsed_; }
    [[nodiscard]] playFieldEffects* getEffects() const { return effects_; }

private:
    engine::Sprite* sprite(const std::string& frame, const engine::Vec2& at, int z);
    engine::Label* number(int value, const engine::Vec2& at, int z);
    // `origin` is where the snake's own coordinates start (food sits inside its cell).
    void drawSnake(const spSnake& snake, const engine::Vec2& origin, int z);

    playFieldEffects* effects_ = nullptr;   // child
    std::vector<engine::Sprite*> sprites_;  // children, reused frame after frame
    std::vector<std::string> spriteFrames_;
    std::vector<engine::Label*> labels_;
    std::vector<int> labelValues_;
    size_t spritesUsed_ = 0;
    size_t labelsUsed_ = 0;
};
