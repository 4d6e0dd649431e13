/*
 * Plays rewarded videos through the shared firebaseManager inside a headless director and checks
 * what the caller's callback hears. showVideoAds puts a HouseAdLayer into the running scene,
 * frames move it on, and its end or early close comes back as true or false. Provider work and
 * main-thread work alternate, so a test settles before it reads a result. Play-time pauses and
 * resumes are counted to show that they pair up. Invitations and database monitors are checked on
 * the same fixture.
 */
#include "_common/firebaseManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/app/Director.h"
#include "engine/input/View.h"
#include "engine/scene/Scene.h"
#include "platform/firebase/HouseAdLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ServicesFixture.h"

namespace {

using firebase::admob::HouseAdLayer;

class RewardedVideoTest : public testsupport::ServicesFixture {
protected:
    // The scene must be running before a video is shown, because houseAd() looks for the layer
    // among that scene's children.
    void SetUp() override {
        ServicesFixture::SetUp();
        director = engine::Director::getInstance();
        director->reset();
        director->setFixedStep(true);
        auto* view = engine::View::create("test", engine::Size{640.f, 1136.f});
        view->setDesignResolutionSize(640.f, 1136.f, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        fb = firebaseManager::getInstance();
        fb->pausePlayTime = [this] { ++pauses; };
        fb->resumePlayTime = [this] { ++resumes; };
        // The manager reads this member as its clock, so a test passes the waiting interval by
        // adding to it.
        firebaseManager::setClockForTest([this] { return clock; });
        fb->rewardedVideo().setFailLoads(false);
        fb->rewardedVideo().setRewardAmount(1);
        settle();
        // The manager outlives a single test and may still hold a loaded video; a new load is
        // asked for only if none can be shown.
        if (!fb->isAvaivableShowVideo(0)) {
            fb->loadRewardedVideoAds();
            settle();
        }
    }
    void TearDown() override {
        // Reports still under way are delivered while the hooks are in place. The hooks and the
        // clock capture this fixture, so they must be gone from the shared manager before it is
        // destroyed.
        settle();
        firebaseManager::setClockForTest({});
        fb->pausePlayTime = nullptr;
        fb->resumePlayTime = nullptr;
        director->reset();
        ServicesFixture::TearDown();
    }
    // Lets the provider's thread and the main thread catch up.
    void settle() {
        // One round is not enough when a result handled in a frame starts more provider work, such
        // as loading the next video.
        for (int i = 0; i < 3; ++i) {
            fb->rewardedVideo().waitIdle();
            frames(1);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop();
    }
    HouseAdLayer* houseAd() {
        for (auto* child : scene->getChildren())
            if (auto* ad = dynamic_cast<HouseAdLayer*>(child)) return ad;
        return nullptr;
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    firebaseManager* fb = nullptr;
    double clock = 1'000'000.0;
    int pauses = 0;
    int resumes = 0;
};

TEST_F(RewardedVideoTest, WatchedToTheEndPaysOnceAndLoadsTheNextVideo) {
    std::optional<bool> result;
    ASSERT_TRUE(fb->showVideoAds([&](bool earned) { result = earned; }));
    ASSERT_NE(houseAd(), nullptr);
    settle();
    EXPECT_EQ(pauses, 1);
    // The video is still running after these 240 frames and has ended after 70 more.
    frames(4 * 60);
    EXPECT_FALSE(result.has_value());
    frames(70);
    settle();
    EXPECT_EQ(houseAd(), nullptr);
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(resumes, 1);
    // The interval after an earned reward holds offers back, even with a video loaded.
    settle();
    EXPECT_FALSE(fb->isAvaivableShowVideo(300));
    // One second past the 300 asked for below, so the offer opens again.
    clock += 301;
    EXPECT_TRUE(fb->isAvaivableShowVideo(300));
}

TEST_F(RewardedVideoTest, ClosedEarlyPaysNothingAndALateRewardDoesNotPayTheNextVideo) {
    std::optional<bool> first;
    ASSERT_TRUE(fb->showVideoAds([&](bool earned) { first = earned; }));
    frames(60);
    ASSERT_NE(houseAd(), nullptr);
    houseAd()->closeByPlayer();
    settle();
    EXPECT_EQ(first, std::optional<bool>(false));

    // No video is open now; if this reward were kept, the second video would pay although it is
    // closed early.
    fb->onRewarded(5);  // a reward report that arrives after the close
    settle();
    std::optional<bool> second;
    ASSERT_TRUE(fb->showVideoAds([&](bool earned) { second = earned; }));
    houseAd()->closeByPlayer();
    settle();
    EXPECT_EQ(second, std::optional<bool>(false));
    EXPECT_EQ(pauses, resumes);
}

TEST_F(RewardedVideoTest, WithoutALoadedVideoTheCallbackHearsNoAtOnce) {
    // SetUp tries to have a video ready, so a failing load is needed to reach the case with
    // nothing to show.
    fb->rewardedVideo().setFailLoads(true);
    fb->loadRewardedVideoAds();
    settle();
    std::optional<bool> result;
    EXPECT_FALSE(fb->showVideoAds([&](bool earned) { result = earned; }));
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_EQ(houseAd(), nullptr);
    EXPECT_EQ(fb->getAdsHeight(), 0);
}

using FirebaseStandInTest = RewardedVideoTest;

TEST_F(FirebaseStandInTest, AnInvitationThatCannotBeSentSaysSoAndCountsNone) {
    testsupport::LogCapture log;
    std::optional<int> sent;
    fb->sendInvite("Play with me", "message", "Install", "https://example.invalid/",
                   [&](int count) { sent = count; });
    EXPECT_FALSE(sent.has_value());  // answered on the main thread, not from inside the call
    frames(1);
    EXPECT_EQ(sent, std::optional<int>(0));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("not sent"), std::string::npos) << log.lines()[0];
}

TEST_F(RewardedVideoTest, MonitorsOnOnePathStayOne) {
    fb->setMonitorWithKey("cfg/a", [](const firebase::database::DataSnapshot*) {});
    // The same path again replaces the first monitor instead of adding one.
    fb->setMonitorWithKey("cfg/a", [](const firebase::database::DataSnapshot*) {});
    EXPECT_EQ(fb->monitorCount(), 1u);
    fb->clearMonitorWithKey("cfg/other");
    EXPECT_EQ(fb->monitorCount(), 1u);
    fb->clearMonitorWithKey("cfg/a");
    EXPECT_EQ(fb->monitorCount(), 0u);
    EXPECT_FALSE(fb->getDatabaseMonitorCallback("cfg/a"));
}

}  // namespace
