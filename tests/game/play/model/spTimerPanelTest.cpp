/*
 * Steps a timer panel by hand, 1/60 s at a time, to check how long item effects last. Adding an
 * item turns its flag in runFlags on; the updates made by run use up its time, then the flag goes
 * off and the timer leaves the list. Flags and panel are new for each test, but the item levels
 * live in a shared singleton.
 */
#include <gtest/gtest.h>

#include "game/play/model/runFlags.h"
#include "game/play/model/spTimer.h"
#include "game/play/model/spTimerPanel.h"
#include "game/progress/itemManager.h"
#include "game/progress/spItemType.h"

namespace {

class spTimerPanelTest : public ::testing::Test {
protected:
    // The second test raises a level, which would otherwise stretch the booster's 3 s in later
    // tests.
    void SetUp() override { *itemManager::getInstance() = itemManager(); }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 2.1 s gives 126 updates.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            panel.update(1.0f / 60.0f);
    }
    // Declared before the panel, which takes its address.
    runFlags flags;
    spTimerPanel panel{&flags};
};

TEST_F(spTimerPanelTest, TimersLineUpInOrderAndCloseUpWhenOneEnds) {
    EXPECT_EQ(spTimerPanel::_this, &panel);
    panel.addItemTimer(ITEM_MAGNET);
    run(1.0f);
    panel.addItemTimer(ITEM_BOOSTER);
    ASSERT_EQ(panel.timers.size(), 2u);
    EXPECT_TRUE(flags.magnetOn && flags.boosterOn);
    EXPECT_EQ(panel.timers[0]->position.x, 0.0f);
    EXPECT_EQ(panel.timers[1]->position.x, 73.0f);
    run(2.1f);  // the magnet's 3 s are over
    EXPECT_FALSE(flags.magnetOn);
    EXPECT_TRUE(flags.boosterOn);
    ASSERT_EQ(panel.timers.size(), 1u);
    EXPECT_EQ(panel.timers[0]->itemKind, ITEM_BOOSTER);
    EXPECT_EQ(panel.timers[0]->position.x, 0.0f);
    // The booster has now run 2.1 s + 1.0 s, past its 3 s.
    run(1.0f);
    EXPECT_FALSE(flags.boosterOn);
    EXPECT_TRUE(panel.timers.empty());
}

TEST_F(spTimerPanelTest, TakingTheSameItemAddsItsTimeAndRestartsTheRing) {
    panel.addItemTimer(ITEM_MAGNET);
    run(1.0f);
    ASSERT_NEAR(panel.timers[0]->remaining, 2.0f, 0.02f);
    panel.addItemTimer(ITEM_MAGNET);
    ASSERT_EQ(panel.timers.size(), 1u);
    // The 2 s left plus a new 3 s.
    EXPECT_NEAR(panel.timers[0]->remaining, 5.0f, 0.02f);
    EXPECT_NEAR(panel.timers[0]->ringPercent(), 0.0f, 0.01f);
    run(4.9f);
    EXPECT_TRUE(flags.magnetOn);
    run(0.2f);
    EXPECT_FALSE(flags.magnetOn);
    // Upgrades lengthen the effect.
    itemManager::getInstance()->items[itemManager::BOOSTER_TIME].level = 36;
    panel.addItemTimer(ITEM_BOOSTER);
    EXPECT_NEAR(panel.timers[0]->remaining, 10.0f, 0.001f);
}

TEST_F(spTimerPanelTest, PausedTimersDoNotRunDown) {
    panel.addItemTimer(ITEM_BOOSTER);
    run(1.0f);
    panel.pause();
    run(10.0f);
    EXPECT_TRUE(flags.boosterOn);
    EXPECT_NEAR(panel.timers[0]->remaining, 2.0f, 0.02f);
    panel.addItemTimer(ITEM_MAGNET);  // taken while paused: waits as well
    run(5.0f);
    EXPECT_EQ(panel.timers.size(), 2u);
    panel.resume();
    // Enough for the booster's last 2 s, but not for the magnet's untouched 3 s.
    run(2.1f);
    EXPECT_FALSE(flags.boosterOn);
    EXPECT_TRUE(flags.magnetOn);
}

TEST_F(spTimerPanelTest, X2HasNoTimeAndEndsAtTheNextFrame) {
    panel.addItemTimer(ITEM_X2);
    EXPECT_TRUE(flags.doubleOn);
    run(1.0f / 60.0f);
    EXPECT_FALSE(flags.doubleOn);
}

}  // namespace
