/*
 * Builds an animation from a frame list, a delay and a loop count, holding a reference on the
 * frames it keeps.
 */
#include "engine/actions/Animation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

Animation::~Animation() {
    // Balances the retains made in init, including after a failed init, since accepted frames are
    // already in _frames by then.
    for (SpriteFrame* f : _frames) f->release();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    return createWith<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* f : frames) {
        if (!f) continue;
        f->retain();
        _frames.push_back(f);
    }
    // The negated comparison also rejects NaN, and isfinite rejects infinity.
    if (_frames.empty() || !(delayPerUnit > 0.f) || !std::isfinite(delayPerUnit)) {
        logError("animation: needs frames and a positive delay (%zu frames, %g s)", _frames.size(),
                 static_cast<double>(delayPerUnit));
        return false;
    }
    _delayPerUnit = delayPerUnit;
    // Zero loops becomes one pass.
    _loops = loops == 0 ? 1 : loops;
    return true;
}

}  // namespace engine
