/*
 * Runs two snakes as decoration: init builds the left one, copies it for the right and draws both
 * once, then each scheduled update moves them by the same step and redraws them through the pool.
 * The snakes are models outside the scene graph; the pool's sprites are what is seen.
 */
#include "game/play/view/doubleSnake.h"

#include "engine/app/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/play/model/spSnake.h"
#include "game/play/view/snakeSprites.h"

namespace {
constexpr const char* SHEET = "image/img_game.plist";
constexpr int Z_SNAKE = 10;
constexpr int Z_NUMBER = 20;
}  // namespace

doubleSnake::doubleSnake() : pool_(this) {}

// Defined here because the unique_ptrs need the complete spSnake to delete it, and the header only
// declares that class.
doubleSnake::~doubleSnake() = default;

doubleSnake* doubleSnake::create(const fieldContext& context, int skin, int spacing, int tail,
                                 bool showNumbers) {
    return engine::createWith<doubleSnake>(context, skin, spacing, tail, showNumbers);
}

bool doubleSnake::init(const fieldContext& context, int skin, int spacing, int tail,
                       bool showNumbers) {
    if (!engine::Node::init()) return false;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (!cache.getSpriteFrameByName("block3")) cache.addSpriteFramesWithFile(SHEET);
    context_ = context;
    leftSnake = spSnake::create(context_, false, skin, {static_cast<float>(-(spacing / 2)), 0.0f},
                                tail, false);
    if (!leftSnake) return false;
    rightSnake = spSnake::create(leftSnake.get());
    if (!rightSnake) return false;
    rightSnake->position = {static_cast<float>(spacing / 2), 0.0f};
    leftSnake->showNum(showNumbers);
    rightSnake->showNum(showNumbers);
    // Draws the first picture at once: dt and the initial wiggleDx are both 0, so the step is
    // zero.
    update(0.0f);
    scheduleUpdate();
    return true;
}

void doubleSnake::update(float dt) {
    for (spSnake* snake : {leftSnake.get(), rightSnake.get()}) {
        snake->deltaMoveSnake({wiggleDx, dt * 300.0f}, false);
        snake->position.y = 0.0f;  // the head stays level; the body streams down behind it
    }
    wiggleTick = (wiggleTick + 1) % 40;
    // Ticks 0 to 9 step right, 10 to 29 left and 30 to 39 right: 10 - 20 + 10 = 0, so the sideways
    // steps cancel out every 40 frames. The next update uses the new step.
    wiggleDx = wiggleTick >= 10 && wiggleTick <= 29 ? -1.0f : 1.0f;
    drawSnakes();
}

void doubleSnake::drawSnakes() {
    const uint64_t now = engine::Director::getInstance()->getTotalFrames();
    pool_.begin();
    drawSnakeSprites(pool_, *leftSnake, {}, Z_SNAKE, Z_NUMBER, now);
    drawSnakeSprites(pool_, *rightSnake, {}, Z_SNAKE, Z_NUMBER, now);
    pool_.end();
}
