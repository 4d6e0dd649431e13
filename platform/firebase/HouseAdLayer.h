#pragma once

#include <functional>

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
}

namespace firebase::admob {

// The full-screen house ad: the game's name, a countdown and a close button; swallows every
// touch below it. Reports once: watched (the countdown ran out) or closed by the player.
class HouseAdLayer : public engine::LayerColor {
public:
    using Report = std::function<void(bool watched)>;

    static HouseAdLayer* create(float seconds, Report report);
    bool initWithReport(float seconds, Report report);

    void update(float dt) override;
    // What the close button does when a touch ends on it.
    void closeByPlayer();
    // The close button is there from the start: the player may leave at any moment, unrewarded.
    [[nodiscard]] bool mayClose() const { return !_done; }
    [[nodiscard]] float remaining() const { return _remaining; }

private:
    void finish(bool watched);

    float _remaining = 0.f;
    int _shownSecond = -1;
    bool _done = false;
    Report _report;
    engine::Label* _countdown = nullptr;  // owned by the scene graph
};

}  // namespace firebase::admob
