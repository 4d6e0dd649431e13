/*
 * Sends touches and keys through the director's view and checks which listeners hear them and in
 * what order. The view turns window input into events, and the dispatcher offers them by fixed
 * priority and by the drawing order of the nodes that listeners are attached to. A one-by-one
 * listener that returns true from onTouchBegan claims the touch and hears its later phases; if it
 * also swallows, listeners behind it are not offered that touch. The callbacks append to a log or
 * a local vector, and the tests compare it with the full expected sequence.
 */
#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/input/View.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

// Adds listener, node and touch helpers to EngineTest, which supplies the director and the scene.
// The log is shared by all listeners of a test, so it shows their relative order as well as what
// each one heard.
class EventDispatcherTest : public EngineTest {
protected:
    EventDispatcher& dispatcher() { return *director->getEventDispatcher(); }

    // A one-by-one listener that logs "<name> <phase>" and claims when `claims` is set.
    EventListenerTouchOneByOne* logging(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // Name and claims are captured by value because the callback runs after this helper has
        // returned.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        return l;
    }

    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // Sends a whole touch at one fixed window point. The move is delivered even though the
    // position is unchanged, so a claiming listener logs three lines and a declining one just its
    // "began".
    void tap(intptr_t id = 1) {
        View* view = director->getOpenGLView();
        const WindowTouch t{id, 100.f, 100.f};
        view->handleTouchesBegin({&t, 1});
        view->handleTouchesMove({&t, 1});
        view->handleTouchesEnd({&t, 1});
    }

    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, TopMostDrawnNodeHearsFirstAndSwallowingStopsTheRest) {
    // Drawing order: back(-1), panel(0) > [button(0), badge(2)], top(5). Top-most first is the
    // reverse: top, badge, button, panel, back.
    Node* back = child(scene, -1);
    Node* panel = child(scene, 0);
    Node* button = child(panel, 0);
    Node* badge = child(panel, 2);
    Node* top = child(scene, 5);
    // The listeners are added in an order unlike the drawing order, so the result cannot come from
    // the order of registration.
    dispatcher().addEventListenerWithSceneGraphPriority(logging("back", true, false), back);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("button", true, true), button);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("panel", true, false), panel);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("top", false, true), top);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("badge", true, false), badge);
    tap();
    // top declines (its swallowing does not matter), badge claims without swallowing, button
    // claims and swallows: panel and back never hear the touch.
    EXPECT_EQ(log,
              (std::vector<std::string>{"top began", "badge began", "button began", "badge moved",
                                        "button moved", "badge ended", "button ended"}));

    // Raising the panel above `top` puts its children first; the button's swallow now keeps
    // the touch from `top` as well.
    log.clear();
    // Moves the panel from 0 to 10, past top at 5. The listeners are not added again: the
    // dispatcher has to pick up the new drawing order by itself.
    panel->setLocalZOrder(10);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"badge began", "button began", "badge moved",
                                             "button moved", "badge ended", "button ended"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesWrapTheSceneGraph) {
    Node* node = child(scene, 0);
    // Negative priorities run before the scene graph and positive ones after it, lower numbers
    // first: -20, -5, node, 10. All of them decline the touch, so nobody stops it and each logs
    // one line.
    dispatcher().addEventListenerWithFixedPriority(logging("after", false, false), 10);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("node", false, false), node);
    dispatcher().addEventListenerWithFixedPriority(logging("first", false, false), -20);
    dispatcher().addEventListenerWithFixedPriority(logging("second", false, false), -5);
    auto* refused = logging("zero", false, false);
    // Priority 0 is not open to fixed listeners; the call leaves the listener unregistered.
    dispatcher().addEventListenerWithFixedPriority(refused, 0);
    EXPECT_FALSE(refused->isRegistered());
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "second began", "node began",
                                             "after began"}));
}

