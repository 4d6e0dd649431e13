/*
 * Checks how a Node behaves inside a scene: drawing order, coordinate conversion, colour and
 * opacity cascading, tree edits, enter and exit callbacks, and timers. Each test builds a small
 * tree under the fixture's `scene`, changes it, and compares the result with values worked out by
 * hand. The drawing test visits the scene directly with a renderer that needs no screen, while the
 * timer tests advance time with `frames(n)`. Nodes belong to their parents, so a test that keeps
 * one alive outside the tree across frames holds a reference of its own.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/NullRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using engine::Node;
using engine::Vec2;
using enginetest::EngineTest;

// Records the order nodes are drawn in.
class OrderProbe : public Node {
public:
    void draw(engine::Renderer&, const engine::AffineTransform&, uint32_t) override {
        drawn->push_back(getName());
    }
    // Must be set before the scene is visited, because `draw` uses it without a check. The vector
    // belongs to the test.
    std::vector<std::string>* drawn = nullptr;
};

using NodeTest = EngineTest;

// Compares each component with a tolerance, since rotations and scales leave rounding errors. A
// failure is reported at the lines in here, not at the caller's, so the printed values have to
// identify the case.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, EqualZOrdersKeepOrderOfArrivalAndReorderingMovesToTheEnd) {
    std::vector<std::string> drawn;
    // Sets the name and the output vector before the node joins the scene, so every probe can be
    // drawn from the start.
    auto add = [&](const char* name, int z) {
        auto* n = engine::createWith<OrderProbe>();
        n->setName(name);
        n->drawn = &drawn;
        scene->addChild(n, z);
        return n;
    };
    add("a0", 0);
    add("b-1", -1);
    OrderProbe* c0 = add("c0", 0);
    add("d5", 5);
    add("e0", 0);
    add("f-1", -1);
    engine::NullRenderer renderer;
    scene->visit(renderer, engine::AffineTransform::IDENTITY, 0);
    // Names carry their z. Lower z draws first, and within one z the order of the `add` calls
    // holds: b before f, then a, c, e.
    EXPECT_EQ(drawn, (std::vector<std::string>{"b-1", "f-1", "a0", "c0", "e0", "d5"}));

    // Setting the same z again changes nothing; a new z makes c0 the last arrival of z 0.
    c0->setLocalZOrder(0);
    // The detour through z 1 is what moves c0. Asking for 0 directly would be the no-op checked
    // just before, and c0 would stay ahead of e0.
    scene->reorderChild(c0, 1);
    scene->reorderChild(c0, 0);
    // The probes append, so the first pass must be cleared or the comparison would see twelve
    // names.
    drawn.clear();
    scene->visit(renderer, engine::AffineTransform::IDENTITY, 0);
    EXPECT_EQ(drawn, (std::vector<std::string>{"b-1", "f-1", "a0", "e0", "c0", "d5"}));
}

TEST_F(NodeTest, ConversionsFollowAnchorScaleRotationAndParents) {
    // parent: 200x100 at (320, 480), anchor middle, scale 2, rotated 90 degrees clockwise.
    Node* parent = Node::create();
    parent->setContentSize({200.f, 100.f});
    parent->setPosition(320.f, 480.f);
    parent->setScale(2.f);
    parent->setRotation(90.f);
    scene->addChild(parent);
    // child: 10x10 at (0, 0) of the parent, anchor bottom-left.
    Node* child = Node::create();
    child->setContentSize({10.f, 10.f});
    child->setAnchorPoint({0.f, 0.f});
    child->setPosition(0.f, 0.f);
    parent->addChild(child);

    // The parent's anchor (100, 50) sits at its position.
    expectNear(parent->convertToWorldSpace({100.f, 50.f}), {320.f, 480.f});
    // The AR variant measures from the anchor, so (0, 0) here names the same point as (100, 50)
    // above.
    expectNear(parent->convertToWorldSpaceAR({0.f, 0.f}), {320.f, 480.f});
    // One unit right in the parent is two units down in the world (clockwise turn, scale 2).
    expectNear(parent->convertToWorldSpace({101.f, 50.f}), {320.f, 478.f});
    // The offset (0, 1) is scaled to (0, 2), and the clockwise quarter turn sends (x, y) to (y,
    // -x), giving (2, 0) from the position.
    expectNear(parent->convertToWorldSpace({100.f, 51.f}), {322.f, 480.f});
    // The child's origin is the parent's origin: (-100, -50) from the anchor.
    expectNear(child->convertToWorldSpace({0.f, 0.f}), {320.f - 100.f, 480.f + 200.f});
    // Round trips.
    const Vec2 world{123.f, 456.f};
    expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);
    expectNear(parent->convertToNodeSpaceAR(parent->convertToWorldSpaceAR({7.f, -3.f})),
               {7.f, -3.f});

    // Bounding box in the parent's space: rotated 200x100 scaled by 2 is 200 wide, 400 high.
    const engine::Rect box = parent->getBoundingBox();
    EXPECT_NEAR(box.size.width, 200.f, 1e-3f);
    EXPECT_NEAR(box.size.height, 400.f, 1e-3f);
    // The anchor is the middle of the node, so turning and scaling leave the box centred on the
    // position.
    EXPECT_NEAR(box.getMidX(), 320.f, 1e-3f);
    EXPECT_NEAR(box.getMidY(), 480.f, 1e-3f);
}

TEST_F(NodeTest, WorldConversionsFollowAncestorChangesAndReparenting) {
    Node* grand = Node::create();
    Node* parent = Node::create();
    Node* leaf = Node::create();
    grand->addChild(parent);
    parent->addChild(leaf);
    scene->addChild(grand);
    leaf->setPosition(5.f, 5.f);
    // The first conversion fills any cached transform, so the later checks would catch a stale
    // one.
    expectNear(leaf->convertToWorldSpace({0.f, 0.f}), {5.f, 5.f});
    // A change two levels up must reach the leaf's (cached) world transform.
    grand->setPosition(100.f, 0.f);
    expectNear(leaf->convertToWorldSpace({0.f, 0.f}), {105.f, 5.f});
    expectNear(leaf->convertToNodeSpace({105.f, 5.f}), {0.f, 0.f});
    grand->setScale(2.f);
    // Leaf point (1, 0) is (6, 5) in its parent; doubled it is (12, 10), and the grandparent's
    // position adds (100, 0).
    expectNear(leaf->convertToWorldSpace({1.f, 0.f}), {112.f, 10.f});
    // Moving the leaf under another parent changes its world too.
    Node* other = Node::create();
    other->setPosition(-50.f, -50.f);
    scene->addChild(other);
    // This reference keeps the leaf alive while no parent holds it. It can go once `other` has
    // taken the leaf.
    leaf->retain();
    leaf->removeFromParent();
    other->addChild(leaf);
    leaf->release();
    expectNear(leaf->convertToWorldSpace({0.f, 0.f}), {-45.f, -45.f});
}

TEST_F(NodeTest, LayersAndScenesArePlacedByTheirCornerAndSkewShears) {
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(10.f, 20.f);
    layer->setScale(0.5f);
    scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), (engine::Size{640.f, 1136.f}));
    // Scaling happens about the centre; the corner is the position when unscaled.
    expectNear(layer->convertToWorldSpace({320.f, 568.f}), {330.f, 588.f});
    // The corner lies (-320, -568) from the centre. Halved, that is (-160, -284), so the corner
    // ends at (330 - 160, 588 - 284) = (170, 304).
    expectNear(layer->convertToWorldSpace({0.f, 0.f}), {10.f + 160.f, 20.f + 284.f});

    Node* skewed = Node::create();
    skewed->setAnchorPoint({0.f, 0.f});
    skewed->setSkewX(45.f);
    scene->addChild(skewed);
    // A skew of 45 degrees moves x by y times tan 45, so a point 10 up shifts 10 to the right.
    expectNear(skewed->convertToWorldSpace({0.f, 10.f}), {10.f, 10.f});
}

TEST_F(NodeTest, ColourAndOpacityCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    scene->addChild(parent);

    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // The displayed value is the node's own times the parent's displayed one over 255: 128 * 128 /
    // 255 is 64. The grandchild's own 255 then leaves 64 unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    // Each channel is multiplied separately: red 128 * 255 / 255 = 128, green 255 * 0 = 0, blue
    // 255 * 128 / 255 = 128. The child's own colour stays as set, which is why turning the cascade
    // off can bring it back.
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{128, 0, 128}));
    EXPECT_EQ(child->getColor(), (engine::Color3B{128, 255, 255}));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{128, 255, 255}));

    // A child joining a cascading parent takes its colour at once.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, TreeOperationsTagsNamesAndRefusals) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 3, 42);
    scene->addChild(b, 1, "bee");
    EXPECT_EQ(scene->getChildByTag(42), a);
    EXPECT_EQ(a->getLocalZOrder(), 3);
    EXPECT_EQ(scene->getChildByName("bee"), b);
    EXPECT_EQ(scene->getChildByName(""), nullptr);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);

    // Refused: a second parent, self, an ancestor, null.
    Node* other = Node::create();
    other->addChild(a);
    EXPECT_EQ(a->getParent(), scene);
    a->addChild(a);
    // Accepting the scene as a child of its own descendant would close a loop in the tree, and a
    // walk over it would not end.
    a->addChild(scene);
    scene->addChild(nullptr);
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 2u);

    scene->removeChildByTag(42);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(a->isRunning());
    b->removeFromParent();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeInOrder) {
    std::vector<std::string> events;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Only some hooks are recorded, so the list below is not the full sequence of notifications.
    // It is enough to show that entering goes from parent to child and exiting from child to
    // parent.
    parent->setOnEnterCallback([&] { events.push_back("parent enter"); });
    child->setOnEnterCallback([&] { events.push_back("child enter"); });
    parent->setOnEnterTransitionDidFinishCallback([&] { events.push_back("parent finished"); });
    child->setOnExitTransitionDidStartCallback([&] { events.push_back("child exit start"); });
    parent->setOnExitCallback([&] { events.push_back("parent exit"); });
    child->setOnExitCallback([&] { events.push_back("child exit"); });
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    scene->removeChild(parent);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"parent enter", "child enter", "parent finished",
                                                "child exit start", "child exit", "parent exit"}));
}

TEST_F(NodeTest, RemovingItselfInsideItsOwnCallbackIsSafe) {
    // Counted before the node exists, so the last check proves that the node is really freed after
    // removing itself.
    const int64_t before = engine::Ref::liveCount();
    Node* node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule(
        [node, &runs](float) {
            ++runs;
            node->removeFromParent();
            // Still valid until the end of the frame.
            EXPECT_EQ(node->getParent(), nullptr);
            node->setPosition(1.f, 1.f);
        },
        "suicide");
    // The first frame runs the timer and removes the node. The other two would raise `runs` if the
    // timer had survived.
    frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(NodeTest, TimersOfANodeOutsideTheSceneWaitAndCleanupStopsThem) {
    Node* node = Node::create();
    // The node lives through frames without a parent, so the test needs its own reference, given
    // back at the end.
    node->retain();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "k");
    frames(2);
    EXPECT_EQ(runs, 0);  // not running yet
    scene->addChild(node);
    frames(2);
    EXPECT_EQ(runs, 2);
    scene->removeChild(node, false);  // no cleanup: paused, kept
    frames(2);
    EXPECT_EQ(runs, 2);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(runs, 3);
    node->pause();
    frames(1);
    EXPECT_EQ(runs, 3);
    node->resume();
    frames(1);
    EXPECT_EQ(runs, 4);
    // Cleanup drops the timer instead of pausing it, so adding the node again does not revive it
    // and `runs` stays at 4.
    scene->removeChild(node, true);
    scene->addChild(node);
    frames(2);
    EXPECT_EQ(runs, 4);
    EXPECT_FALSE(node->isScheduled("k"));
    node->removeFromParent();
    node->release();
}

}  // namespace
