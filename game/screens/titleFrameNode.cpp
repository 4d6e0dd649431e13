/*
 * Shows the title logo with a shine that sweeps back and forth, clipped to the logo's own shape,
 * while the whole node fades in. The same sprite frame is used twice, as the visible logo and as
 * the stencil. Without a logo, init still succeeds and leaves the node empty.
 */
#include "game/screens/titleFrameNode.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Sprite.h"

titleFrameNode* titleFrameNode::create() {
    return engine::createWith<titleFrameNode>();
}

bool titleFrameNode::init() {
    if (!engine::ClippingNode::init()) return false;
    // Passes the node's opacity on to the logo and the shine; without it the fade-in below would
    // not reach them.
    setCascadeOpacityEnabled(true);
    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("game_title");
    if (!logo) return true;
    const engine::Size size = logo->getContentSize();
    setContentSize(size);
    logo->setPosition(size.width * 0.5f, size.height * 0.5f);
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName("game_title");
    if (stencil) stencil->setPosition(logo->getPosition());
    setAlphaThreshold(0.05f);
    setStencil(stencil);
    addChild(logo, 1);
    if (engine::Sprite* shine = engine::Sprite::createWithSpriteFrameName("game_title_park")) {
        shine->setBlendFunc({engine::BlendFunc::SRC_ALPHA, engine::BlendFunc::ONE});
        const float y = size.height * 0.5f;
        const float x = size.width * 0.5f;
        // The sweep runs from one logo width left of the centre to one width right: for a 400 wide
        // logo, x goes from -200 to 600 and back in four seconds.
        shine->setPosition(x - size.width, y);
        addChild(shine, 2);
        shine->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(2.f, {x + size.width, y}),
                                     engine::MoveTo::create(2.f, {x - size.width, y}))));
    }
    setOpacity(0);
    runAction(engine::FadeIn::create(2.f));
    return true;
}
