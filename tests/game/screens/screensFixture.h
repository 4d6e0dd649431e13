#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventTouch.h"
#include "engine/input/View.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/flow/screenFactory.h"
#include "game/flow/serviceSeam.h"
#include "game/play/model/blockMaker.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"
#include "game/screens/_basePopupLayer.h"
#include "game/screens/alertBox.h"

// A running main scene on a 640 x 1136 design screen with the generated art (skipped when the
// art is not built), stepped frame by frame; taps and the Back key go through the view.
class screensFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZANDORIKS_RESOURCES_DIR) +
                                     "/image/img_game.plist"))
            GTEST_SKIP() << "the generated art is not built";
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("image/img_game.plist");
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        blockMaker::getInstance()->setScriptedLines({});
        gm = GameManager::getInstance();
        gm->resetScreens();
        gm->setWinSize({640.f, 1136.f});
        gm->setShowHelp(true);
        gm->setShowHelp2(true);
        gm->getRunFlags().continueUsed = false;
        gm->setReviewChkCnt(0);
        gm->setReviewComplete(false);
        gm->setHighScore(0);
        gm->setJewelCnt(0);
        gm->setSaveRecord([this] { ++saves; });
        gm->setUploadScore([](unsigned long long) {});
        director = engine::Director::getInstance();
        director->reset();
        director->setFixedStep(true);
        engine::View* view = engine::View::create("test", engine::Size{640.f, 1136.f});
        view->setDesignResolutionSize(640.f, 1136.f, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        director->setAnimationInterval(DT);
    }

    void TearDown() override {
        if (!director) return;
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
        gm->resetScreens();
        gm->setRootScene(nullptr);
        gm->setSaveRecord(nullptr);
        gm->setUploadScore(nullptr);
        screenFactory::resetMakers();
        // A test that started the app brought the services up; the next screen test runs
        // against the stand-ins again (its video plays and pays at once).
        serviceSeam::resetForTest();
    }

    // The main scene running, with the title open unless `openTitle` is false.
    mainScene* runMainScene(bool openTitle = true) {
        engine::Scene* scene = engine::Scene::create();
        main = engine::createWith<mainScene>(
            [openTitle](mainScene* m) { return m->initWith(openTitle); });
        if (!scene || !main) return nullptr;
        scene->addChild(main);
        director->runWithScene(scene);
        frames(1);
        return main;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director->mainLoop();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    void tap(float x, float y) {
        engine::View* view = director->getOpenGLView();
        view->injectTouch(engine::EventTouch::EventCode::BEGAN, 1, {x, y});
        view->injectTouch(engine::EventTouch::EventCode::ENDED, 1, {x, y});
    }
    // Taps the centre of a node's box on screen.
    void tapNode(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        engine::Node* parent = node->getParent();
        const engine::Vec2 centre{box.getMidX(), box.getMidY()};
        const engine::Vec2 world = parent ? parent->convertToWorldSpace(centre) : centre;
        tap(world.x, world.y);
    }
    void back() {
        engine::View* view = director->getOpenGLView();
        view->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        view->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }

    GameManager* gm = nullptr;
    engine::Director* director = nullptr;
    mainScene* main = nullptr;  // owned by the scene graph
    int saves = 0;
};
