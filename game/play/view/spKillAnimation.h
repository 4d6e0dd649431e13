#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Sprite.h"

// Where a snake dies: five frames of "snake_rm1".."snake_rm5" played once at 0.08 s each, then
// the sprite takes itself away.
class spKillAnimation : public engine::Sprite {
public:
    // Null when the frames are missing. The caller adds it to the scene; it plays from there.
    static spKillAnimation* create(const engine::Vec2& pos);
    using engine::Sprite::init;
    bool init(const engine::Vec2& pos);
    void finish();
};
