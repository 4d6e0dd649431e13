#pragma once

#include "engine/scene/Node.h"

// A full screen outside the play field. The game manager builds one per screen type, adds it to
// the main scene above the field and closes it when another screen is chosen.
class baseOverlay : public engine::Node {
public:
    // A plain full-screen node; the screens derive from it.
    static baseOverlay* create();
    bool init() override;
    // Leaves the scene graph (which lets go of the overlay).
    void selfClose();
};
