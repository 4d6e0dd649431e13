/*
 * Builds the layer that hosts the play field and the overlays, and decides what the Back key does.
 * Creation registers the layer with the game manager as the root scene, and the destructor
 * withdraws it. The screens themselves are changed through the game manager; this layer only
 * supplies the place they are attached to.
 */
#include "game/flow/mainScene.h"

#include "_common/SoundManager.h"
#include "_common/ui/ParticleSystemQuadEx.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/play/view/playFieldNode.h"
#include "game/screens/alertBox.h"
#include "game/screens/helpPopup.h"
#include "game/screens/languagePopup.h"
#include "game/screens/popupAppDownload.h"
#include "game/screens/screenKit.h"

mainScene* mainScene::_this = nullptr;

mainScene::mainScene() {
    _this = this;
}

mainScene::~mainScene() {
    if (_this == this) _this = nullptr;
    GameManager* gm = GameManager::getInstance();
    // Another main scene may have registered itself before this one is destroyed; its root and
    // overlay must then stay untouched.
    if (gm->rootScene() == this) {
        gm->setRootScene(nullptr);
        gm->forgetOverlay();  // went with the scene graph
    }
}

engine::Scene* mainScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    mainScene* layer = create();
    if (!scene || !layer) return nullptr;
    layer->setName("mainScene");
    scene->addChild(layer);
    return scene;
}

mainScene* mainScene::create() {
    return engine::createWith<mainScene>([](mainScene* m) { return m->initWith(true); });
}

bool mainScene::init() {
    return initWith(true);
}

bool mainScene::initWith(bool openTitle) {
    if (!_baseSceneLayer::init()) return false;
    GameManager* gm = GameManager::getInstance();
    const engine::Size win = gm->winSize();
    // The particles are decoration: when they cannot be created the scene goes on without them,
    // unlike the field's view below.
    if (auto* drift = ParticleSystemQuadEx::create("particle/back_effect5.plist")) {
        drift->setScale(2.0f);
        drift->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(drift, 0);
    }
    // The field's view stays for the life of the scene; it shows whatever run is in progress.
    fieldNode = playFieldNode::create(gm->getFieldScreen());
    if (!fieldNode) return false;
    addChild(fieldNode, FIELD_Z);
    // The root must be registered before the title opens, because the screen flow attaches
    // overlays only when it has a root. Registering after the field's view succeeds keeps a
    // half-built scene from becoming the root.
    gm->setRootScene(this);
    if (openTitle) gm->changeScene(SCENE_TITLE);
    return true;
}

void mainScene::onEnter() {
    _baseSceneLayer::onEnter();
    // The plain background is the frame's clear colour rather than a quad over the whole screen.
    if (auto* scene = dynamic_cast<engine::Scene*>(getParent()))
        scene->setClearColor({22.f / 255.f, 22.f / 255.f, 22.f / 255.f, 1.f});
}

// Handles one thing per press, testing popups and alerts first, then pushed screens, then the
// current screen. The order matters: testing the screens earlier would change them underneath an
// open alert.
void mainScene::onAndroidBackPress() {
    GameManager* gm = GameManager::getInstance();
    // The install-reward popup closes only by its own buttons.
    if (popupAppDownload::_this) return;
    if (alertBox::_this) {
        alertBox::_this->onAndroidBackPress();
        return;
    }
    if (helpPopup::_this) {
        helpPopup::_this->close();
        return;
    }
    if (languagePopup::_this) {
        languagePopup::_this->onClose();
        return;
    }
    // True when a pushed screen was left for the one before it. A screen pushed from the title
    // returns to the title, and the next press gets past this test.
    if (gm->closePopupScene()) {
        screenKit::playClick();
        return;
    }
    // Back is ignored during a run. From the game over screen it leads to the title, and elsewhere
    // it asks before ending the game.
    switch (gm->curScene()) {
        case SCENE_PLAY:
            return;
        case SCENE_GAME_OVER:
            screenKit::playClick();
            gm->changeScene(SCENE_TITLE);
            SoundManager::getInstance()->resumeBgm();
            return;
        default:
            break;
    }
    alertBox* ask = alertBox::createWithKey("alarm_msg_exit_game", 160);
    if (!ask) return;
    ask->addBtn(alertBox::BTN_NO, nullptr);
    ask->addBtn(alertBox::BTN_YES, [] { engine::Director::getInstance()->end(); });
}
