/*
 * Drives the game-service manager through sign-in, score uploads, leaderboards, achievements and
 * snapshots against a services server started by the fixture. SetUp also builds a view and a
 * running scene, because dialogs and boards are looked up as children of that scene. The manager
 * is a singleton, so it is reset around each test, and again inside a test to imitate a restart.
 * Results arrive through background work and a main-thread queue, so a test calls settle() before
 * it looks at them.
 */
#include "_common/GameCenterManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "_common/PemtikUserDefaultManager.h"
#include "engine/app/Director.h"
#include "engine/input/View.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "platform/net/ServiceEndpoint.h"
#include "platform/playgames/GamesService.h"
#include "platform/playgames/LeaderboardLayer.h"
#include "platform/playgames/SignInDialog.h"
#include "server/ServicesServer.h"
#include "server/ServicesStore.h"
#include "tests/support/ServicesFixture.h"

namespace {

class GameCenterTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_TRUE(server.start(folder.file("services.db")));
        setServiceBaseUrl(server.baseUrl());
        director = engine::Director::getInstance();
        director->reset();
        auto* view = engine::View::create("test", engine::Size{640.f, 1136.f});
        view->setDesignResolutionSize(640.f, 1136.f, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        gc = GameCenterManager::getInstance();
        gc->resetForTest();
        // The sink captures this fixture, and the manager outlives it, so TearDown has to clear
        // the sink again.
        gc->identitySink = [this](const std::string& id, const std::string&, const std::string&) {
            identity = id;
        };
    }
    void TearDown() override {
        // Pending work is finished first, because the callbacks given to init() write into members
        // of this fixture.
        settle();
        gc->resetForTest();
        gc->identitySink = nullptr;
        director->reset();
        engine::UserDefault::destroyInstance();
        setServiceBaseUrl("");
        ServicesFixture::TearDown();
    }
    // A new launch of the game: the service object goes, the data folder stays.
    int launch(bool playerAsked = false) {
        // Both callbacks add to fixture members, so logins and failures hold totals over all
        // launches of a test, not the result of the last one.
        return gc->init(
            false, [this](std::string name) { logins.push_back(name); }, [this] { ++failures; },
            playerAsked);
    }
    // One round is not enough: a callback run by drainMainThread() can start new background work,
    // whose result needs another wait and drain. Four rounds bound the chain, so a flow with more
    // hand-overs needs a higher count.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            gc->waitIdle();
            drainMainThread();
        }
    }
    // Gives the first direct child of the scene that is a T, or nullptr. Nodes nested deeper are
    // not found.
    template <typename T>
    T* top() {
        for (auto* child : scene->getChildren())
            if (auto* node = dynamic_cast<T*>(child)) return node;
        return nullptr;
    }

    ServicesServer server;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    GameCenterManager* gc = nullptr;
    std::vector<std::string> logins;
    int failures = 0;
    std::string identity;
};

TEST_F(GameCenterTest, RefusedSignInIsOfferedOncePerInstallationAndAgainWhenThePlayerAsks) {
    launch();
    settle();
    ASSERT_NE(top<SignInDialog>(), nullptr) << "the first start offers the sign-in";
    top<SignInDialog>()->answer(false);
    settle();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(gc->isGameCenterLogin());

    // Only the manager's state in memory goes; the data folder still holds the refusal, and that
    // is what keeps the dialog away.
    gc->resetForTest();
    launch();
    settle();
    EXPECT_EQ(top<SignInDialog>(), nullptr) << "no second automatic offer";
    // A launch without an offer still ends in the failure callback, so the count goes from 1 to 2.
    EXPECT_EQ(failures, 2);

    launch(true);  // the player taps to sign in
    settle();
    ASSERT_NE(top<SignInDialog>(), nullptr);
    top<SignInDialog>()->answer(true);
    settle();
    EXPECT_TRUE(gc->isGameCenterLogin());
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(identity, gc->services()->self().id);

    gc->resetForTest();  // accepted once: the next start signs in silently
    launch();
    settle();
    EXPECT_EQ(top<SignInDialog>(), nullptr);
    EXPECT_TRUE(gc->isGameCenterLogin());
}

TEST_F(GameCenterTest, LeaderboardTapWhileSignedOutOpensItAfterSignInWithTheOwnScoreMarked) {
    // With the try already recorded, the launch makes no automatic offer, so the dialog found
    // further down comes from the leaderboard request.
    PemtikUserDefaultManager::setBoolForKey(GameCenterManager::kLoginTryKey, true);
    launch();
    settle();
    SCORE_INFO dropped{"best", 999ull};
    gc->uploadScore(dropped, nullptr, false);  // signed out: dropped
    settle();

    gc->showGameCenterLeaderboard("best");
    settle();
    ASSERT_NE(top<SignInDialog>(), nullptr);
    top<SignInDialog>()->answer(true);
    settle();
    ASSERT_NE(top<LeaderboardLayer>(), nullptr) << "opens without a second tap";
    // No row, so the 999 sent while signed out was not queued and delivered after the sign-in.
    EXPECT_EQ(top<LeaderboardLayer>()->rowCount(), 0);
    // Closed so that the next lookup finds the new board and not this one.
    top<LeaderboardLayer>()->close();

    gc->uploadScore(SCORE_INFO{"best", 321ull}, nullptr, false);
    settle();
    gc->showGameCenterLeaderboard("best");
    settle();
    auto* board = top<LeaderboardLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->rowCount(), 1);
    // Rows count from 0, so the single entry is the player's own.
    EXPECT_EQ(board->ownRow(), 0);
    const auto scores = server.store().topScores("best", 5);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 321);

    // The secret handed out with the first score is kept, so a later best lands as well.
    gc->uploadScore(SCORE_INFO{"best", 555ull}, nullptr, false);
    settle();
    EXPECT_EQ(server.store().topScores("best", 5)[0].score, 555);
}

