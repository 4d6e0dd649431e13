#pragma once

#include "engine/scene/Node.h"

class spriteButton;

// The busy indicator: a spinning sprite in a dark box over the main scene, with a full-screen
// touch blocker that can be switched on and off. At most one exists.
class uiIndicator : public engine::Node {
public:
    static uiIndicator* _this;

    // Shows the indicator (once) and makes it block touches or let them through.
    static void start(bool block);
    static void stop();
    [[nodiscard]] static bool HasIndicator() { return _this != nullptr; }

    uiIndicator();
    ~uiIndicator() override;
    bool init() override;
    void setBlock(bool block);

    [[nodiscard]] spriteButton* getBlocker() const { return blocker; }

private:
    spriteButton* blocker = nullptr;  // child
};
