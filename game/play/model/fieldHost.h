#pragma once

class gameLayer;

// The calls of a play field back into the game around it.
class fieldHost {
public:
    virtual ~fieldHost() = default;

    // No snake is left on `field`.
    virtual void fieldGameOver(gameLayer& field) = 0;
    // A jewel was picked up on the field.
    virtual void fieldJewelTaken() = 0;
    // Whether this run shows the swipe tutorial; true only the first time it is asked.
    virtual bool fieldTakesTutorial() = 0;
};
