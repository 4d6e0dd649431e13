/*
 * Pins down what actions do frame by frame at a fixed 1/60 s step. Actions run on a node in the
 * running scene, and the tests step the director a known number of frames, then compare positions,
 * angles, colours or callback frames with worked values. They cover durations, sequences and
 * repeats, end values, reversing and cloning, and the easing curves. Values midway are compared
 * with a tolerance, while many end values must match exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

class ActionTiming : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up creates the scene that the node is added to.
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    // Runs frames until the node has no actions; returns how many it took.
    int framesUntilDone(int limit = 1000) {
        // Counting from 1 makes the result the number of frames run; -1 means the limit came
        // first.
        for (int i = 1; i <= limit; ++i) {
            director->mainLoop();
            if (node->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }
    Node* node = nullptr;
};

TEST_F(ActionTiming, OneSecondMoveReachesItsTargetOnTheSixtiethFrame) {
    node->runAction(MoveTo::create(1.f, {600.f, 300.f}));
    frames(59);
    EXPECT_NE(node->getPosition(), (Vec2{600.f, 300.f}));
    // 600 units in 60 frames are 10 a frame, so frame 59 stands at 590.
    EXPECT_NEAR(node->getPositionX(), 590.f, 1e-3f);
    frames(1);
    // Exact equality: the last step must land on the target itself, with no rounding left over.
    EXPECT_EQ(node->getPosition(), (Vec2{600.f, 300.f}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, DurationsFinishOnTheExpectedFrame) {
    // Factories: anything made up front would be freed by the first case's frames.
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        int frames;
    };
    // Expected frames are seconds times 60. A sequence adds its parts, 0.25 + 0.75 = 1 s or 60
    // frames; a spawn lasts as long as its longest part, 2 s or 120; three rounds of 0.2 s take
    // 36. Even an action with no duration needs one frame to run.
    std::vector<Case> cases = {
        {"0.5 s move",
         [] {
             return MoveBy::create(0.5f, {1.f, 0.f});
         },
         30},
        {"delay 0.1", [] { return DelayTime::create(0.1f); }, 6},
        {"sequence 0.25 + 0.75",
         [] { return Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.75f, {})); }, 60},
        {"spawn 0.5 | 2",
         [] { return Spawn::create(DelayTime::create(0.5f), ScaleTo::create(2.f, 3.f)); }, 120},
        {"repeat 3 x 0.2", [] { return Repeat::create(DelayTime::create(0.2f), 3); }, 36},
        {"eased 1 s",
         [] {
             return EaseSineInOut::create(MoveBy::create(1.f, {5.f, 5.f}));
         },
         60},
        {"zero duration move",
         [] {
             return MoveBy::create(0.f, {5.f, 0.f});
         },
         1},
        {"instant", [] { return Show::create(); }, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiniteTimeAction* action = c.make();
        ASSERT_NE(action, nullptr);
        node->runAction(action);
        EXPECT_EQ(framesUntilDone(), c.frames);
    }
}

TEST_F(ActionTiming, SequenceCarriesLeftoverTimeAndFiresCallbacksOnTheirFrame) {
    std::vector<int> calls;
    // The callbacks capture this by reference and the loops below count with it, so they record
    // the frame they fire on.
    int frame = 0;
    node->runAction(Sequence::create(
        MoveBy::create(0.5f, {100.f, 0.f}), CallFunc::create([&] { calls.push_back(frame); }),
        MoveBy::create(0.5f, {0.f, 100.f}), CallFunc::create([&] { calls.push_back(frame); })));
    for (frame = 1; frame <= 30; ++frame) director->mainLoop();
    EXPECT_EQ(calls, (std::vector<int>{30}));
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0.f, 1e-3f);
    // The first loop leaves the counter at 31, so this one carries on to frame 60 without a gap.
    for (; frame <= 60; ++frame) director->mainLoop();
    EXPECT_EQ(calls, (std::vector<int>{30, 60}));
    EXPECT_NEAR(node->getPositionY(), 100.f, 1e-3f);

    // A sequence shorter than a frame runs through in one frame, in order.
    std::vector<int> order;
    node->runAction(
        Sequence::create(CallFunc::create([&] { order.push_back(1); }), DelayTime::create(0.005f),
                         CallFunc::create([&] { order.push_back(2); }), DelayTime::create(0.005f),
                         CallFunc::create([&] { order.push_back(3); })));
    // The two delays add up to 0.01 s, less than the 0.0167 s of one frame, so the time left after
    // each part must flow into the next.
    director->mainLoop();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionTiming, RepeatAndRepeatForeverRestartOnTheBeat) {
    std::vector<int> repeated, forever;
    int frame = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                                        repeated.push_back(frame);
                                                    })),
                                   4));
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([&] { forever.push_back(frame); }))));
    for (frame = 1; frame <= 150; ++frame) director->mainLoop();
    // A round of 0.25 s is 15 frames. Four rounds end on 15, 30, 45 and 60 with no drift, and then
    // the repeat stops.
    EXPECT_EQ(repeated, (std::vector<int>{15, 30, 45, 60}));
    EXPECT_EQ(forever, (std::vector<int>{30, 60, 90, 120, 150}));
    // Just the endless repeat is left.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // A forever-repeated move keeps going from where each round ended.
    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(RepeatForever::create(MoveBy::create(0.5f, {10.f, 0.f})));
    // 75 frames are 1.25 s, or two and a half rounds of 10 units, giving 25.
    frames(75);
    EXPECT_NEAR(mover->getPositionX(), 25.f, 1e-3f);
}

TEST_F(ActionTiming, IntervalActionsEndOnTheirValues) {
    node->setRotation(350.f);
    node->setOpacity(200);
    // Five actions share the node for one second, each changing its own property.
    node->runAction(Spawn::create(ScaleBy::create(1.f, 2.f, 3.f), RotateTo::create(1.f, 10.f),
                                  FadeOut::create(1.f), TintTo::create(1.f, 10, 20, 30),
                                  JumpBy::create(1.f, {100.f, 0.f}, 50.f, 2)));
    // Two hops in 60 frames take 30 each, so frame 15 is the peak of the first. A quarter of the
    // fade takes opacity from 200 to 150, and a quarter of the 20 degrees from 350 to 10 gives
    // 355.
    frames(15);  // a quarter: the top of the first hop
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-2f);
    EXPECT_NEAR(node->getRotation(), 355.f, 1e-3f);  // the short way, through 360
    EXPECT_EQ(node->getOpacity(), 150);
    frames(15);
    // Halfway through, the node touches down between its hops.
    EXPECT_NEAR(node->getPositionY(), 0.f, 1e-2f);
    frames(30);
    EXPECT_EQ(node->getScaleX(), 2.f);
    EXPECT_EQ(node->getScaleY(), 3.f);
    // The angle ends as the 10 asked for, not as 370, though the turn went through 360.
    EXPECT_EQ(node->getRotation(), 10.f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(node->getPosition(), (Vec2{100.f, 0.f}));

    // This starts from the state left above: opacity 0 and rotation 10.
    node->runAction(
        Sequence::create(FadeIn::create(0.5f), RotateBy::create(0.5f, -90.f), Hide::create()));
    frames(60);
    EXPECT_EQ(node->getOpacity(), 255);
    // 10 - 90 = -80; the angle is not wrapped into 0 to 360.
    EXPECT_EQ(node->getRotation(), -80.f);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTiming, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1.f, 2));
    std::vector<bool> seen;
    // seen[i] holds the state after frame i + 1. Two blinks in 60 frames take 30 each, so entries
    // 5 and 35 fall in hidden halves and 20 and 50 in shown ones.
    for (int i = 0; i < 60; ++i) {
        director->mainLoop();
        seen.push_back(node->isVisible());
    }
    // Hidden for the first half of each blink, shown for the second, visible at the end.
    EXPECT_FALSE(seen[5]);
    EXPECT_TRUE(seen[20]);
    EXPECT_FALSE(seen[35]);
    EXPECT_TRUE(seen[50]);
    EXPECT_TRUE(seen[59]);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTiming, MovesOfTheSameNodeAddUp) {
    node->runAction(MoveBy::create(1.f, {100.f, 0.f}));
    // Both moves write the same position, so each must add its own change and not overwrite the
    // other's. After half the time the node has half of both, 50 and 25.
    node->runAction(MoveBy::create(1.f, {0.f, 50.f}));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 25.f, 1e-3f);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-3f);
}

TEST_F(ActionTiming, ReversesAndClonesPlayBack) {
    node->setPosition(10.f, 10.f);
    auto* there =
        Sequence::create(MoveBy::create(0.5f, {100.f, 0.f}), MoveBy::create(0.5f, {0.f, 40.f}));
    // The reverse is made before either part has run, which works because MoveBy knows its
    // distance from the start.
    auto* back = there->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(Sequence::create(there, back));
    // 60 frames go there and 30 come back: x is still 10 + 100, while y has returned to 10.
    frames(90);
    // Half-way back: the y leg is undone first.
    EXPECT_NEAR(node->getPositionX(), 110.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10.f, 1e-3f);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);

    // A MoveTo reversed after it started moves back by the distance it had to cover.
    auto* to = MoveTo::create(0.5f, {60.f, 10.f});
    to->retain();  // the manager lets go of it when it is done
    node->runAction(to);
    frames(30);
    EXPECT_EQ(node->getPosition(), (Vec2{60.f, 10.f}));
    // The move to 60 began at 10, so its reverse covers -50. That distance is known only once the
    // action has started, so the reverse is taken after the run and before the release.
    node->runAction(to->reverse());
    to->release();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3f);

    // A clone is fresh and independent of the original's progress.
    auto* original = ScaleTo::create(1.f, 4.f);
    // Halfway through, this node's scale is 2.5. The clone is made at that moment but must begin
    // its own full second.
    node->runAction(original);
    frames(30);
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(original->clone());
    frames(30);
    // After 30 more frames the original is done at 4, and the clone is halfway from 1 to 4, at
    // 2.5.
    EXPECT_EQ(node->getScale(), 4.f);
    EXPECT_NEAR(other->getScale(), 2.5f, 1e-3f);
    // A null part makes the whole sequence fail instead of being skipped.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{MoveBy::create(1.f, {}), nullptr}),
              nullptr);
}

TEST_F(ActionTiming, EasingsBendProgressButKeepTheEnds) {
    struct Case {
        const char* name;
        std::function<ActionEase*()> make;
        float atHalf;  // eased progress at t = 0.5
    };
    // Called afresh by each factory, since an ease needs a move of its own.
    auto move = [] { return MoveBy::create(1.f, {100.f, 0.f}); };
    // Worked values at half time: EaseIn with rate 2 is 0.5 squared, 0.25; EaseOut is its square
    // root, 0.7071; CubicOut is 1 - 0.125 = 0.875; ExponentialIn is 2 to the power -5, 0.03125.
    // Back and elastic curves may leave the range 0 to 1, as with -0.0877 and 1.0877. The in-out
    // curves are symmetric and pass through 0.5.
    std::vector<Case> cases = {
        {"EaseIn 2", [&] { return EaseIn::create(move(), 2.f); }, 0.25f},
        {"EaseOut 2", [&] { return EaseOut::create(move(), 2.f); }, 0.70710678f},
        {"EaseInOut 3", [&] { return EaseInOut::create(move(), 3.f); }, 0.5f},
        {"SineIn", [&] { return EaseSineIn::create(move()); }, 0.29289322f},
        {"SineOut", [&] { return EaseSineOut::create(move()); }, 0.70710678f},
        {"QuadIn", [&] { return EaseQuadIn::create(move()); }, 0.25f},
        {"QuadOut", [&] { return EaseQuadOut::create(move()); }, 0.75f},
        {"CubicIn", [&] { return EaseCubicIn::create(move()); }, 0.125f},
        {"CubicOut", [&] { return EaseCubicOut::create(move()); }, 0.875f},
        {"ExponentialIn", [&] { return EaseExponentialIn::create(move()); }, 0.03125f},
        {"ExponentialOut", [&] { return EaseExponentialOut::create(move()); }, 0.96875f},
        {"BackIn", [&] { return EaseBackIn::create(move()); }, -0.0876975f},
        {"BounceOut", [&] { return EaseBounceOut::create(move()); }, 0.765625f},
        {"BounceIn", [&] { return EaseBounceIn::create(move()); }, 0.234375f},
        {"ElasticOut", [&] { return EaseElasticOut::create(move()); }, 1.015625f},
        {"ExponentialInOut", [&] { return EaseExponentialInOut::create(move()); }, 0.5f},
        {"BackInOut", [&] { return EaseBackInOut::create(move()); }, 0.5f},
        {"ElasticInOut", [&] { return EaseElasticInOut::create(move()); }, 0.5f},
        {"BounceInOut", [&] { return EaseBounceInOut::create(move()); }, 0.5f},
        {"QuadInOut", [&] { return EaseQuadInOut::create(move()); }, 0.5f},
        {"CubicInOut", [&] { return EaseCubicInOut::create(move()); }, 0.5f},
        {"SineInOut", [&] { return EaseSineInOut::create(move()); }, 0.5f},
        {"ElasticIn", [&] { return EaseElasticIn::create(move()); }, -0.015625f},
        {"BackOut", [&] { return EaseBackOut::create(move()); }, 1.0876975f},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        ActionEase* ease = c.make();
        // Held past the end of its run, when the manager lets go, because reverse() is called on
        // it afterwards.
        ease->retain();
        n->runAction(ease);
        frames(30);
        // The move is 100 units long, so x is the eased progress times 100; BackIn is at about
        // -8.77 here.
        EXPECT_NEAR(n->getPositionX(), 100.f * c.atHalf, 1e-2f);
        frames(30);
        // Whatever the curve did on the way, it must finish at the full distance.
        EXPECT_NEAR(n->getPositionX(), 100.f, 1e-4f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        // The reverse plays the mirrored curve back to the start.
        ActionEase* back = ease->reverse();
        // The reverse already exists at this point, so the original is no longer needed.
        ease->release();
        ASSERT_NE(back, nullptr);
        n->runAction(back);
        frames(60);
        EXPECT_NEAR(n->getPositionX(), 0.f, 1e-3f);
    }
}

}  // namespace
