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
#include "game/flow/GameManager.h"
#include "game/play/bots/autoPlayer.h"
#include "game/play/model/gameLayer.h"
#include "game/play/view/playFieldView.h"

namespace {

// Over a lost field: the dim, then the hint to start again.
constexpr int Z_RETRY_DIM = 1999;
constexpr int Z_RETRY_HINT = 2000;

constexpr int RETRY_FRAMES = 120;
constexpr int TAP_DELAY_FRAMES = 45;  // a finger still on the glass does not retry at once

gameLayer* currentField() {
    return GameManager::getInstance()->playField();
}

// The built-in player's finger goes through the window like a real one.
void sendThroughWindow(autoPlayer::Phase phase, int id, const engine::Vec2& location) {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    using Code = engine::EventTouch::EventCode;
    const Code code = phase == autoPlayer::Phase::Began   ? Code::BEGAN
                      : phase == autoPlayer::Phase::Moved ? Code::MOVED
                                                          : Code::ENDED;
    view->injectTouch(code, id, location);
}

}  // namespace

playFieldNode* playFieldNode::create() {
    return engine::createWith<playFieldNode>();
}

playFieldNode::playFieldNode() = default;
playFieldNode::~playFieldNode() = default;

bool playFieldNode::init() {
    if (!engine::Layer::init()) return false;
    view_ = playFieldView::create();
    if (view_) addChild(view_);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (retryByTouch()) return false;
        gameLayer* field = currentField();
        return field && field->onTouchBegan(static_cast<int>(touch->getId()), touch->getLocation());
    };
    listener->onTouchMoved = [](engine::Touch* touch, engine::Event*) {
        if (gameLayer* field = currentField())
            field->onTouchMoved(static_cast<int>(touch->getId()), touch->getLocation());
    };
    listener->onTouchEnded = [](engine::Touch* touch, engine::Event*) {
        if (gameLayer* field = currentField())
            field->onTouchEnded(static_cast<int>(touch->getId()), touch->getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

void playFieldNode::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void playFieldNode::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

bool playFieldNode::retryByTouch() {
    GameManager* gm = GameManager::getInstance();
    if (autoplay_ || gm->curScene() != SCENE_GAME_OVER || gameOverFrames_ < TAP_DELAY_FRAMES ||
        gm->curOverlay())
        return false;
    gameOverFrames_ = 0;
    showRetryHint(false);
    gm->gameRestart();
    return true;
}

void playFieldNode::showRetryHint(bool show) {
    if (!show) {
        if (retryHint_) retryHint_->setVisible(false);
        if (retryDim_) retryDim_->setVisible(false);
        return;
    }
    GameManager* gm = GameManager::getInstance();
    if (!retryDim_) {
        // The lost field stays in sight, dimmed under the hint.
        retryDim_ =
            engine::LayerColor::create({0, 0, 0, 160}, gm->winSize().width, gm->winSize().height);
        if (retryDim_) addChild(retryDim_, Z_RETRY_DIM);
    }
    if (retryDim_) retryDim_->setVisible(true);
    if (!retryHint_) {
        retryHint_ = engine::Label::createWithSystemFont(
            LocalizeManager::getInstance()->getString("Tap_to_start"), SYSTEM_FONT_BOLD,
            gm->getFontSize(44));
        if (!retryHint_) return;
        retryHint_->setAnchorPoint({0.5f, 0.5f});
        addChild(retryHint_, Z_RETRY_HINT);
    }
    retryHint_->setPosition(gm->winSize().width * 0.5f, gm->winSize().height * 0.5f);
    retryHint_->setVisible(true);
}

void playFieldNode::setAutoplay(bool on) {
    autoplay_ = on;
    if (!on) player_.reset();
}

void playFieldNode::update(float dt) {
    gameLayer* field = currentField();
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
    GameManager* gm = GameManager::getInstance();
    if (gm->curScene() == SCENE_GAME_OVER) {
        ++gameOverFrames_;
        // After a lost run the built-in player takes a moment, then retries; a person is asked
        // to tap (until the game over screen exists, that is all it offers).
        if (!autoplay_) {
            // The game over screen offers its own ways on; the hint stands in where none is.
            showRetryHint(gameOverFrames_ >= TAP_DELAY_FRAMES && !gm->curOverlay());
            return;
        }
        if (gameOverFrames_ < RETRY_FRAMES) return;
        gm->gameRestart();
        field = currentField();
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
