/*
 * Builds a square remote picture and lays one tinted corner frame over each of its four corners.
 */
#include "_common/network/roundAsyncSprite.h"

#include "engine/scene/Sprite.h"

roundAsyncSprite* roundAsyncSprite::createCustom(const engine::Color3B& cornerColour) {
    return engine::createWith<roundAsyncSprite>(
        [&](roundAsyncSprite* s) { return s->initRound(cornerColour); });
}

bool roundAsyncSprite::initRound(const engine::Color3B& cornerColour) {
    if (!initCustom(nullptr)) return false;
    setContentSize({SIDE, SIDE});
    // One frame serves all corners, turned by quarter steps. Each point lies one unit outside the
    // square, such as (-1, 257).
    const struct {
        float x, y, rotation;
    } corners[] = {{-1.f, SIDE + 1.f, -90.f},
                   {SIDE + 1.f, SIDE + 1.f, 0.f},
                   {-1.f, -1.f, 180.f},
                   {SIDE + 1.f, -1.f, 90.f}};
    for (const auto& c : corners) {
        engine::Sprite* corner = engine::Sprite::createWithSpriteFrameName("round_edge");
        // A missing frame leaves that corner square; the sprite is still created.
        if (!corner) continue;
        corner->setColor(cornerColour);
        corner->setAnchorPoint({1.f, 1.f});
        corner->setPosition(c.x, c.y);
        corner->setRotation(c.rotation);
        addChild(corner, 10);
    }
    return true;
}
