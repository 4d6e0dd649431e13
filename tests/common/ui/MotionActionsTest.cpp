/*
 * Puts a node into a running test scene, starts movement actions on it and compares its position
 * after a counted number of frames. Sixty frames make one second, so 30 frames are half of a
 * one-second action, and a test that wants the end runs some frames more. The cases cover
 * movements that add up, a reverse, and a track that goes on until it is stopped.
 */
#include <gtest/gtest.h>

#include "_common/ui/MoveBy3D.h"
#include "_common/ui/MoveTo3D.h"
#include "_common/ui/TrackAction.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using engine::Vec3;

using MotionActionsTest = enginetest::EngineTest;

void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(MotionActionsTest, MoveBy3DAddsUpWithOtherMovements) {
    auto* node = engine::Node::create();
    scene->addChild(node);
    node->setPosition3D({10.f, 20.f, 30.f});
    node->runAction(MoveBy3D::create(1.f, {60.f, 0.f, -60.f}));
    node->runAction(engine::MoveBy::create(1.f, {0.f, 120.f}));
    frames(30);
    expectNear(node->getPosition3D(), {40.f, 80.f, 0.f});
    // Seventy frames in all, ten more than the actions last. The surplus must add no distance: 10
    // + 60 = 70, 20 + 120 = 140 and 30 - 60 = -30.
    frames(40);
    expectNear(node->getPosition3D(), {70.f, 140.f, -30.f});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(MotionActionsTest, MoveTo3DReversedMovesBackByWhatItHadToCover) {
    auto* node = engine::Node::create();
    scene->addChild(node);
    node->setPosition3D({100.f, 0.f, 5.f});
    auto* to = MoveTo3D::create(0.5f, {40.f, 60.f, 5.f});
    to->retain();  // kept past its end to ask for its reverse
    node->runAction(to);
    frames(40);
    expectNear(node->getPosition3D(), {40.f, 60.f, 5.f});
    // create() gets only the target, so the distance depends on where the node stood at the start:
    // (-60, 60, 0) here. The reverse has to apply (60, -60, 0).
    node->runAction(to->reverse());
    frames(40);
    expectNear(node->getPosition3D(), {100.f, 0.f, 5.f});
    EXPECT_FLOAT_EQ(to->clone()->getDuration(), 0.5f);
    to->release();
}

TEST_F(MotionActionsTest, TrackActionFollowsItsKeysAndRunsUntilStopped) {
    auto* node = engine::Node::create();
    scene->addChild(node);
    TrackAction* track = TrackAction::create(TRACK_LINEAR);
    EXPECT_EQ(track->getPos(0.f), nullptr);
    track->addKey({0.f, 0.f, 9.f}, 1.f);
    track->addKey({60.f, 30.f, 9.f}, 1.f);
    track->addKey({60.f, 90.f, 9.f}, 1.f);
    node->runAction(track);
    // Half a second lies midway between the first two keys: x is 30 of 60 and y is 15 of 30. The
    // node's z stays 0 although the keys hold 9.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 15.f, 0.01f);
    EXPECT_FLOAT_EQ(node->getPositionZ(), 0.f);
    // Long after the last key the node rests on it, yet the action still counts as running.
    frames(300);
    EXPECT_NEAR(node->getPositionY(), 90.f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    ASSERT_NE(track->getPos(123.f), nullptr);
    EXPECT_NEAR(track->getPos(0.f)->y, 90.f, 0.01f);
    EXPECT_EQ(track->clone(), nullptr);
    EXPECT_EQ(track->reverse(), nullptr);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
