/*
 * A sprite that plays once and then removes itself: init() gathers the frames and starts a
 * sequence whose last step calls finish(). Pointers to it should not be kept beyond that.
 */
#include "game/play/view/spKillAnimation.h"

#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/render/SpriteFrameCache.h"

spKillAnimation* spKillAnimation::create(const engine::Vec2& pos) {
    return engine::createWith<spKillAnimation>(pos);
}

bool spKillAnimation::init(const engine::Vec2& pos) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    // Missing frames are skipped and shorten the animation: three found frames last 3 * 0.08 =
    // 0.24 s. Creation fails for want of frames only when none is found.
    for (int i = 1; i <= 5; ++i)
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName("snake_rm" + std::to_string(i)))
            frames.push_back(frame);
    if (frames.empty() || !initWithSpriteFrame(frames.front())) return false;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.08f);
    if (!animation) return false;
    setPosition(pos);
    setScale(0.9f);
    runAction(engine::Sequence::create(engine::Animate::create(animation),
                                       engine::CallFunc::create([this] { finish(); })));
    return true;
}

void spKillAnimation::finish() {
    removeFromParent();
}
