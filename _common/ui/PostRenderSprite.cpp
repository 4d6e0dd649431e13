/*
 * Draws a sprite's children into a texture and then shows that texture as the sprite's own
 * picture. Both passes go through visit(): update() calls it with _capturing set to fill the
 * texture, while the ordinary scene pass only draws the quad. Updates are scheduled only between
 * onEnter() and onExit().
 */
#include "_common/ui/PostRenderSprite.h"

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"

PostRenderSprite* PostRenderSprite::create(const engine::Size& size) {
    return engine::createWith<PostRenderSprite>(
        [&](PostRenderSprite* s) { return s->initWithSize(size); });
}

bool PostRenderSprite::initWithSize(const engine::Size& size) {
    engine::Size s = size;
    // One unusable side replaces both: 200 x 0 becomes the whole visible size, not 200 wide.
    if (s.width <= 0.f || s.height <= 0.f) s = engine::Director::getInstance()->getVisibleSize();
    _renderTexture =
        engine::RenderTexture::create(static_cast<int>(s.width), static_cast<int>(s.height));
    if (!_renderTexture) return false;
    engine::Texture2D* texture = _renderTexture->getTexture();
    if (!initWithTexture(texture, {{0.f, 0.f}, texture->getContentSize()})) return false;
    _renderTexture->setVisible(false);
    // As a child, the render texture is kept alive by the sprite.
    addChild(_renderTexture);
    // Render targets hold their rows bottom-up.
    setFlippedY(true);
    setAnchorPoint({0.f, 0.f});
    setPosition(0.f, 0.f);
    return true;
}

void PostRenderSprite::onEnter() {
    Sprite::onEnter();
    scheduleUpdate();
}

void PostRenderSprite::onExit() {
    unscheduleUpdate();
    Sprite::onExit();
}

void PostRenderSprite::update(float) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) return;
    _renderTexture->beginWithClear(0.f, 0.f, 0.f, 0.f);
    // Without the flag, visit() would draw the sprite's quad into the very texture it shows.
    _capturing = true;
    // The children land in the texture as they sit on the sprite.
    visit(*renderer, getParentToNodeTransform(), FLAGS_TRANSFORM_DIRTY);
    _capturing = false;
    _renderTexture->end();
}

void PostRenderSprite::visit(engine::Renderer& renderer,
                             const engine::AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    const engine::AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    if (_capturing) {
        sortAllChildren();
        for (engine::Node* child : _children) {
            if (child != _renderTexture) child->visit(renderer, world, parentFlags);
        }
        return;
    }
    // Children are not visited here, so they reach the screen only through the texture.
    draw(renderer, world, parentFlags);
}
