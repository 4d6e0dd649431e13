#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays an animation on a Sprite target: frame k of n shows from k/n of each loop on.
class Animate : public ActionInterval {
public:
    Animate() = default;
    ~Animate() override;

    // Null (with one log line) for a null animation.
    static Animate* create(Animation* animation);
    // Retains the animation; the duration is one pass times its loops.
    bool initWithAnimation(Animation* animation);

    [[nodiscard]] Animation* getAnimation() const { return _animation; }
    [[nodiscard]] Animate* clone() const override;
    // The frames in reverse order, with the same delay, loops and restoring.
    [[nodiscard]] Animate* reverse() const override;
    // A target that is not a sprite is logged and left as it is.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animation* _animation = nullptr;        // retained
    SpriteFrame* _originalFrame = nullptr;  // retained while running
    int _shownIndex = -1;
};

}  // namespace engine
