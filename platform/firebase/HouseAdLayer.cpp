/*
 * Builds a full-screen ad and counts down until the time runs out or the player closes it by touch
 * or with the Back key. Both endings meet in finish, which marks the ad done, takes the layer out
 * of the scene and passes on whether it was watched. The _done flag keeps a later frame or key
 * from ending it a second time.
 */
#include "platform/firebase/HouseAdLayer.h"

#include <cmath>

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "platform/base/BackKeyListener.h"

using namespace engine;

namespace firebase::admob {

HouseAdLayer* HouseAdLayer::create(float seconds, Report report) {
    auto* layer = new HouseAdLayer();
    if (layer->initWithReport(seconds, std::move(report))) {
        layer->autorelease();
        return layer;
    }
    // A layer that failed to set up was never given to the autorelease pool, so it is deleted
    // directly.
    delete layer;
    return nullptr;
}

bool HouseAdLayer::initWithReport(float seconds, Report report) {
    const Size win = Director::getInstance()->getWinSize();
    if (!initWithColor({18, 24, 48, 250}, win.width, win.height)) return false;
    _remaining = seconds;
    _report = std::move(report);

    // Adds a centred label and returns it, or null when none could be made. Callers pass sizes and
    // positions as fractions of the window, so the layout scales with it.
    const auto text = [&](const std::string& s, float size, Vec2 at, Color4B colour) {
        Label* label =
            Label::createWithSystemFont(s, "DejaVu Sans", size, Size::ZERO, TextHAlignment::CENTER);
        if (!label) return label;
        label->setTextColor(colour);
        label->setPosition(at);
        addChild(label);
        return label;
    };
    text("ZANDORIKS", win.width * 0.11f, {win.width * 0.5f, win.height * 0.62f},
         {255, 214, 92, 255});
    text("Snakes climb. Blocks fall. Jewels wait.", win.width * 0.04f,
         {win.width * 0.5f, win.height * 0.54f}, {220, 228, 255, 255});
    text("Advertisement", win.width * 0.035f, {win.width * 0.5f, win.height * 0.93f},
         {160, 170, 200, 255});
    _countdown =
        text("", win.width * 0.06f, {win.width * 0.5f, win.height * 0.36f}, {255, 255, 255, 255});

    // The close button: a round mark in the top right corner.
    const float r = win.width * 0.055f;
    // The centre lies 1.6 radii in from both edges: a window 1000 wide gives r = 55 and a centre
    // 88 from the right and the top.
    const Vec2 closeAt{win.width - r * 1.6f, win.height - r * 1.6f};
    if (auto* back = LayerColor::create({255, 255, 255, 60}, r * 2.f, r * 2.f)) {
        back->setPosition(closeAt - Vec2{r, r});
        addChild(back);
    }
    text("X", r * 1.2f, closeAt, {255, 255, 255, 255});

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Only a claimed touch is swallowed and followed to its end, so every touch is accepted, on
    // the button or off it.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this, closeAt, r](Touch* touch, Event*) {
        const Vec2 p = touch->getLocation();
        // The area that reacts is a square somewhat larger than the mark: with r = 55 it reaches
        // 71.5 to each side of the centre.
        if (std::abs(p.x - closeAt.x) <= r * 1.3f && std::abs(p.y - closeAt.y) <= r * 1.3f)
            closeByPlayer();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    // Back does what the close button does, once the ad may be closed.
    listenForBackKey(this, [this] {
        if (mayClose()) closeByPlayer();
    });
    scheduleUpdate();
    // Shows the first number at once instead of leaving the label empty until the next frame.
    update(0.f);
    return true;
}

void HouseAdLayer::update(float dt) {
    if (_done) return;
    _remaining -= dt;
    if (_remaining <= 0.f) {
        finish(true);
        return;
    }
    // Rounded up so that the label never shows 0: 4.2 seconds left reads 5 and 0.3 reads 1. The
    // text is set again only when this number changes.
    const int second = static_cast<int>(std::ceil(_remaining));
    if (second != _shownSecond && _countdown) {
        _shownSecond = second;
        _countdown->setString("Reward in " + std::to_string(second));
    }
}

void HouseAdLayer::closeByPlayer() {
    if (!_done) finish(false);
}

void HouseAdLayer::finish(bool watched) {
    // Set before the report runs, so a close or an update that comes from inside it finds the ad
    // already finished.
    _done = true;
    unscheduleUpdate();
    // Moved to a local, so the function outlives the layer if the release below deletes it, and
    // what it captured goes when finish returns.
    Report report = std::move(_report);
    // Keeps this alive while the report runs, whatever it does to the scene.
    retain();
    removeFromParent();
    if (report) report(watched);
    release();
}

}  // namespace firebase::admob
