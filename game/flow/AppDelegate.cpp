#include "game/flow/AppDelegate.h"

#include "_common/PathManager.h"
#include "_common/PlatformManager.h"
#include "_common/SoundManager.h"
#include "_common/ui/GLProgramManager.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/input/View.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/introScene.h"
#include "game/flow/mainScene.h"
#include "game/flow/serviceSeam.h"
#include "game/play/view/playFieldNode.h"
#include "game/screens/alertBox.h"
#include "game/screens/helpPopup.h"
#include "game/screens/overlayMain.h"

using namespace engine;

namespace {

constexpr const char* AUTOPLAY_KEY = "AppDelegate_autoplay";
// How long the built-in player looks at a title or an alert before it taps.
constexpr uint64_t AUTOPLAY_LOOK_FRAMES = 60;

}  // namespace

AppDelegate::~AppDelegate() {
    Director::getInstance()->getScheduler()->unschedule(AUTOPLAY_KEY, this);
    introScene::onRecordsUp = nullptr;
}

void AppDelegate::initGLContextAttrs() {
    // 8 bits per colour and alpha, 24-bit depth, 8-bit stencil, no multisampling: the
    // backends create exactly this context.
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    View* view = director->getOpenGLView();
    if (!view) {
        logError("game: no view to play in");
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    files->removeStaleTemporaryFiles(files->getWritablePath());
    director->setDisplayStats(false);
    director->setAnimationInterval(1.f / 60.f);
    GameManager* gm = GameManager::getInstance();
    if (!GameManager::loadGameSheet())
        logError("game: the sprite sheet cannot be read; screens are drawn without their art");
    gm->setScreenSize(view->getFrameSize());
    view->setDesignResolutionSize(gm->winSize().width, gm->winSize().height,
                                  ResolutionPolicy::SHOW_ALL);
    // A launch begins from no screen at all, whatever an earlier launch left behind.
    gm->closePlayField();
    gm->forgetOverlay();
    gm->clearSceneStack();
    gm->changeScene(SCENE_NONE);
    // A phone call takes the game away like going to the background does.
    PlatformManager::getInstance()->setTelCallingEvent(
        [] { serviceSeam::onApplicationDidEnterBackground(); });
    introScene::configFolder = PathManager::getInstance()->getConfigPath();
    introScene::onRecordsUp = [this] { applyLanguage(); };
    if (_settings.autoplay)
        director->getScheduler()->schedule([this](float) { stepAutoplay(); }, this, 0.f, false,
                                           AUTOPLAY_KEY);
    if (_settings.startRun) return startRunAtOnce();
    Scene* intro = introScene::createScene();
    if (!intro) return false;
    director->runWithScene(intro);
    return true;
}

void AppDelegate::applyLanguage() {
    GameManager* gm = GameManager::getInstance();
    // A language given by the host is kept as the player's choice (saved even when the start-up
    // had already applied the same one).
    if (!_settings.language.empty()) {
        gm->selectUserLanguage(_settings.language);
        gm->saveAllData();
    }
}

bool AppDelegate::startRunAtOnce() {
    GameManager* gm = GameManager::getInstance();
    serviceSeam::bringUpRecords(introScene::configFolder);
    applyLanguage();
    Scene* scene = Scene::create();
    mainScene* main =
        engine::createWith<mainScene>([](mainScene* m) { return m->initWith(false); });
    if (!scene || !main) return false;
    main->setName("mainScene");
    scene->addChild(main);
    if (main->getFieldNode()) main->getFieldNode()->setAutoplay(_settings.autoplay);
    Director::getInstance()->runWithScene(scene);
    gm->gameStart();
    return gm->playField() != nullptr;
}

void AppDelegate::stepAutoplay() {
    GameManager* gm = GameManager::getInstance();
    if (mainScene::_this && mainScene::_this->getFieldNode() &&
        !mainScene::_this->getFieldNode()->isAutoplay())
        mainScene::_this->getFieldNode()->setAutoplay(true);
    const void* shown = alertBox::_this    ? static_cast<const void*>(alertBox::_this)
                        : helpPopup::_this ? static_cast<const void*>(helpPopup::_this)
                        : gm->curScene() == SCENE_TITLE
                            ? static_cast<const void*>(overlayMain::_this)
                            : nullptr;
    if (shown != _lastSeen) {
        _lastSeen = shown;
        _screenFrames = 0;
    }
    if (!shown || ++_screenFrames < AUTOPLAY_LOOK_FRAMES) return;
    _screenFrames = 0;
    if (alertBox::_this) {
        // Its first button: the cautious answer (No, or OK).
        alertBox::_this->onAndroidBackPress();
        return;
    }
    if (helpPopup::_this) {
        // A new player's first tap opens the help; closing it starts the run.
        helpPopup::_this->close();
        return;
    }
    View* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    // A tap on the open middle of the title, clear of its buttons.
    const Vec2 at{gm->winSize().width * 0.5f, gm->winSize().height * 0.5f - 100.f};
    view->injectTouch(EventTouch::EventCode::BEGAN, 99, at);
    view->injectTouch(EventTouch::EventCode::ENDED, 99, at);
}

void AppDelegate::applicationDidEnterBackground() {
    serviceSeam::onApplicationDidEnterBackground();
    Director::getInstance()->stopAnimation();
    SoundManager::getInstance()->pause();
    GLProgramManager::getInstance()->releaseAll();
    serviceSeam::pausePlayTime();
}

void AppDelegate::applicationWillEnterForeground() {
    Director* director = Director::getInstance();
    director->startAnimation();
    director->getScheduler()->performFunctionInMainThread([] {
        SoundManager::getInstance()->resume();
        serviceSeam::onApplicationWillEnterForeground();
    });
    serviceSeam::resumePlayTime();
}
