/*
 * Builds a scene that shows at a glance whether actions and input work. init() makes two squares
 * that move for ever, a marker, and two listeners whose callbacks drive the marker, count touches
 * and write to the log. A press sends the marker gliding to the finger, a drag pins it there, and
 * a release makes it pulse. The callbacks use `this` and _marker, so the marker is created before
 * they are registered.
 */
#include "host/desktop/demos/InputDemo.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

using namespace engine;

InputDemo* InputDemo::create() {
    return createWith<InputDemo>();
}

bool InputDemo::init() {
    if (!Scene::init()) return false;
    const Size size = getContentSize();
    // Plain coloured squares, so the demo shows something with no generated assets at all.
    auto square = [](const Color4B& c, float side) {
        LayerColor* s = LayerColor::create(c, side, side);
        // With the anchor in the middle a position means the square's centre, so the spinner turns
        // in place and the marker sits centred under the finger.
        s->setIgnoreAnchorPointForPosition(false);
        s->setAnchorPoint({0.5f, 0.5f});
        return s;
    };
    addChild(LayerColor::create({28, 30, 40, 255}, size.width, size.height), -10);
    if (Label* title =
            Label::createWithSystemFont("Touch or drag anywhere", "Helvetica-Bold", 36)) {
        title->setPosition(size.width * 0.5f, size.height - 60.f);
        addChild(title, 4);
    }

    Node* spinner = square({90, 160, 240, 255}, 100.f);
    spinner->setPosition(size.width * 0.5f, size.height * 0.75f);
    // A full turn every 2 seconds ends at the angle it began with, so the repeat shows no jump.
    spinner->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
    addChild(spinner, 1);

    Node* bouncer = square({250, 190, 60, 255}, 60.f);
    bouncer->setPosition(size.width * 0.2f, size.height * 0.4f);
    // The square starts at 0.2 of the width and moves 0.6, so it turns at 0.8; there and back
    // takes 3 seconds.
    auto* across = EaseSineInOut::create(MoveBy::create(1.5f, {size.width * 0.6f, 0.f}));
    bouncer->runAction(RepeatForever::create(Sequence::create(across, across->reverse())));
    addChild(bouncer, 2);

    _marker = square({240, 80, 90, 255}, 40.f);
    _marker->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(_marker, 3);

    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](Touch* t, Event*) {
        ++_touchesBegan;
        const Vec2 p = t->getLocation();
        logInfo("demo: touch began at (%.1f, %.1f)", static_cast<double>(p.x),
                static_cast<double>(p.y));
        // A glide still running from an earlier press would add its moves to the new one, and the
        // marker would miss the finger.
        _marker->stopAllActions();
        _marker->runAction(EaseOut::create(MoveTo::create(0.25f, p), 2.f));
        // Returning true claims the touch, which is what makes its moved and ended events arrive
        // here.
        return true;
    };
    // Dragging takes over from the glide (moves add up, so the glide would carry on past).
    touch->onTouchMoved = [this](Touch* t, Event*) {
        _marker->stopAllActions();
        _marker->setPosition(t->getLocation());
        // A fading trail shows the path of the finger.
        LayerColor* dot = LayerColor::create({240, 80, 90, 160}, 12.f, 12.f);
        dot->setIgnoreAnchorPointForPosition(false);
        dot->setAnchorPoint({0.5f, 0.5f});
        dot->setPosition(t->getLocation());
        addChild(dot, 2);
        // Each move adds a dot, so each removes itself after its 0.8 second fade; otherwise a long
        // drag would pile up invisible nodes.
        dot->runAction(Sequence::create(FadeOut::create(0.8f), RemoveSelf::create()));
    };
    touch->onTouchEnded = [this](Touch* t, Event*) {
        ++_touchesEnded;
        // The glide is not stopped here: after a quick tap the marker pulses while still on its
        // way, since scale and position do not disturb each other.
        _marker->runAction(
            Sequence::create(ScaleTo::create(0.1f, 1.5f), ScaleTo::create(0.1f, 1.f)));
        const Vec2 p = t->getLocation();
        logInfo("demo: touch ended at (%.1f, %.1f)", static_cast<double>(p.x),
                static_cast<double>(p.y));
    };
    EventDispatcher::getShared()->addEventListenerWithSceneGraphPriority(touch, this);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
        // Acts on release and ignores every key but back.
        if (code != EventKeyboard::KeyCode::KEY_BACK) return;
        logInfo("demo: back key, ending");
        Director::getInstance()->end();
    };
    EventDispatcher::getShared()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}
