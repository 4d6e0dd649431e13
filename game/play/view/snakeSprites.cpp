/*
 * Turns the state of one snake into requests to the sprite pool and keeps nothing between calls.
 * The skin manager decides how each part looks, and blinking, fading and spinning are worked out
 * from frame counts instead of running actions, so the same state and frame give the same picture.
 * Calls belong between the pool's begin() and end(). As the pool resets each sprite it hands out,
 * only what differs from those defaults is set here.
 */
#include "game/play/view/snakeSprites.h"

#include <algorithm>
#include <cmath>

#include "_common/PointUtil.h"
#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "game/play/model/spSnake.h"
#include "game/play/view/spritePool.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"

using engine::Vec2;

bodyBlink bodyBlink::at(float seconds) {
    constexpr float CYCLE = 0.8f;  // both sequences repeat every 0.8 s
    const float t = std::fmod(std::max(seconds, 0.0f), CYCLE);
    bodyBlink blink;
    // Even fifths of a second are the flipped ones, so a new segment starts flipped. At t = 0.25
    // the quotient 1.25 is cut to 1, which is odd, so it is not flipped, and the opacity is 255 -
    // 155 * 0.25 / 0.3, rounded to 126.
    blink.flipped = static_cast<int>(t / 0.2f) % 2 == 0;
    float opacity = 255.0f;
    if (t < 0.3f)
        opacity = 255.0f - 155.0f * (t / 0.3f);
    else if (t < 0.7f)
        opacity = 100.0f + 155.0f * ((t - 0.3f) / 0.4f);
    blink.opacity = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 255.0f)));
    return blink;
}

void drawSnakeSprites(spritePool& pool, const spSnake& snake, const Vec2& origin, int z,
                      int numberZ, uint64_t nowFrame) {
    const skinManager* skins = skinManager::getInstance();
    const float interval = engine::Director::getInstance()->getAnimationInterval();
    // A food visual counts its number in bodyCnt but has one sprite.
    const int parts = std::min(snake.bodyCnt, static_cast<int>(snake.bodies.size()));
    // The index is signed so that the loop can end below 0; with no parts it draws nothing, and
    // the label and marks still follow.
    for (int i = parts - 1; i >= 0; --i) {
        const snakeBodyPart& part = snake.bodies[static_cast<size_t>(i)];
        if (!part.visible) continue;
        const skinBodyLook look = skins->getBodyLook(snake.skinIdx, snake.colorIdx, i);
        const Vec2 at = origin + snake.position + part.position;
        engine::Sprite* s = pool.sprite(look.frame, at, z + (i == 0 ? 1 : 0));
        if (!s) continue;
        s->setScale(look.scale.x, look.scale.y);
        s->setRotation(part.rotation);
        if (look.tinted) s->setColor(look.color);
        if (look.flipAndFade && i > 0) {
            // Frame counts are unsigned, so a birth frame later than now is treated as age 0
            // instead of wrapping round. Each part has its own birth frame, so parts born apart
            // blink out of step.
            const uint64_t age = nowFrame > part.bornFrame ? nowFrame - part.bornFrame : 0;
            const bodyBlink blink = bodyBlink::at(static_cast<float>(age) * interval);
            if (blink.flipped) s->setScaleX(-look.scale.x);
            s->setOpacity(blink.opacity);
        }
        if (look.anchorBottom && i > 0) {
            // Stretched from this part up to the one before it, so the body reads as a line.
            const Vec2 previous =
                i == 1 ? Vec2() : snake.bodies[static_cast<size_t>(i - 1)].position;
            const float height = s->getContentSize().height;
            // The bottom anchor pins the picture to this part, so the rotation and stretch extend
            // it towards the previous one. A frame 20 high with the parts 35 apart gets a y scale
            // of 1.75. A zero height skips the division.
            s->setAnchorPoint({0.5f, 0.0f});
            s->setRotation(PointUtil::getInstance()->getAngle360Node(part.position, previous));
            if (height > 0.0f) s->setScaleY(part.position.distance(previous) / height);
        }
        // With fewer than two parts there is no tail, so a lone head keeps its picture. The part's
        // own sprite has already been taken from the pool and is made transparent instead of given
        // back.
        if (!look.tailFrame.empty() && i == parts - 1 && parts >= 2) {
            // The last part shows the tail picture instead of its own.
            s->setOpacity(0);
            if (engine::Sprite* tail = pool.sprite(look.tailFrame, at, z)) {
                tail->setRotation(part.rotation);
                tail->setScale(look.scale.x, look.scale.y);
                tail->setOpacity(100);
                if (look.tinted) tail->setColor(look.color);
            }
        }
    }
    if (snake.labelVisible)
        pool.number(static_cast<unsigned>(std::max(snake.labelNumber, 0)),
                    origin + snake.position + Vec2(0.0f, 40.0f), numberZ, FONT_TYPE_2);
    const Vec2 head = origin + snake.position;
    const auto since = [&](uint64_t frame) {
        return static_cast<float>(nowFrame > frame ? nowFrame - frame : 0) * interval;
    };
    if (snake.magnetShown) {
        const float t = since(snake.magnetSinceFrame);
        if (engine::Sprite* circle = pool.sprite("circle_64", head, z - 1)) {
            // Scales the picture to the diameter of the pull: a range of 224 gives 448 / 64 = 7.
            // At z - 1 the circle lies under the body.
            circle->setScale(2.0f * itemManager::getInstance()->getMagnetRange() / 64.0f);
            circle->setColor({0, 255, 0});
            // Fades from 32 to 4 over its first second.
            circle->setOpacity(
                static_cast<uint8_t>(std::lround(32.0f - 28.0f * std::min(t, 1.0f))));
        }
        if (engine::Sprite* mark = pool.sprite("magnet_mode", head, z + 2)) {
            mark->setScale(0.5f);
            mark->setOpacity(128);
            mark->setRotation(std::fmod(t * 340.0f, 360.0f));  // 170 degrees every 0.5 s
        }
    }
    if (snake.boosterShown) {
        if (engine::Sprite* flame = pool.sprite("booster_mode", head, z + 3)) {
            // Pulses every 0.2 s: down to scale 0.8 and opacity 180 and back, turning 20 degrees.
            const float t = since(snake.boosterSinceFrame);
            const float phase = std::fmod(t, 0.2f) / 0.1f;  // 0..2
            // Folds the phase into a triangle from 0 to 1 and back: 0.05 s and 0.15 s both give
            // 0.5, and so a scale of 0.9.
            const float dip = phase < 1.0f ? phase : 2.0f - phase;
            // The blend function needs no undoing here, because the pool restores it when it next
            // hands out the sprite.
            flame->setBlendFunc(engine::BlendFunc::ADDITIVE);
            flame->setScale(1.0f - 0.2f * dip);
            flame->setOpacity(static_cast<uint8_t>(std::lround(255.0f - 75.0f * dip)));
            flame->setRotation(std::fmod(t * 100.0f, 360.0f));
        }
    }
}
