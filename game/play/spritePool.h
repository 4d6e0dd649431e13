#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// Sprites and number labels of the game's sheet, added once to a parent node and reused frame
// after frame: a view asks for what it shows this frame between begin() and end(), and
// whatever it did not ask for is hidden.
class spritePool {
public:
    explicit spritePool(engine::Node* parent) : parent_(parent) {}

    void begin();
    void end();
    // Gives back the sprites and labels the last frame did not use (a new run starts small
    // instead of keeping the longest snake's worth of sprites for ever).
    void trim();

    // A visible sprite of `frame` at `at`, reset to white, opaque, unscaled, unrotated and
    // centred; null when the frame is unknown.
    engine::Sprite* sprite(const std::string& frame, const engine::Vec2& at, int z);
    // A centred bitmap-font label showing `value`.
    engine::Label* number(int value, const engine::Vec2& at, int z);

    [[nodiscard]] size_t spritesShown() const { return spritesUsed_; }
    [[nodiscard]] size_t labelsShown() const { return labelsUsed_; }

private:
    engine::Node* parent_;                  // owns the pooled sprites and labels
    std::vector<engine::Sprite*> sprites_;  // children of parent_
    std::vector<std::string> spriteFrames_;
    std::vector<engine::Label*> labels_;
    std::vector<int> labelValues_;
    size_t spritesUsed_ = 0;
    size_t labelsUsed_ = 0;
};
