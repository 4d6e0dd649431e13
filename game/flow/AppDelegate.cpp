#include "game/flow/AppDelegate.h"

#include "_common/PathManager.h"
#include "_common/ui/ParticleSystemQuadEx.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/View.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/registerGameSounds.h"
#include "game/flow/serviceSeam.h"
#include "game/flow/setupGameLanguages.h"
#include "game/play/view/playFieldNode.h"

using namespace engine;

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    View* view = director->getOpenGLView();
    if (!view) {
        logError("game: no view to play in");
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    files->removeStaleTemporaryFiles(files->getWritablePath());
    GameManager* gm = GameManager::getInstance();
    // The shared records (and with them the player's progress) come up before anything reads
    // them.
    serviceSeam::bringUpRecords(PathManager::getInstance()->getConfigPath());
    const std::string& language = _settings.language;
    // A language given by the host is kept as the player's choice (saved even when the start-up
    // had already applied the same one).
    if (!language.empty()) {
        gm->selectUserLanguage(language);
        gm->saveAllData();
    }
    gm->setScreenSize(view->getFrameSize());
    view->setDesignResolutionSize(gm->winSize.width, gm->winSize.height,
                                  ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(1.f / 60.f);
    Scene* scene = Scene::create();
    playFieldNode* field = playFieldNode::create();
    if (!scene || !field) return false;
    field->setAutoplay(_settings.autoplay);
    // The dark field with its slow drift behind everything, as the main scene has it.
    const Size win = gm->winSize;
    if (auto* back = LayerColor::create({22, 22, 22, 255}, win.width, win.height))
        scene->addChild(back, -10);
    if (auto* drift = ParticleSystemQuadEx::create("particle/back_effect5.plist")) {
        drift->setScale(2.0f);
        drift->setPosition(win.width * 0.5f, win.height * 0.5f);
        scene->addChild(drift, -9);
    }
    scene->addChild(field, 100);
    director->runWithScene(scene);
    // A launch begins from no screen at all, whatever an earlier launch left behind.
    gm->closePlayField();
    gm->changeScene(SCENE_NONE);
    gm->gameStart();
    return gm->playField != nullptr;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}
