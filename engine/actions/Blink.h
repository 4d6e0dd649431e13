#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks the target a number of times (hidden for the first half of each blink, shown for the
// second); its visibility is restored when the action stops.
class Blink : public ActionInterval {
public:
    // Fewer than one blink is logged and taken as one.
    static Blink* create(float duration, int blinks);
    bool init(float duration, int blinks);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] Blink* clone() const override;
    // The same blinking: it has no direction.
    [[nodiscard]] Blink* reverse() const override;

private:
    int _blinks = 1;
    bool _originalVisible = true;
};

}  // namespace engine
