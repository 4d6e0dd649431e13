#pragma once

#include "engine/math/Size.h"

class gameLayer;

// What the node around the play field reads of the screens around it, and the one thing it
// asks of them: the field of the run on screen, whether that run was lost, and a new run.
class fieldScreen {
public:
    virtual ~fieldScreen() = default;

    // The field of the run on screen; null when there is none.
    [[nodiscard]] virtual gameLayer* currentField() const = 0;
    // The run on screen was lost: the game over is the screen.
    [[nodiscard]] virtual bool runLost() const = 0;
    // An overlay is up above the field (the game over's offers its own ways on).
    [[nodiscard]] virtual bool overlayShown() const = 0;
    // A fresh run in place of the lost one.
    virtual void restartRun() = 0;
    // The screen in design units.
    [[nodiscard]] virtual engine::Size designSize() const = 0;
    // A nominal font size in the size for the language in use.
    [[nodiscard]] virtual float fontSize(float nominal) const = 0;
};
