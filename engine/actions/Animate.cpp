/*
 * Turns an interval action's progress into sprite frames. Starting the action remembers and
 * retains the sprite's current frame, each update maps progress to a frame index, and stopping can
 * put the remembered frame back. The animation is held by reference, so clones share it, while a
 * reverse builds a new one.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate::~Animate() {
    if (_animation) _animation->release();
    if (_originalFrame) _originalFrame->release();
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logError("animate: no animation");
        return nullptr;
    }
    return createWith<Animate>([&](Animate* a) { return a->initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    // Four frames at 0.1 s with 3 loops give 0.4 * 3 = 1.2 s.
    initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    animation->retain();
    _animation = animation;
    return true;
}

Animate* Animate::clone() const {
    return create(_animation);
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(_animation->getFrames().rbegin(),
                                     _animation->getFrames().rend());
    Animation* reversed = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(),
                                                            _animation->getLoops());
    if (!reversed) return nullptr;
    // A new animation starts with restoring off, so the setting has to be carried over.
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No real index is -1, so the first update of every run sets a frame.
    _shownIndex = -1;
    // stop() keeps its reference, so a frame from an earlier run is released here.
    if (_originalFrame) _originalFrame->release();
    _originalFrame = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        _originalFrame = sprite->getSpriteFrame();
        if (_originalFrame) _originalFrame->retain();
    } else {
        logWarning("animate: the target is not a sprite; nothing will change");
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    // This is the frame from before the start, not the animation's first one.
    if (sprite && _animation->getRestoreOriginalFrame() && _originalFrame) {
        sprite->setSpriteFrame(_originalFrame);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite) return;
    const auto& frames = _animation->getFrames();
    const auto n = static_cast<int>(frames.size());
    const auto loops = static_cast<float>(_animation->getLoops());
    // With 2 loops and 4 frames, t = 0.625 gives pos 1.25; its fraction 0.25 times 4 selects index
    // 1.
    const float pos = std::clamp(t, 0.f, 1.f) * loops;
    // The last step stays on the last frame rather than wrapping to the first.
    int index = t >= 1.f
                    ? n - 1
                    : static_cast<int>(std::floor((pos - std::floor(pos)) * static_cast<float>(n)));
    index = std::clamp(index, 0, n - 1);
    // An unchanged index leaves the sprite alone, but the final step sets its frame regardless.
    if (index == _shownIndex && t < 1.f) return;
    _shownIndex = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace engine
