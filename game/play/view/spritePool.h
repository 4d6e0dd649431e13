#pragma once

#include <array>
#include <string>
#include <vector>

#include "_common/ui/uiFontLabel.h"
#include "engine/math/Vec2.h"

namespace engine {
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
    // A centred number label of the game's font type `type` at its own size showing `value`.
    uiFontLabel* number(unsigned long long value, const engine::Vec2& at, int z, TFONTTYPE type);

    [[nodiscard]] size_t spritesShown() const { return spritesUsed_; }
    [[nodiscard]] size_t labelsShown() const;

private:
    engine::Node* parent_;                  // owns the pooled sprites and labels
    std::vector<engine::Sprite*> sprites_;  // children of parent_
    std::vector<std::string> spriteFrames_;
    size_t spritesUsed_ = 0;
    // Per font type (1..4): each type has its own colour and scale, so labels are not shared.
    struct labels {
        std::vector<uiFontLabel*> nodes;  // children of parent_
        std::vector<unsigned long long> values;
        size_t used = 0;
    };
    std::array<labels, 5> labels_;
};
