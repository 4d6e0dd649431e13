#pragma once

namespace engine {
class Scene;
}

// Demo scenes of the UI toolkit: a 200-row recycling list, the buttons, the labels and the
// shader effects. Each is null only when the scene itself cannot be made; missing art is
// logged and left out.
struct UiDemoScenes {
    static engine::Scene* createList();
    static engine::Scene* createButtons();
    static engine::Scene* createLabels();
    static engine::Scene* createEffects();
};
