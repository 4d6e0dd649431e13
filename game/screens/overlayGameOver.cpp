/*
 * Shows the result of a run and decides how the player leaves it: continue, retry, share or a tap
 * back to the title. init builds the pieces from the play field's score, and startAnimation then
 * sets two clocks going: the continue offer's countdown and the short delay before taps count.
 * While the offer runs, the continue button covers the place of the hidden retry button;
 * timerFinish swaps them, whether the time ran out or a tap ended it. continueBtn doubles as the
 * state of the offer, so it and the pointers to its children are cleared together.
 */
#include "game/screens/overlayGameOver.h"

#include <algorithm>

#include "_common/SoundManager.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/spriteButton.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/flow/GameManager.h"
#include "game/flow/serviceSeam.h"
#include "game/play/model/gameLayer.h"
#include "game/screens/alertBox.h"
#include "game/screens/bestScore.h"
#include "game/screens/screenKit.h"
#include "game/screens/textMsgLabel.h"

namespace {

// This screen's layers.
constexpr int Z_SCORE_BOX = 100;
constexpr int Z_HINT = 5000;
// On a button, above its press shade: the picture, its text, then the countdown.
constexpr int Z_ON_BUTTON = 2000000;
constexpr int Z_ON_BUTTON_TEXT = Z_ON_BUTTON + 1;
constexpr int Z_ON_BUTTON_COUNT = Z_ON_BUTTON + 2;

constexpr float GAUGE_SCALE = 0.31481481f;
constexpr float ICON_SCALE = 0.25462964f;
constexpr const char* COUNTDOWN_KEY = "overlayGameOver_offer";

// A round button of "circle_64" tinted `colour`, with the grey gauge at its centre.
spriteButton* roundButton(engine::Color3B face, engine::Color3B gauge, engine::Sprite** gaugeOut) {
    spriteButton* button = spriteButton::create("circle_64");
    if (!button) return nullptr;
    button->setScale(3.f);
    if (engine::Node* sprite = button->getFaceSprite()) sprite->setColor(face);
    const engine::Size size = button->getContentSize();
    if (engine::Sprite* g = engine::Sprite::createWithSpriteFrameName("result_guage")) {
        g->setScale(GAUGE_SCALE);
        g->setColor(gauge);
        g->setPosition(size.width * 0.5f, size.height * 0.5f);
        button->addChild(g, Z_ON_BUTTON);
        // Left untouched when the gauge picture is missing, so a caller has to start its pointer
        // at null.
        if (gaugeOut) *gaugeOut = g;
    }
    return button;
}

engine::Label* buttonText(const char* key) {
    engine::Label* label = engine::Label::createWithSystemFont(
        screenKit::text(key), SYSTEM_FONT_REGULAR, GameManager::getInstance()->getFontSize(20));
    if (!label) return nullptr;
    label->setColor({20, 20, 20});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScale(0.44f);
    // A long text keeps the width a 90-unit one has at that scale.
    const float width = label->getContentSize().width;
    // At 0.44 a text 90 wide is drawn 39.6 wide; one 120 wide gets 39.6 / 120 = 0.33 and is drawn
    // just as wide.
    if (width > 90.f) label->setScale(39.6f / width);
    return label;
}

}  // namespace

overlayGameOver* overlayGameOver::create() {
    return engine::createWith<overlayGameOver>();
}

