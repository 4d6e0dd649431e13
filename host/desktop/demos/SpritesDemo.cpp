/*
 * Lays out sprite features from top to bottom in one scene: a grid of frames, tinted and flipped
 * copies, a pulsing glow, stretched panels and a frame animation. init collects the frames into
 * one list that the grid, the tints and the animation share. The line below the grid is worked out
 * from the number of frames shown, and the tints, glow and panels hang from it.
 */
#include "host/desktop/demos/SpritesDemo.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/FlipX.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "host/desktop/demos/DemoAssets.h"

using namespace engine;

SpritesDemo* SpritesDemo::create() {
    return createWith<SpritesDemo>();
}

bool SpritesDemo::init() {
    if (!Scene::init()) return false;
    const Size size = getContentSize();
    addChild(LayerColor::create({24, 28, 40, 255}, size.width, size.height), -10);

    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("image/img_game.plist");
    std::vector<SpriteFrame*> sheet;
    for (const std::string& name : frames.getSpriteFrameNames())
        sheet.push_back(frames.getSpriteFrameByName(name));
    // One drawn frame keeps the list from being empty, which the tint row relies on when it takes
    // a remainder by the list's size.
    if (sheet.empty())
        sheet.push_back(SpriteFrame::createWithTexture(DemoAssets::dot(64), Rect(0, 0, 64, 64)));

    // A grid of the sheet's frames, each fitted into its cell.
    const int columns = 6;
    const float cell = size.width / columns;
    // At most 30 frames, five full rows of six.
    const size_t shown = std::min<size_t>(sheet.size(), 30);
    for (size_t i = 0; i < shown; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(sheet[i]);
        const Size c = s->getContentSize();
        // Fits the longer side into the cell less a 10 unit margin, without enlarging small
        // frames. The 1 in the inner maximum prevents a division by zero for an empty size.
        s->setScale(std::min(1.f, (cell - 10.f) / std::max({c.width, c.height, 1.f})));
        s->setPosition(cell * (static_cast<float>(i % columns) + 0.5f),
                       size.height - 60.f - cell * static_cast<float>(i / columns));
        addChild(s);
    }
    // Rounds the row count up: 7 frames give (7 + 5) / 6 = 2 rows, and 30 give 5.
    const float row =
        size.height - 80.f - cell * static_cast<float>((shown + columns - 1) / columns);

    // Tints and flips of one picture; the last one glows additively and spins.
    Texture2D* dot = DemoAssets::dot(96);
    const Color3B tints[4] = {{255, 80, 80}, {80, 255, 120}, {90, 140, 255}, {255, 220, 60}};
    for (int i = 0; i < 4; ++i) {
        // The index wraps, so a sheet with a single frame still fills the four places.
        Sprite* s = Sprite::createWithSpriteFrame(sheet[static_cast<size_t>(i) % sheet.size()]);
        s->setColor(tints[i]);
        s->setPosition(80.f + 150.f * static_cast<float>(i), row - 60.f);
        const Size c = s->getContentSize();
        s->setScale(100.f / std::max({c.width, c.height, 1.f}));
        // Together the two flips cover the four cases: none, horizontal, vertical and both.
        s->setFlippedX(i % 2 == 1);
        s->setFlippedY(i >= 2);
        addChild(s);
    }
    Sprite* glow = Sprite::createWithTexture(dot);
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    glow->setColor({255, 140, 40});
    glow->setPosition(size.width * 0.5f, row - 60.f);
    glow->setScale(2.5f);
    // Opacity swings between 80 and 255, one second each way, and ends where it began, so the loop
    // has no jump.
    glow->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(1.f, 80), FadeTo::create(1.f, 255))));
    addChild(glow, 5);

    // 9-slice panels: the corners stay crisp at any size.
    Texture2D* panel = DemoAssets::panel(48, {240, 240, 250, 255}, {60, 90, 200, 255});
    SpriteFrame* panelFrame = SpriteFrame::createWithTexture(panel, Rect(0, 0, 48, 48));
    const Size panelSizes[2] = {{260, 90}, {300, 200}};
    for (int i = 0; i < 2; ++i) {
        // The 16 unit centre inside the 48 unit frame leaves a 16 unit border on each side that is
        // not stretched.
        Scale9Sprite* p = Scale9Sprite::createWithSpriteFrame(panelFrame, Rect(16, 16, 16, 16));
        p->setContentSize(panelSizes[i]);
        p->setPosition(i == 0 ? 150.f : 470.f, row - 260.f);
        addChild(p);
        Label* l =
            Label::createWithSystemFont(i == 0 ? "260 x 90" : "300 x 200", "Helvetica-Bold", 26);
        l->setTextColor({30, 40, 90, 255});
        l->setPosition(p->getPosition());
        addChild(l, 1);
    }

    // Frame animation through the sheet, flipping each loop.
    if (sheet.size() >= 2) {
        std::vector<SpriteFrame*> cycle(
            sheet.begin(),
            sheet.begin() + static_cast<ptrdiff_t>(std::min<size_t>(sheet.size(), 8)));
        Sprite* anim = Sprite::createWithSpriteFrame(cycle[0]);
        anim->setPosition(size.width * 0.5f, 120.f);
        // Up to 8 frames at 0.15 seconds make a pass of at most 1.2 seconds. The second flip
        // restores the original direction before the loop starts over.
        anim->runAction(RepeatForever::create(Sequence::create(
            Animate::create(Animation::createWithSpriteFrames(cycle, 0.15f)), FlipX::create(true),
            Animate::create(Animation::createWithSpriteFrames(cycle, 0.15f)),
            FlipX::create(false))));
        addChild(anim);
    }
    return true;
}
