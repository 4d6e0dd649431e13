#pragma once

#include <cstdint>

#include "engine/scene/Scene.h"

namespace engine {
class Node;
}

// Input: a few nodes running actions, a marker that follows touches and a back key that ends
// the run.
class InputDemo : public engine::Scene {
public:
    static InputDemo* create();
    bool init() override;

    [[nodiscard]] int getTouchesBegan() const { return _touchesBegan; }
    [[nodiscard]] int getTouchesEnded() const { return _touchesEnded; }
    [[nodiscard]] engine::Node* getMarker() const { return _marker; }

private:
    engine::Node* _marker = nullptr;  // child
    int _touchesBegan = 0;
    int _touchesEnded = 0;
};