// The order matters in two places: the score box gets its final width before the score and the
// best are centred in it, and retry is built before the continue that hides it.
bool overlayGameOver::init() {
    if (!baseOverlay::init()) return false;
    setName("overlayGameOver");
    GameManager* gm = GameManager::getInstance();
    const bool reviewShown = gm->requestReview(this);
    const float w = gm->winSize().width;
    const float h = gm->winSize().height;

    screenKit::addScreenDim(this, {w, h}, {22, 22, 22}, 128);

    auto* box = screenKit::roundBox();
    // Without the box picture a plain node takes its place, so the score and the best still have a
    // parent and a size to be laid out in.
    scoreBox = box ? static_cast<engine::Node*>(box) : engine::Node::create();
    engine::Size boxSize{SCORE_BOX_MIN, SCORE_BOX_MIN};
    scoreBox->setContentSize(boxSize);
    scoreBox->setPosition(w * 0.5f, h * 0.5f + 200.f);
    addChild(scoreBox, Z_SCORE_BOX);

    // Without a play field the score counts as 0, and that 0 is also what updateHighScore receives
    // below.
    const unsigned long long score = gm->playField() ? gm->playField()->score : 0;
    scoreLabel = uiFontLabel::create(FONT_TYPE_3);
    if (scoreLabel) {
        scoreLabel->setScale(2.f);
        // A bright fill inside the font's dark rim: a dark tint merged them ("0" read as a slit).
        scoreLabel->setColor({255, 176, 32});
        scoreLabel->setNumber(score, false);
        // The label is shown at scale 2: the box is measured on what is drawn.
        const float shown = scoreLabel->getContentSize().width;
        // There are 20 units of margin on each side. A score shown 200 wide keeps the 270 box and
        // one shown 300 wide gets a 340 box. One shown 425 wide would need 465, so the box stops
        // at 380 and the label's scale drops to 2 * 340 / 425 = 1.6.
        if (SCORE_BOX_MIN < shown + 40.f) {
            boxSize.width = std::min(shown + 40.f, SCORE_BOX_MAX);
            if (shown + 40.f > SCORE_BOX_MAX) scoreLabel->setScale(2.f * 340.f / shown);
            scoreBox->setContentSize(boxSize);
        }
        scoreLabel->setAnchorPoint({0.5f, 0.5f});
        scoreLabel->setPosition(boxSize.width * 0.5f, boxSize.height * 0.5f + 30.f);
        scoreBox->addChild(scoreLabel, 10);
    }
    if (auto* best = bestScore::create(true)) {
        best->setPosition(boxSize.width * 0.5f, boxSize.height * 0.5f + 30.f - 110.f);
        if (boxSize.width < best->getTotalWidth() + 40.f)
            best->setScale((boxSize.width - 40.f) / best->getTotalWidth());
        scoreBox->addChild(best, 10);
        bestNode = best;
    }

    // The answer is kept for isNewBest, and a new best makes the score blink for as long as the
    // label lives.
    newBest = gm->updateHighScore(score);
    if (newBest && scoreLabel)
        scoreLabel->runAction(engine::RepeatForever::create(engine::Blink::create(0.8f, 1)));

    buildRetry(w, h);
    // Once a run has used its continue no offer is built, so retry stays visible from the start.
    if (!gm->getRunFlags().continueUsed) buildContinue(w, h);

    shareBtn = spriteButton::create("btn_share");
    if (shareBtn) {
        shareBtn->setPosition(w * 0.5f + 200.f, h * 0.5f - 70.f);
        addChild(shareBtn, 5);
        screenKit::onRelease(shareBtn, [this] { onShare(); });
    }
    // When requestReview returns true the clocks stay stopped, and the offer keeps its full time
    // until startAnimation is called from elsewhere.
    if (!reviewShown) startAnimation();
    return true;
}

void overlayGameOver::buildRetry(float w, float h) {
    // Retry has no countdown ring, so the gauge pointer is not asked for.
    retryBtn = roundButton({0, 180, 0}, {220, 220, 220}, nullptr);
    if (!retryBtn) return;
    const engine::Size size = retryBtn->getContentSize();
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("retry_icon")) {
        icon->setScale(ICON_SCALE);
        icon->setPosition(size.width * 0.5f, size.height * 0.5f + 6.f);
        retryBtn->addChild(icon, Z_ON_BUTTON);
    }
    if (engine::Label* text = buttonText("BTN_RETRY")) {
        text->setPosition(size.width * 0.5f, size.height * 0.5f - 20.f);
        retryBtn->addChild(text, Z_ON_BUTTON_TEXT);
    }
    retryBtn->setPosition(w * 0.5f, h * 0.5f - 70.f);
    addChild(retryBtn, 5);
    // A new run closes this overlay: nothing of it is touched afterwards.
    screenKit::onRelease(retryBtn, [] {
        screenKit::playClick();
        GameManager::getInstance()->gameRestart();
    });
}

// Puts the offer where retry stands, with a ring that fills and a number that counts down. The
// ring and the number are optional; startAnimation and update both cope without them.
void overlayGameOver::buildContinue(float w, float h) {
    engine::Sprite* gauge = nullptr;
    continueBtn = roundButton({255, 255, 150}, {180, 180, 180}, &gauge);
    if (!continueBtn) return;
    // Done after the button is known to exist: if it could not be made, retry must stay reachable.
    if (retryBtn) retryBtn->setVisible(false);
    const engine::Size size = continueBtn->getContentSize();
    if (gauge) {
        if (engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName("result_guage")) {
            fill->setColor({0, 150, 0});
            continueRing = engine::ProgressTimer::create(fill);
            if (continueRing) {
                continueRing->setType(engine::ProgressTimer::Type::RADIAL);
                continueRing->setPercentage(0.f);
                const engine::Size g = gauge->getContentSize();
                // The ring is a child of the gauge, so it is centred in the gauge's own
                // coordinates and takes on its scale.
                continueRing->setPosition(g.width * 0.5f, g.height * 0.5f);
                gauge->addChild(continueRing, 10);
            }
        }
    }
    if (engine::Label* text = buttonText("One_more_chance")) {
        text->setPosition(size.width * 0.5f, size.height * 0.5f + 10.f);
        continueBtn->addChild(text, Z_ON_BUTTON_TEXT);
    }
    countLabel = uiFontLabel::create(FONT_TYPE_4);
    if (countLabel) {
        countLabel->setScale(0.4f);
        countLabel->setColor({150, 0, 0});
        countLabel->setNumber(5, false);
        countLabel->setAnchorPoint({0.5f, 0.5f});
        countLabel->setPosition(size.width * 0.5f, size.height * 0.5f - 15.f);
        continueBtn->addChild(countLabel, Z_ON_BUTTON_COUNT);
    }
    continueBtn->setPosition(w * 0.5f, h * 0.5f - 70.f);
    addChild(continueBtn, 10);
    // Continuing closes this overlay: nothing of it is touched afterwards.
    screenKit::onRelease(continueBtn, [] {
        screenKit::playClick();
        GameManager::getInstance()->gameContinue();
    });
}

