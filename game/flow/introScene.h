#pragma once

#include <functional>
#include <string>

#include "game/screens/_baseSceneLayer.h"

#include "engine/math/Color.h"

namespace engine {
class Scene;
class Sprite;
class Texture2D;
namespace ui {
class Layout;
}
}  // namespace engine

// The first scene: the splash while the saved state comes up, the version check against the
// versions the maker publishes, then the main scene.
class introScene : public _baseSceneLayer {
public:
    static introScene* _this;

    // A scene holding an intro layer named "introScene".
    static engine::Scene* createScene();
    static introScene* create();
    // Starts decoding the splash on a worker thread, so that it is ready when GL is.
    static void decodeSplashEarly();

    introScene();
    ~introScene() override;
    bool init() override;

    void firstProc();
    void checkVersion();
    void replaceMainScene();
    void realReplaceMainScene();

    // -1 when `a` is older than `b`, 1 when newer, 0 when equal; missing or non-numeric parts
    // count as 0 ("1.2" equals "1.2.0").
    static signed char compareVersion(const std::string& a, const std::string& b);

    // Where the progress record lives (the document folder's "config/" by default).
    static std::string configFolder;
    // Called once the saved state is up, before the version check.
    static std::function<void()> onRecordsUp;

    [[nodiscard]] engine::Sprite* getSplash() const { return splash; }
    [[nodiscard]] engine::ui::Layout* getBackdrop() const { return backdrop; }
    // The colour along a picture's edges (the middle value of each channel over the outermost
    // rows and columns): the bars around a splash that does not fill the screen take it. White
    // when the picture holds no pixels.
    [[nodiscard]] static engine::Color3B edgeColour(const engine::Texture2D& picture);

private:
    void after(float seconds, void (introScene::*step)());

    engine::Sprite* splash = nullptr;        // child of the backdrop
    engine::ui::Layout* backdrop = nullptr;  // child
};
