#pragma once

#include <functional>

#include "engine/math/Vec2.h"

class gameLayer;

// A built-in player for demos, soak runs and balance figures. It sees what a player sees (the
// lines on screen) and steers only with a finger: the play field's touch handlers.
class autoPlayer {
public:
    enum class Phase { Began, Moved, Ended };
    // Where the finger's touches go, in design units. By default straight to the play field's
    // touch handlers; the host sends them through the window's input instead.
    using TouchSink = std::function<void(Phase, int id, const engine::Vec2& location)>;

    explicit autoPlayer(gameLayer* field, TouchSink sink = {});

    // Looks at the screen and moves the finger; call once before each frame of play.
    void step();
    // The column the player is steering for, -1 before the first look.
    [[nodiscard]] int targetColumn() const { return target_; }

private:
    [[nodiscard]] int chooseColumn(float headY, int bodyCnt, float centreX) const;
    void moveFinger(float dx);
    void liftFinger();

    void touch(Phase phase);

    gameLayer* field_;  // not owned
    TouchSink sink_;
    int stalledFrames_ = 0;
    int handsOffFrames_ = 0;
    float lastDx_ = 0.0f;
    float lastHeadY_ = 0.0f;
    bool fingerDown_ = false;
    engine::Vec2 finger_{320.0f, 300.0f};
    int target_ = -1;
    static constexpr int TOUCH_ID = 11;
};
