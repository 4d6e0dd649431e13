/*
 * Launches the game into the director's existing view: sizes are settled first, then a scene
 * holding the play field is run, and only then is the game started. Going to the background stops
 * the director's animation and returning restarts it.
 */
#include "host/desktop/GameplayApplication.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/View.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/play/playFieldNode.h"

using namespace engine;

bool GameplayApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    View* view = director->getOpenGLView();
    if (!view) {
        logError("game: no view to play in");
        return false;
    }
    GameManager* gm = GameManager::getInstance();
    // Must precede the use of winSize as the design size. SHOW_ALL then scales that area evenly to
    // fit the frame whole, with bars where the proportions differ.
    gm->setScreenSize(view->getFrameSize());
    view->setDesignResolutionSize(gm->winSize.width, gm->winSize.height,
                                  ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(1.f / 60.f);
    Scene* scene = Scene::create();
    playFieldNode* field = playFieldNode::create();
    if (!scene || !field) return false;
    field->setAutoplay(_autoplay);
    scene->addChild(field, 100);
    director->runWithScene(scene);
    // A launch begins from no screen at all, whatever an earlier launch left behind.
    gm->closePlayField();
    gm->changeScene(SCENE_NONE);
    gm->gameStart();
    // Launch counts as successful only if a play field is registered after the start.
    return gm->playField != nullptr;
}

void GameplayApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void GameplayApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}