void overlayGameOver::startAnimation() {
    // A second call would run a second countdown and a second ready delay next to the first.
    if (started) return;
    started = true;
    if (continueBtn) {
        scheduleUpdate();
        // The end of the ring's fill is what ends the offer. Without a ring, a plain delay of the
        // same length on the overlay does it, so the offer runs out either way.
        if (continueRing) {
            continueRing->runAction(
                engine::Sequence::create(engine::ProgressFromTo::create(offerLeft, 0.f, 100.f),
                                         engine::CallFunc::create([this] { timerFinish(); })));
        } else {
            runAction(
                engine::Sequence::create(engine::DelayTime::create(offerLeft),
                                         engine::CallFunc::create([this] { timerFinish(); })));
        }
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(READY_DELAY),
                                       engine::CallFunc::create([this] { ready(); })));
}

// Drives the number alone; the offer itself is ended by the action set in startAnimation, not by
// offerLeft reaching zero.
void overlayGameOver::update(float dt) {
    if (!continueBtn) return;
    offerLeft -= dt;
    // Rounds up to whole seconds: 4.98 left gives 5.979 and shows 5, while exactly 4.0 left gives
    // 4.999 and shows 4.
    const int second = static_cast<int>(offerLeft + 0.999f);
    // The number changes once per second, not once per frame. The starting -1 lets the first
    // second through.
    if (second == lastShownSec || second < 0) return;
    lastShownSec = second;
    if (!countLabel) return;
    countLabel->setNumber(static_cast<unsigned long long>(second), false);
    // The previous shrink is stopped and the full scale restored before the next one starts. Each
    // number stands for 0.3 s and shrinks for 0.4 s, so it is gone 0.7 s into its second.
    countLabel->stopAllActions();
    countLabel->setScale(0.4f);
    countLabel->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                   engine::ScaleTo::create(0.4f, 0.f)));
}

// May run twice, for example when a tap ends the offer before the fallback delay fires; the null
// checks make the second run change nothing.
void overlayGameOver::timerFinish() {
    unscheduleUpdate();
    if (continueBtn) {
        continueBtn->removeFromParent();
        continueBtn = nullptr;
        // The ring and the number hang below the removed button, so their pointers must go with
        // it; update and isOfferRunning rely on the cleared ones.
        continueRing = nullptr;
        countLabel = nullptr;
    }
    if (retryBtn) retryBtn->setVisible(true);
}

void overlayGameOver::ready() {
    // A second listener would make one tap count twice.
    if (readyForTaps) return;
    readyForTaps = true;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Claiming the touch is what brings its end to onTouchEnded.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTap(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    const engine::Size win = GameManager::getInstance()->winSize();
    if (auto* hint = textMsgLabel::create(screenKit::text("Tap_to_continue"))) {
        hint->setPosition(win.width * 0.5f, win.height * 0.5f - 240.f);
        addChild(hint, Z_HINT);
    }
}

void overlayGameOver::onTap() {
    // Ends the offer first, while the overlay still exists, so no countdown is left running during
    // the change of screen.
    timerFinish();
    screenKit::playClick();
    // Going to the title closes this overlay: nothing of it is touched afterwards.
    GameManager::getInstance()->changeScene(SCENE_TITLE);
    SoundManager::getInstance()->resumeBgm();
}

void overlayGameOver::onShare() {
    screenKit::playClick();
    if (!serviceSeam::isNetworkAvailable()) {
        if (alertBox* alert = alertBox::createWithKey("MSG_NEED_NETWORK", 160))
            alert->addBtn(alertBox::BTN_OK, nullptr);
        return;
    }
    // A picture taken earlier is sent again, which skips the capture.
    if (!shotPath.empty()) {
        GameManager::getInstance()->realShare(shotPath, "");
        return;
    }
    // The picture arrives later; the overlay may be gone by then.
    serviceSeam::captureScreen([](bool ok, const std::string& path) {
        if (!ok || path.empty()) return;
        GameManager* gm = GameManager::getInstance();
        // Nothing of the overlay is captured; it is looked up again, and the cast gives null if
        // another kind of overlay is current. The path is then not remembered, but the picture is
        // still shared.
        if (auto* over = dynamic_cast<overlayGameOver*>(gm->curOverlay())) over->shotPath = path;
        gm->realShare(path, "");
    });
}
