/*
 * Asks the player to sign in through a panel over a dimmed window and reports the choice through
 * one callback. Touches on the two buttons and the back key all lead to answer(), which removes
 * the dialog and then calls back. The button rectangles set during init serve both drawing and hit
 * testing.
 */
#include "platform/playgames/SignInDialog.h"

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "platform/base/BackKeyListener.h"

using namespace engine;

// Needs a callable answer: with an empty one, answer() returns early and the dialog stays up. The
// result is autoreleased, so it must be added to a scene before the pool drains.
SignInDialog* SignInDialog::create(const std::string& playerName, Answer answer) {
    auto* dialog = new SignInDialog();
    if (dialog->initWithAnswer(playerName, std::move(answer))) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool SignInDialog::initWithAnswer(const std::string& playerName, Answer onAnswer) {
    const Size win = Director::getInstance()->getWinSize();
    if (!initWithColor({0, 0, 0, 160}, win.width, win.height)) return false;
    _answer = std::move(onAnswer);
    // The panel's height also follows the window's width, which keeps its shape on any screen: 600
    // by 1000 gives a panel of 504 by 360 at (48, 320).
    const float w = win.width * 0.84f, h = win.width * 0.6f;
    const Vec2 origin{(win.width - w) * 0.5f, (win.height - h) * 0.5f};
    if (auto* panel = LayerColor::create({246, 246, 250, 255}, w, h)) {
        panel->setPosition(origin);
        addChild(panel);
    }
    const auto text = [&](const std::string& s, float size, Vec2 at, Color4B colour) {
        if (Label* l = Label::createWithSystemFont(s, "DejaVu Sans", size, Size::ZERO,
                                                   TextHAlignment::CENTER)) {
            l->setTextColor(colour);
            l->setPosition(at);
            addChild(l);
        }
    };
    const float cx = win.width * 0.5f;
    text("Play Games", w * 0.075f, {cx, origin.y + h * 0.85f}, {40, 140, 70, 255});
    text("Sign in as", w * 0.05f, {cx, origin.y + h * 0.66f}, {60, 60, 70, 255});
    text(playerName, w * 0.07f, {cx, origin.y + h * 0.52f}, {20, 20, 30, 255});
    const float bw = w * 0.4f, bh = h * 0.2f;
    // Across the panel the buttons span 0.06 to 0.46 and 0.54 to 0.94 of its width, leaving equal
    // margins and a gap of 0.08.
    _decline = Rect(origin.x + w * 0.06f, origin.y + h * 0.08f, bw, bh);
    _accept = Rect(origin.x + w * 0.54f, origin.y + h * 0.08f, bw, bh);
    const auto button = [&](const Rect& r, const char* label, Color4B colour, Color4B ink) {
        if (auto* b = LayerColor::create(colour, r.size.width, r.size.height)) {
            b->setPosition(r.origin);
            addChild(b);
        }
        text(label, bh * 0.4f,
             {r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.5f}, ink);
    };
    button(_decline, "Not now", {220, 222, 230, 255}, {50, 50, 60, 255});
    button(_accept, "Sign in", {46, 160, 84, 255}, {255, 255, 255, 255});

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // A touch that ends outside both buttons does nothing, and the dialog waits on.
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        const Vec2 p = touch->getLocation();
        if (_accept.containsPoint(p))
            this->answer(true);
        else if (_decline.containsPoint(p))
            this->answer(false);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    listenForBackKey(this, [this] { answer(false); });  // "Not now"
    return true;
}

void SignInDialog::answer(bool accepted) {
    // The stored callback doubles as the "not yet answered" mark, so a second touch or back key is
    // ignored.
    if (!_answer) return;
    Answer a = std::move(_answer);
    // A moved-from std::function is left in an unspecified state; clearing it makes the check
    // above reliable.
    _answer = nullptr;
    // Removal may drop the last other reference, so the dialog holds itself until the callback has
    // returned.
    retain();
    removeFromParent();
    // Called after the removal, so the callback finds the dialog already out of the scene.
    a(accepted);
    // May delete the dialog; no member may be used after it.
    release();
}