TEST_F(EventDispatcherTest, PausedAndAbsentNodesHearNothing) {
    Node* paused = child(scene, 0);
    Node* detached = Node::create();
    // Keeps the node alive while it has no parent, until it joins the scene further down. The
    // release near the end of the test pairs with this.
    detached->retain();
    Node* live = child(scene, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("paused", true, true), paused);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("detached", true, true), detached);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("live", true, false), live);
    // This listener would claim and swallow ahead of live, so hearing live at all shows that the
    // paused node was passed over.
    paused->pause();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"live began", "live moved", "live ended"}));
    log.clear();
    paused->resume();
    // At z 3 the node is in front of the others. Its listener was registered while the node was
    // outside the scene and starts to hear touches once it is in.
    scene->addChild(detached, 3);
    tap();
    EXPECT_EQ(log.front(), "detached began");
    EXPECT_EQ(log.back(), "detached ended");
    // A node that is destroyed takes its listeners with it.
    detached->removeFromParent();
    detached->release();
    frames(1);
    log.clear();
    tap();
    // With the detached node gone, the resumed one at z 0 is in front of live at z -1.
    EXPECT_EQ(log.front(), "paused began");
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringDispatchAreSafe) {
    Node* a = child(scene, 2);
    Node* b = child(scene, 1);
    auto* late = logging("late", false, false);
    auto* self = EventListenerTouchOneByOne::create();
    // Returns true, which claims the touch, but the listener has already removed itself, so no
    // "self ended" may follow. Dispatch has to go on to b although both the listener and its node
    // have gone.
    self->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("self began");
        dispatcher().removeEventListener(self);  // removes itself mid-dispatch
        dispatcher().addEventListenerWithSceneGraphPriority(late, a);
        // Its node goes too, from inside the callback.
        a->removeFromParent();
        return true;
    };
    self->onTouchEnded = [&](Touch*, Event*) { log.push_back("self ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(self, a);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("b", false, false), b);
    tap();
    // The removed listener hears no more of its touch; the new one only from the next event
    // (and its node has left the scene, so never).
    EXPECT_EQ(log, (std::vector<std::string>{"self began", "b began"}));
    frames(1);
    log.clear();
    // A fresh touch with another id, sent after a full frame.
    tap(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b began"}));
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetWhatWasNotSwallowed) {
    Node* node = child(scene, 0);
    auto* one = EventListenerTouchOneByOne::create();
    one->setSwallowTouches(true);
    // Claims finger 1 only. Since this listener swallows, that finger is withheld from the
    // all-at-once listener, which receives 2 and 3.
    one->onTouchBegan = [](Touch* t, Event*) { return t->getId() == 1; };
    dispatcher().addEventListenerWithSceneGraphPriority(one, node);
    auto* all = EventListenerTouchAllAtOnce::create();
    std::vector<intptr_t> seen;
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) seen.push_back(t->getId());
    };
    dispatcher().addEventListenerWithSceneGraphPriority(all, node);
    const WindowTouch fingers[] = {{1, 5.f, 5.f}, {2, 6.f, 6.f}, {3, 7.f, 7.f}};
    director->getOpenGLView()->handleTouchesBegin(fingers);
    EXPECT_EQ(seen, (std::vector<intptr_t>{2, 3}));
}

TEST_F(EventDispatcherTest, KeyboardListenersHearTheBackKeyUntilOneStopsIt) {
    Node* low = child(scene, 0);
    Node* high = child(scene, 1);
    std::vector<std::string> keys;
    auto* first = EventListenerKeyboard::create();
    first->onKeyReleased = [&](EventKeyboard::KeyCode code, Event* e) {
        if (code == EventKeyboard::KeyCode::KEY_BACK) {
            keys.push_back("high back");
            // Ends this event only: the later KEY_A release reaches both listeners, giving "high
            // other" and then "low".
            e->stopPropagation();
        } else {
            keys.push_back("high other");
        }
    };
    auto* second = EventListenerKeyboard::create();
    second->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { keys.push_back("low"); };
    dispatcher().addEventListenerWithSceneGraphPriority(second, low);
    // Added second but heard first, because its node is at z 1 and the other at z 0.
    dispatcher().addEventListenerWithSceneGraphPriority(first, high);
    View* view = director->getOpenGLView();
    view->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);  // no onKeyPressed: nothing
    view->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    view->handleKey(EventKeyboard::KeyCode::KEY_A, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"high back", "high other", "low"}));
    // Without callbacks a listener is refused.
    auto* empty = EventListenerKeyboard::create();
    dispatcher().addEventListenerWithSceneGraphPriority(empty, low);
    EXPECT_FALSE(empty->isRegistered());
}

}  // namespace
