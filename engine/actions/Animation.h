#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// Frames shown in turn, each for delayPerUnit seconds, `loops` times (frames retained).
class Animation : public Ref {
public:
    Animation() = default;
    ~Animation() override;

    // Null frames are skipped; null (with one log line) when none is left or the delay is not
    // positive.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);
    // As createWithSpriteFrames; false where that gives null.
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    [[nodiscard]] const std::vector<SpriteFrame*>& getFrames() const { return _frames; }
    [[nodiscard]] float getDelayPerUnit() const { return _delayPerUnit; }
    [[nodiscard]] unsigned getLoops() const { return _loops; }
    // One pass over the frames.
    [[nodiscard]] float getDuration() const {
        return _delayPerUnit * static_cast<float>(_frames.size());
    }
    // Whether the sprite shows its first frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

private:
    std::vector<SpriteFrame*> _frames;
    float _delayPerUnit = 0.f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
