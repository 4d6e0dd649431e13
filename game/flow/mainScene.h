#pragma once

#include "game/screens/_baseSceneLayer.h"

namespace engine {
class Scene;
}
class playFieldNode;

// The one scene after the intro: the background, the play field (z-order 100), the current
// overlay (1000), the busy indicator (2000000) and alerts (10000000). Routes the Back key.
class mainScene : public _baseSceneLayer {
public:
    static constexpr int FIELD_Z = 100;
    static constexpr int OVERLAY_Z = 1000;

    static mainScene* _this;

    // A scene holding a main scene layer named "mainScene".
    static engine::Scene* createScene();
    static mainScene* create();

    mainScene();
    ~mainScene() override;
    // Builds the background and the field's view, becomes the game manager's root and, unless
    // `openTitle` is false, opens the title.
    bool init() override;
    bool initWith(bool openTitle);
    void onEnter() override;
    void onAndroidBackPress() override;

    [[nodiscard]] playFieldNode* getFieldNode() const { return fieldNode; }

private:
    playFieldNode* fieldNode = nullptr;  // child
};