TEST_F(GameCenterTest, NamesTooWideForTheirRowEndInAnEllipsis) {
    launch();
    settle();
    // 32 wide letters beside a score of 2^53 = 9007199254740992, which has 16 digits, leave the
    // name too little room.
    const std::string wide(32, 'W');
    auto* board =
        LeaderboardLayer::create({{1, "p:w", wide, int64_t{1} << 53}, {2, "p:a", "Ann", 5}}, "");
    ASSERT_NE(board, nullptr);
    const engine::Label* name = nullptr;
    const engine::Label* score = nullptr;
    bool shortKept = false;
    for (auto* child : board->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (!label) continue;
        // Matched by its beginning, because the label no longer holds the whole name.
        if (label->getString().rfind("WWW", 0) == 0) name = label;
        if (label->getString() == std::to_string(int64_t{1} << 53)) score = label;
        if (label->getString() == "Ann") shortKept = true;
    }
    ASSERT_NE(name, nullptr);
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(shortKept);
    // The ellipsis takes three bytes in UTF-8, hence the last three bytes of the string.
    EXPECT_EQ(name->getString().substr(name->getString().size() - 3), "\u2026");
    // Uncut, the name plus an ellipsis would be 32 + 3 = 35 bytes. Anything below that means at
    // least one letter was dropped.
    EXPECT_LT(name->getString().size(), wide.size() + 3);
    // The name ends left of the score (left-anchored name, right-anchored score).
    EXPECT_LT(name->getPosition().x + name->getContentSize().width,
              score->getPosition().x - score->getContentSize().width);
}

TEST_F(GameCenterTest, TheBoardOpenedRightAfterAnUploadShowsThatScore) {
    // Regression: the title sends the best and opens the board in one go; the board was read
    // before the upload had landed and said "No scores yet".
    launch();
    settle();
    ASSERT_NE(top<SignInDialog>(), nullptr);
    top<SignInDialog>()->answer(true);
    settle();
    ASSERT_TRUE(gc->isGameCenterLogin());

    gc->uploadScore(SCORE_INFO{"best", 68ull}, nullptr, false);
    // There must be no settle() between the upload and this call, or the order of the two would no
    // longer be tested.
    gc->showGameCenterLeaderboard("best");
    settle();
    auto* board = top<LeaderboardLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->rowCount(), 1);
    EXPECT_EQ(board->ownRow(), 0);
}

TEST_F(GameCenterTest, AchievementStepsScaleWithoutOverflow) {
    struct Case {
        int64_t current, total, steps;
        bool complete;
    };
    // Large totals are mapped to 10000 steps, rounded down: 25000 * 10000 / 50000 = 5000, and
    // 2000000000 * 10000 / 2100000000 = 9523. That last product is 2 * 10^13, which does not fit
    // in 32 bits. A total of 1 keeps its own unit, and a current value of 3 is capped to it.
    const Case cases[] = {{25000, 50000, 5000, false},
                          {3, 1, 1, true},
                          {2000000000, 2100000000, 9523, false},
                          {2100000000, 2100000000, 10000, true}};
    for (const auto& c : cases) {
        bool complete = false;
        EXPECT_EQ(GameCenterManager::scaledSteps(c.current, c.total, complete), c.steps);
        EXPECT_EQ(complete, c.complete);
    }
    EXPECT_FALSE(gc->sendAchievement(ACM_INFO{"", 1, 1}));
}

TEST_F(GameCenterTest, SnapshotsReplaceTheLocalFileWholeAndAlwaysAnswer) {
    launch();
    settle();
    top<SignInDialog>()->answer(true);
    settle();
    ASSERT_TRUE(gc->isGameCenterLogin());

    // A missing source file is reported by the return value 0, against 1 for a save that was
    // started.
    EXPECT_EQ(gc->saveGameDataSimple("d", folder.file("missing.json"), "", nullptr), 0);
    // The optional tells a callback that never came (no value) from one that answered false.
    std::optional<bool> loaded;
    gc->loadGameDataSimple(folder.file("local.json"), [&](bool ok) { loaded = ok; });
    settle();
    EXPECT_EQ(loaded, std::optional<bool>(false)) << "nothing saved yet: still an answer";

    folder.write("local.json", "{\"jewels\":12}");
    std::optional<bool> saved;
    ASSERT_EQ(
        gc->saveGameDataSimple("d", folder.file("local.json"), "", [&](bool ok) { saved = ok; }),
        1);
    settle();
    EXPECT_EQ(saved, std::optional<bool>(true));
    // Overwritten after the save, so the text read at the end can only come from the snapshot.
    folder.write("local.json", "changed");
    gc->loadGameDataSimple(folder.file("local.json"), [&](bool ok) { loaded = ok; });
    settle();
    EXPECT_EQ(loaded, std::optional<bool>(true));
    EXPECT_EQ(folder.read("local.json"), "{\"jewels\":12}");
}

}  // namespace
