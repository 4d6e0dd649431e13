/*
 * Checks the hints that tell the action manager whether an action, and the part it is stepping
 * now, fits one cache line. The first test compares the hint with the real size of several action
 * types. The others run composites on a node and read the hints as the active part changes, or
 * remove an action midway and check that the rest finish.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/actions/Actions.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

using ActionCacheHints = EngineTest;

constexpr std::size_t kLine = SmallObjectPool::kCacheLine;

// The manager warms one line or two by these hints; a wrong one costs a fetch or a wait.
TEST_F(ActionCacheHints, CreatedActionsKnowWhetherTheyFitOneLine) {
    struct Case {
        const char* name;
        Action* action;
        std::size_t size;
    };
    // Sizes come from sizeof, so the expectation follows when a class grows or shrinks.
    const Case cases[] = {
        {"DelayTime", DelayTime::create(1.f), sizeof(DelayTime)},
        {"MoveBy", MoveBy::create(1.f, {1.f, 0.f}), sizeof(MoveBy)},
        {"RotateBy", RotateBy::create(1.f, 9.f), sizeof(RotateBy)},
        {"Show", Show::create(), sizeof(Show)},
        {"Sequence", Sequence::create(DelayTime::create(1.f), DelayTime::create(1.f)),
         sizeof(Sequence)},
        {"RepeatForever", RepeatForever::create(DelayTime::create(1.f)), sizeof(RepeatForever)},
    };
    bool sawSmall = false;
    bool sawLarge = false;
    for (const Case& c : cases) {
        ASSERT_NE(c.action, nullptr) << c.name;
        EXPECT_EQ(c.action->fitsOneLine(), c.size <= kLine) << c.name;
        (c.size <= kLine ? sawSmall : sawLarge) = true;
    }
    // If every entry fell on one side of the limit, a hint stuck at one answer would pass.
    EXPECT_TRUE(sawSmall && sawLarge) << "the table should hold both kinds";
}

TEST_F(ActionCacheHints, CompositesDescribeThePartTheyStepNow) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* small = DelayTime::create(0.5f);
    auto* large = MoveBy::create(0.5f, {10.f, 0.f});
    auto* sequence = Sequence::create(small, large);
    auto* ease = EaseSineInOut::create(ScaleTo::create(1.f, 2.f));
    auto* forever = RepeatForever::create(sequence);
    // The two parts must differ in their hints, or the checks below could not tell which one is
    // being described.
    ASSERT_NE(small->fitsOneLine(), large->fitsOneLine());

    EXPECT_EQ(ease->getActivePart(), ease->getInnerAction());
    EXPECT_EQ(ease->activePartFitsOneLine(), ease->getInnerAction()->fitsOneLine());
    EXPECT_EQ(forever->activePartFitsOneLine(), sequence->fitsOneLine());

    node->runAction(forever);
    EXPECT_EQ(sequence->getActivePart(), small);
    EXPECT_EQ(sequence->activePartFitsOneLine(), small->fitsOneLine());
    // 45 frames are 0.75 s, past the 0.5 s delay and into the move.
    frames(45);  // into the second part
    EXPECT_EQ(sequence->getActivePart(), large);
    EXPECT_EQ(sequence->activePartFitsOneLine(), large->fitsOneLine());
    // 75 frames are 1.25 s: one full round of 1 s, then 0.25 s into the delay again.
    frames(30);  // round again, into the first
    EXPECT_EQ(sequence->getActivePart(), small);
    EXPECT_EQ(sequence->activePartFitsOneLine(), small->fitsOneLine());
    // The first round moved the node by 10, and the second is still waiting.
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);
}

// The manager's record keeps the hint of its first action; removing that one must hand the
// hint to the next, and stepping must carry on with what is left.
TEST_F(ActionCacheHints, RemovingTheFirstActionLeavesTheRestStepping) {
    Node* node = Node::create();
    scene->addChild(node);
    Action* first = node->runAction(DelayTime::create(5.f));
    node->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    frames(10);
    // The move has run 10 of its 60 frames when the action ahead of it goes.
    node->stopAction(first);
    node->runAction(RotateBy::create(1.f, 60.f));
    // Sixty more frames finish both the move and the new rotation, which needs exactly that many.
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 60.f, 1e-3f);
    // The 5 s delay would still be running here had it not been stopped.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
