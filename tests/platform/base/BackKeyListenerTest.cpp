#include "platform/base/BackKeyListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/View.h"
#include "engine/scene/Scene.h"
#include "platform/firebase/HouseAdLayer.h"
#include "platform/playgames/LeaderboardLayer.h"
#include "platform/playgames/SignInDialog.h"

namespace {

using Code = engine::EventKeyboard::KeyCode;

// The phone's own screens over a game that listens for Back the way the game's scene does
// (fixed priority 10): Back answers the screen on top and never reaches the game below.
class BackKeyListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        director->reset();
        director->setFixedStep(true);
        auto* view = engine::View::create("test", engine::Size{640.f, 1136.f});
        view->setDesignResolutionSize(640.f, 1136.f, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop();
        game = engine::EventListenerKeyboard::create();
        game->onKeyReleased = [this](Code code, engine::Event*) {
            if (code == Code::KEY_BACK) ++gameBacks;
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(game, 10);
    }
    void TearDown() override {
        director->getEventDispatcher()->removeEventListener(game);
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
    }
    void back() {
        director->getOpenGLView()->handleKey(Code::KEY_BACK, true);
        director->getOpenGLView()->handleKey(Code::KEY_BACK, false);
        director->mainLoop();
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    engine::EventListenerKeyboard* game = nullptr;  // owned by the dispatcher
    int gameBacks = 0;
};

TEST_F(BackKeyListenerTest, BackAnswersThePhonesOwnScreensAndNotTheGameBelow) {
    // Regression: Back went through the house ad, the sign-in and the leaderboard to the shop
    // and the title underneath (the shop closed behind the ad, then the quit question opened).
    std::vector<std::string> heard;
    struct Case {
        const char* name;
        std::function<engine::Node*()> open;
        const char* answer;  // what the screen reports on Back, "" when it reports nothing
    };
    const Case cases[] = {
        {"house ad",
         [&] {
             return firebase::admob::HouseAdLayer::create(
                 5.f, [&](bool watched) { heard.push_back(watched ? "watched" : "closed"); });
         },
         "closed"},
        {"sign-in",
         [&] {
             return SignInDialog::create(
                 "Player", [&](bool yes) { heard.push_back(yes ? "signed in" : "not now"); });
         },
         "not now"},
        {"leaderboard", [] { return LeaderboardLayer::create({}, ""); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        gameBacks = 0;
        engine::Node* screen = c.open();
        ASSERT_NE(screen, nullptr);
        screen->retain();  // held past its closing, so the test can look at it
        scene->addChild(screen, 0x7fffff00);
        director->mainLoop();
        back();
        EXPECT_EQ(screen->getParent(), nullptr) << "Back closes the screen";
        EXPECT_EQ(gameBacks, 0) << "the game below heard nothing";
        if (*c.answer)
            EXPECT_EQ(heard, (std::vector<std::string>{c.answer}));
        else
            EXPECT_TRUE(heard.empty());
        back();  // with the screen gone, Back is the game's again
        EXPECT_EQ(gameBacks, 1);
        screen->release();
    }
}

}  // namespace
