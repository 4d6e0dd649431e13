#include "engine/scene/ActionManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

using ActionManagerTest = EngineTest;

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Node* node = Node::create();
    scene->addChild(node);
    Action* a = node->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    a->setTag(7);
    Action* b = node->runAction(RotateBy::create(1.f, 90.f));
    b->setTag(7);
    Action* c = node->runAction(ScaleTo::create(1.f, 2.f));
    c->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->runAction(FadeOut::create(1.f))->setTag(7);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(c);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(60);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(node->getRotation(), 0.f);
}

TEST_F(ActionManagerTest, PausedTargetHoldsItsActionsOnly) {
    Node* held = Node::create();
    Node* free = Node::create();
    scene->addChild(held);
    scene->addChild(free);
    held->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    free->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    frames(10);
    held->pause();
    frames(20);
    EXPECT_NEAR(held->getPositionX(), 10.f, 1e-3f);
    EXPECT_NEAR(free->getPositionX(), 30.f, 1e-3f);
    held->resume();
    frames(50);
    EXPECT_NEAR(held->getPositionX(), 60.f, 1e-3f);
    EXPECT_EQ(held->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StoppingFromInsideAnActionIsSafe) {
    Node* node = Node::create();
    scene->addChild(node);
    int after = 0;
    // The callback stops every action of its node, itself included, mid-sequence.
    node->runAction(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; })));
    node->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // An action started from a callback begins stepping on the next frame.
    int started = 0;
    node->runAction(
        CallFunc::create([&] { node->runAction(CallFunc::create([&] { ++started; })); }));
    frames(1);
    EXPECT_EQ(started, 0);
    frames(1);
    EXPECT_EQ(started, 1);
    // The rest of the stopped sequence never runs.
    frames(5);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionManagerTest, RemoveSelfEndsTheNodeCleanly) {
    const int64_t before = Ref::liveCount();
    Node* node = Node::create();
    Node* child = Node::create();
    node->addChild(child);
    scene->addChild(node);
    child->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(),
                                     MoveBy::create(1.f, {5.f, 0.f})));
    frames(30);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
    frames(2);
    // Node, child, their actions: all freed.
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(ActionManagerTest, ANodeLeavingTheSceneStopsItsActions) {
    Node* node = Node::create();
    node->retain();
    scene->addChild(node);
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    node->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    frames(10);
    // Without cleanup the actions wait while the node is away and go on when it is back.
    scene->removeChild(node, false);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
    scene->addChild(node);
    frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    // With cleanup they are gone for good.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    scene->addChild(node);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    node->removeFromParent();
    node->release();
}

TEST_F(ActionManagerTest, RefusesNullsAndDoubleStarts) {
    Node* node = Node::create();
    scene->addChild(node);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    Action* move = MoveBy::create(1.f, {60.f, 0.f});
    node->runAction(move);
    node->runAction(move);  // already running: refused, not stepped twice
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
}

// Many targets, so that the ones a step disturbs are among those the manager reads ahead.
TEST_F(ActionManagerTest, AStepThatDisturbsOtherTargetsSkipsNoneAndFreesNothingEarly) {
    const int64_t before = Ref::liveCount();
    constexpr int kNodes = 100;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        // One unit of x a frame.
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(10.f, {600.f, 0.f}), DelayTime::create(1.f))));
        nodes.push_back(node);
    }
    Node* kept = nodes[30];
    kept->retain();
    // Node 10's second action, in the first frame: removes targets behind and ahead of it, stops
    // one ahead, gives another a new action and adds new targets (enough to move the manager's
    // list of targets).
    std::vector<Node*> added;
    nodes[10]->runAction(CallFunc::create([&] {
        for (int i = 0; i < kNodes; ++i) {
            Node* node = Node::create();
            scene->addChild(node);
            node->runAction(MoveBy::create(10.f, {600.f, 0.f}));
            added.push_back(node);
        }
        nodes[5]->removeFromParent();
        for (int i = 11; i <= 60; ++i) nodes[static_cast<std::size_t>(i)]->removeFromParent();
        nodes[70]->stopAllActions();
        nodes[80]->runAction(MoveBy::create(10.f, {0.f, 600.f}));
    }));
    frames(1);
    for (int i : {0, 10, 61, 69, 71, 80, 99}) {
        EXPECT_NEAR(nodes[static_cast<std::size_t>(i)]->getPositionX(), 1.f, 1e-4f) << i;
    }
    EXPECT_EQ(kept->getPositionX(), 0.f);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(nodes[70]->getPositionX(), 0.f);
    // New targets start on the next frame.
    EXPECT_EQ(added.front()->getPositionX(), 0.f);
    EXPECT_EQ(added.back()->getPositionX(), 0.f);
    frames(1);
    EXPECT_NEAR(added.front()->getPositionX(), 1.f, 1e-4f);
    EXPECT_NEAR(added.back()->getPositionX(), 1.f, 1e-4f);
    EXPECT_GT(nodes[80]->getPositionY(), 0.f);  // the action added mid-frame runs
    EXPECT_NEAR(nodes[80]->getPositionX(), 2.f, 1e-4f);
    EXPECT_NEAR(nodes[99]->getPositionX(), 2.f, 1e-4f);
    EXPECT_EQ(kept->getPositionX(), 0.f);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(),
              static_cast<std::size_t>(kNodes - 51 - 1 + 1 + kNodes));
    // The removed nodes and their actions are gone; the kept one is intact.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    scene->removeAllChildren();
    frames(2);
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(ActionManagerTest, ASequenceRunAgainAfterBeingCutShortStartsFromItsFirstPart) {
    Node* node = Node::create();
    scene->addChild(node);
    Action* sequence =
        Sequence::create(MoveBy::create(0.5f, {30.f, 0.f}), MoveBy::create(0.5f, {0.f, 30.f}));
    sequence->retain();
    node->runAction(sequence);
    frames(45);  // in the middle of the second part
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 15.f, 1e-3f);
    node->stopAction(sequence);
    node->setPosition(0.f, 0.f);
    node->runAction(sequence);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-3f);
    EXPECT_EQ(node->getPositionY(), 0.f);
    frames(45);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    sequence->release();
}

}  // namespace
