/*
 * Sets up enough of the game to show its title with messages on top. The window size and the sheet
 * are given to the game first, because the main scene is built after them. The alert and the toast
 * come last, once the title is in the scene.
 */
#include "host/desktop/demos/MessagesDemo.h"

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/input/View.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/screens/alertBox.h"
#include "game/screens/screenKit.h"

engine::Scene* MessagesDemo::create() {
    GameManager* gm = GameManager::getInstance();
    if (engine::View* view = engine::Director::getInstance()->getOpenGLView())
        gm->setWinSize(view->getDesignResolutionSize());
    GameManager::loadGameSheet();
    engine::Scene* scene = engine::Scene::create();
    mainScene* main = engine::createWith<mainScene>([](mainScene* m) { return m->initWith(true); });
    if (!scene || !main) return nullptr;
    scene->addChild(main);
    if (alertBox* alert = alertBox::createWithKey("alarm_msg_exit_game", 160)) {
        // The buttons get null in place of a callback, so answering the quit question runs no code
        // from here.
        alert->addBtn(alertBox::BTN_NO, nullptr);
        alert->addBtn(alertBox::BTN_YES, nullptr);
    }
    gm->toasts().showToast(screenKit::text("Tap_to_continue"), 30.f, {255, 255, 255});
    return scene;
}
