#include "game/play/view/playFieldNode.h"

#include "_common/LocalizeManager.h"
#include "_common/SoundManager.h"
#include "_common/ui/LabelEx.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/input/View.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "game/play/bots/autoPlayer.h"
#include "game/play/model/gameLayer.h"
#include "game/play/view/fieldScreen.h"
#include "game/play/view/playFieldView.h"

namespace {

// Over a lost field: the dim, then the hint to start again.
constexpr int Z_RETRY_DIM = 1999;
constexpr int Z_RETRY_HINT = 2000;

// Both limits count updates, not seconds: at 60 frames a second they are 2 s and 0.75 s.
constexpr int RETRY_FRAMES = 120;
constexpr int TAP_DELAY_FRAMES = 45;  // a finger still on the glass does not retry at once

// The built-in player's finger goes through the window like a real one.
void sendThroughWindow(autoPlayer::Phase phase, int id, const engine::Vec2& location) {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    using Code = engine::EventTouch::EventCode;
    // Any phase other than Began or Moved is sent as ENDED.
    const Code code = phase == autoPlayer::Phase::Began   ? Code::BEGAN
                      : phase == autoPlayer::Phase::Moved ? Code::MOVED
                                                          : Code::ENDED;
    view->injectTouch(code, id, location);
}

}  // namespace

playFieldNode* playFieldNode::create(fieldScreen& screen) {
    return engine::createWith<playFieldNode>(screen);
}

playFieldNode::playFieldNode() = default;
playFieldNode::~playFieldNode() = default;

bool playFieldNode::init(fieldScreen& screen) {
    if (!engine::Layer::init()) return false;
    screen_ = &screen;
    view_ = playFieldView::create(screen);
    if (view_) addChild(view_);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (retryByTouch()) return false;
        gameLayer* field = screen_->currentField();
        return field && field->onTouchBegan(static_cast<int>(touch->getId()), touch->getLocation());
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        if (gameLayer* field = screen_->currentField())
            field->onTouchMoved(static_cast<int>(touch->getId()), touch->getLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (gameLayer* field = screen_->currentField())
            field->onTouchEnded(static_cast<int>(touch->getId()), touch->getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

void playFieldNode::onEnter() {
    engine::Layer::onEnter();
    // Paired with the unscheduling in onExit, so the field is stepped only while this node is on
    // stage.
    scheduleUpdate();
}

void playFieldNode::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

bool playFieldNode::retryByTouch() {
    if (autoplay_ || !screen_->runLost() || gameOverFrames_ < TAP_DELAY_FRAMES ||
        screen_->overlayShown())
        return false;
    gameOverFrames_ = 0;
    showRetryHint(false);
    screen_->restartRun();
    return true;
}

void playFieldNode::showRetryHint(bool show) {
    if (!show) {
        if (retryHint_) retryHint_->setVisible(false);
        if (retryDim_) retryDim_->setVisible(false);
        return;
    }
    const engine::Size win = screen_->designSize();
    if (!retryDim_) {
        // The lost field stays in sight, dimmed under the hint.
        retryDim_ = engine::LayerColor::create({0, 0, 0, 160}, win.width, win.height);
        if (retryDim_) addChild(retryDim_, Z_RETRY_DIM);
    }
    if (retryDim_) retryDim_->setVisible(true);
    if (!retryHint_) {
        retryHint_ = engine::Label::createWithSystemFont(
            LocalizeManager::getInstance()->getString("Tap_to_start"), SYSTEM_FONT_BOLD,
            screen_->fontSize(44));
        if (!retryHint_) return;
        retryHint_->setAnchorPoint({0.5f, 0.5f});
        addChild(retryHint_, Z_RETRY_HINT);
    }
    retryHint_->setPosition(win.width * 0.5f, win.height * 0.5f);
    retryHint_->setVisible(true);
}

void playFieldNode::setAutoplay(bool on) {
    autoplay_ = on;
    // Switching autoplay on again makes a fresh player, even for the same field.
    if (!on) player_.reset();
}

void playFieldNode::update(float dt) {
    gameLayer* field = screen_->currentField();
    if (field == nullptr) {
        // The field was closed (the title, a new screen): its picture goes with it.
        if (shownField_) {
            if (view_) view_->clear();
            showRetryHint(false);
            gameOverFrames_ = 0;
            shownField_ = false;
        }
        return;
    }
    shownField_ = true;
    if (screen_->runLost()) {
        ++gameOverFrames_;
        // After a lost run the built-in player takes a moment, then retries; a person is asked
        // to tap (until the game over screen exists, that is all it offers).
        if (!autoplay_) {
            // The game over screen offers its own ways on; the hint stands in where none is.
            showRetryHint(gameOverFrames_ >= TAP_DELAY_FRAMES && !screen_->overlayShown());
            return;
        }
        if (gameOverFrames_ < RETRY_FRAMES) return;
        screen_->restartRun();
        field = screen_->currentField();
        if (field == nullptr) return;
    }
    gameOverFrames_ = 0;
    showRetryHint(false);
    // A field on screen is heard; one played without a scene stays silent.
    if (!field->soundPlayer) {
        field->soundPlayer = [](int id) {
            SoundManager::getInstance()->playEffect(SoundManager::NORMAL, id);
        };
    }
    if (autoplay_) {
        if (!player_ || playerField_ != field) {
            player_ = std::make_unique<autoPlayer>(field, sendThroughWindow);
            playerField_ = field;
        }
        player_->step();
    }
    field->update(dt);
    if (view_) view_->sync(*field);
}
