/*
 * Drives the toast queue through a running main scene and checks what a player would see. Each
 * test queues messages through the manager, steps the fixture's clock by frames or seconds, then
 * looks the bubble up again on the scene, because the node changes from one toast to the next.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "game/screens/toastMgr.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class toastMgrTest : public screensFixture {
protected:
    // The bubble on the running scene, or null.
    engine::Node* bubble() {
        // The bubble is recognised by its z-order alone, so a change of that value must be made
        // here too, or each lookup returns null.
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if (child->getLocalZOrder() == 20000) return child;
        return nullptr;
    }
};

TEST_F(toastMgrTest, ToastsShowOneAfterAnotherForTheirTimeAndFades) {
    ASSERT_NE(runMainScene(false), nullptr);
    toastMgr& toasts = gm->toasts();
    toasts.showToast("first", 2.f, {255, 255, 255});
    toasts.showToast("second", 1.f, {255, 255, 0});
    EXPECT_TRUE(toasts.isScheduled());
    frames(1);
    engine::Node* first = bubble();
    ASSERT_NE(first, nullptr);
    // A toast leaves the queue once it is shown: two were added, one is up, one waits.
    EXPECT_EQ(toasts.getQueue().size(), 1u);
    EXPECT_EQ(first->getPositionY(), 50.f);
    frames(14);  // fading in
    EXPECT_GT(first->getOpacity(), 100);
    EXPECT_LT(first->getOpacity(), 255);
    seconds(1.5f);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(toasts.getQueue().size(), 1u);  // the second waits its turn
    seconds(1.1f);                            // 2.5 s in all: the first is gone, the second is up
    engine::Node* second = bubble();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(toasts.getQueue().empty());
    seconds(2.f);
    EXPECT_EQ(bubble(), nullptr);
    EXPECT_FALSE(toasts.isScheduled());
}

TEST_F(toastMgrTest, ALongMessageWrapsInsideTheScreen) {
    ASSERT_NE(runMainScene(false), nullptr);
    std::string text;
    for (int i = 0; i < 40; ++i) text += "message ";
    gm->toasts().showToast(text, 1.f, {255, 255, 255});
    frames(1);
    engine::Node* shown = bubble();
    ASSERT_NE(shown, nullptr);
    // The limit comes to 581 units, so a bubble as wide as the 640 unit screen fails.
    EXPECT_LE(shown->getContentSize().width, 640.f - 80.f + 20.f + 1.f);
    seconds(2.f);
}

}  // namespace
