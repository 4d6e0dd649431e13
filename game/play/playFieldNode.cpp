/*
 * Connects the current gameLayer to the scene: touches are passed on to it, and each frame it is
 * advanced and then synced to the view. The field is looked up through GameManager for every touch
 * and frame instead of being kept, so a replaced field is picked up at once. With autoplay on, an
 * autoPlayer steps before the field is updated, and its touches enter through the window view.
 */
#include "game/play/playFieldNode.h"

#include "_common/SoundManager.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/input/View.h"
#include "game/flow/GameManager.h"
#include "game/play/autoPlayer.h"
#include "game/play/gameLayer.h"
#include "game/play/playFieldView.h"

namespace {

constexpr int RETRY_FRAMES = 120;

gameLayer* currentField() {
    return GameManager::getInstance()->playField;
}

// The built-in player's finger goes through the window like a real one.
void sendThroughWindow(autoPlayer::Phase phase, int id, const engine::Vec2& location) {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    // The player gives design coordinates, while the view's touch handlers are fed window pixels.
    const engine::Vec2 pixel = view->convertDesignToWindow(location);
    const engine::WindowTouch touch{id, pixel.x, pixel.y};
    switch (phase) {
        case autoPlayer::Phase::Began:
            view->handleTouchesBegin({&touch, 1});
            break;
        case autoPlayer::Phase::Moved:
            view->handleTouchesMove({&touch, 1});
            break;
        case autoPlayer::Phase::Ended:
            view->handleTouchesEnd({&touch, 1});
            break;
    }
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
    listener->onTouchBegan = [](engine::Touch* touch, engine::Event*) {
        gameLayer* field = currentField();
        // Without a field the touch is declined; otherwise the field decides whether to take it.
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

void playFieldNode::setAutoplay(bool on) {
    autoplay_ = on;
    // With the player dropped, switching autoplay on again builds a new one even for the same
    // field.
    if (!on) player_.reset();
}

void playFieldNode::update(float dt) {
    gameLayer* field = currentField();
    if (field == nullptr) return;
    GameManager* gm = GameManager::getInstance();
    // After a lost run the built-in player takes a moment, then retries.
    if (autoplay_ && gm->curScene == SCENE_GAME_OVER) {
        // The first 119 frames leave here, so neither the field nor the view is updated during the
        // wait; the 120th resets the count and restarts.
        if (++gameOverFrames_ < RETRY_FRAMES) return;
        gameOverFrames_ = 0;
        gm->gameRestart();
        // The restart may have replaced or removed the field, so the pointer read at the top must
        // not be used past this point.
        field = currentField();
        if (field == nullptr) return;
    }
    // A field on screen is heard; one played without a scene stays silent.
    if (!field->soundPlayer) {
        // Only an empty slot is filled: a player set earlier is kept, and a new field gets its
        // sound on its first update here.
        field->soundPlayer = [](int id) {
            SoundManager::getInstance()->playEffect(SoundManager::NORMAL, id);
        };
    }
    if (autoplay_) {
        if (!player_ || playerField_ != field) {
            // A player is bound to the field it was built with, so another field needs another
            // player.
            player_ = std::make_unique<autoPlayer>(field, sendThroughWindow);
            playerField_ = field;
        }
        player_->step();
    }
    field->update(dt);
    if (view_) view_->sync(*field);
}
