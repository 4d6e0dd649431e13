/*
 * Builds one scene that shows clipping, progress timers and a render texture side by side. init()
 * places everything once, and after that repeating actions drive the stripes, the ring and the
 * bar. The render texture differs: its content lives outside the scene tree, so init() enters it
 * by hand, a scheduled callback draws it each frame, and the exit callback undoes the entering.
 */
#include "host/desktop/demos/ClippingDemo.h"

#include "engine/actions/Actions.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "host/desktop/demos/DemoAssets.h"

using namespace engine;

namespace {

// Diagonal stripes that slide, to show what a clip lets through.
Node* stripes(float w, float h) {
    // The bars stand 80 apart, from -300 to 580 for a width of 300, and are twice the height so
    // that they still cover the area when tilted. The slide of 240 is three steps, one full round
    // of the colours.
    Node* n = Node::create();
    const Color4B colors[3] = {{230, 80, 60, 255}, {250, 200, 60, 255}, {60, 160, 230, 255}};
    for (int i = 0; i < 12; ++i) {
        LayerColor* bar = LayerColor::create(colors[i % 3], 30, h * 2);
        bar->setPosition(-w + 40.f * static_cast<float>(i) * 2.f, -h / 2);
        bar->setRotation(30);
        n->addChild(bar);
    }
    n->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(2.f, {240, 0}), MoveBy::create(2.f, {-240, 0}))));
    return n;
}

}  // namespace

ClippingDemo* ClippingDemo::create() {
    return createWith<ClippingDemo>();
}

bool ClippingDemo::init() {
    // Comes first because the layout below reads the scene's content size.
    if (!Scene::init()) return false;
    const Size size = getContentSize();
    addChild(LayerColor::create({34, 34, 44, 255}, size.width, size.height), -10);
    // One picture serves both stencils. Its alpha falls evenly from the centre to the rim, so the
    // threshold of 0.5 cuts at about half the radius.
    Texture2D* dot = DemoAssets::dot(128);

    const bool inverted[2] = {false, true};
    for (int i = 0; i < 2; ++i) {
        Sprite* stencil = Sprite::createWithTexture(dot);
        stencil->setScale(1.8f);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(0.5f);
        clip->setInverted(inverted[i]);
        clip->setPosition(size.width * (i == 0 ? 0.28f : 0.72f), size.height - 200.f);
        clip->addChild(stripes(300, 300));
        if (inverted[i]) {
            // Inverted shows everything but the shape, so keep it to a frame around it.
            Sprite* bounds = Sprite::createWithTexture(dot);
            bounds->setScale(2.4f);
            ClippingNode* outer =
                ClippingNode::create(LayerColor::create({255, 255, 255, 255}, 300, 300));
            // The layer's origin is its lower left corner, so half its size back centres the 300
            // by 300 window on the clipping node.
            outer->getStencil()->setPosition(-150, -150);
            outer->setPosition(clip->getPosition());
            // The outer node has taken over the position; keeping it here as well would shift the
            // clip twice.
            clip->setPosition(0, 0);
            outer->addChild(clip);
            addChild(outer);
        } else {
            addChild(clip);
        }
    }

    // Radial progress running round and round, and a bar filling from the left.
    Sprite* ringPicture =
        Sprite::createWithTexture(DemoAssets::panel(48, {90, 220, 120, 255}, {20, 120, 50, 255}));
    ProgressTimer* radial = ProgressTimer::create(ringPicture);
    radial->setScale(4.f);
    radial->setPosition(size.width * 0.28f, size.height * 0.42f);
    // Each round takes three seconds and then jumps from 100 back to 0.
    radial->runAction(RepeatForever::create(ProgressFromTo::create(3.f, 0, 100)));
    addChild(radial);
    ProgressTimer* bar = ProgressTimer::create(
        Sprite::createWithTexture(DemoAssets::panel(48, {250, 180, 60, 255}, {160, 90, 20, 255})));
    bar->setType(ProgressTimer::Type::BAR);
    // The midpoint at x 0 pins the left edge, and the change rate of {1, 0} lets only the width
    // follow the percentage.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setScale(5.f, 1.2f);
    bar->setPercentage(65);
    bar->setPosition(size.width * 0.72f, size.height * 0.42f);
    bar->runAction(RepeatForever::create(ProgressFromTo::create(2.f, 10, 100)));
    addChild(bar);

    // A render texture redrawn every frame from nodes outside the tree.
    if (RenderTexture* rt = RenderTexture::createForScreen(256, 128)) {
        rt->setPosition(size.width / 2, 160.f);
        addChild(rt);
        Node* art = Node::create();
        Sprite* back = Sprite::createWithTexture(
            DemoAssets::panel(48, {70, 70, 160, 255}, {200, 200, 255, 255}));
        // Stretches the 48 pixel panel over the full 256 by 128 of the texture. Positions inside
        // `art` are in the texture's own space, so {128, 64} is its middle.
        back->setScale(256.f / 48.f, 128.f / 48.f);
        back->setPosition(128, 64);
        art->addChild(back);
        Label* caption = Label::createWithSystemFont("render texture", "Helvetica-Bold", 30);
        caption->setPosition(128, 64);
        // Starting at -12 makes the turn of 24 swing evenly, to +12 and back.
        caption->setRotation(-12.f);
        caption->runAction(RepeatForever::create(
            Sequence::create(RotateBy::create(2.f, 24.f), RotateBy::create(2.f, -24.f))));
        art->addChild(caption);
        // The scene keeps the art alive; it is not in the tree, so its actions are stepped by
        // entering it by hand.
        art->retain();
        art->onEnter();
        // Pairs with the retain() and onEnter() above. Without it the art would outlive the scene
        // with its actions still entered.
        setOnExitCallback([art] {
            art->onExit();
            art->release();
        });
        // The raw pointers stay valid while this runs: `rt` is a child of the scene and `art` is
        // retained until the scene exits.
        schedule(
            [rt, art](float) {
                // Clearing to transparent removes the last frame's picture; otherwise the turning
                // caption would leave a trail. Drawing must happen between begin and end.
                rt->beginWithClear(0, 0, 0, 0);
                rt->render(art);
                rt->end();
            },
            "fill-render-texture");
    }
    Label* l = Label::createWithSystemFont("Clipping · progress", "Helvetica-Bold", 36);
    l->setPosition(size.width / 2, size.height - 40.f);
    addChild(l, 10);
    return true;
}
