/*
 * Checks that a rewarded video pays jewels, counts the view and saves, and that a number is put
 * into a text format correctly. The payout runs through the static grantReward, which takes the
 * row only as a pointer, so it can be called after the shop is popped.
 */
#include <gtest/gtest.h>

#include "game/screens/freeAdsCell.h"
#include "game/screens/screenKit.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class freeAds : public screensFixture {};

// Regression: a video's answer after its screen closed touched the gone row and lost the
// jewels; now they are granted and saved, and the gone row is left alone.
TEST_F(freeAds, AVideoPaysAndSavesEvenWhenItsScreenIsGone) {
    ASSERT_NE(runMainScene(), nullptr);
    gm->pushScene(SCENE_SHOP);
    frames(5);
    ASSERT_NE(freeAdsCell::_this, nullptr);
    freeAdsCell* row = freeAdsCell::_this;
    gm->popScene();
    frames(2);
    // From here on row may dangle; the test only passes the pointer along and never dereferences
    // it.
    EXPECT_FALSE(freeAdsCell::isAlive(row));
    gm->setJewelCnt(3);
    const long long views = gm->rewardViewCnt();
    const int savesBefore = saves;
    freeAdsCell::grantReward(true, row);
    EXPECT_EQ(gm->jewelCnt(), 3 + gm->getRewardAdsCnt());
    EXPECT_EQ(gm->rewardViewCnt(), views + 1);
    EXPECT_GT(saves, savesBefore);
    freeAdsCell::grantReward(false, nullptr);  // closed before the reward: nothing
    EXPECT_EQ(gm->jewelCnt(), 3 + gm->getRewardAdsCnt());
}

TEST_F(freeAds, TheShopVideoButtonGrantsThroughTheWholePath) {
    ASSERT_NE(runMainScene(), nullptr);
    gm->pushScene(SCENE_SHOP);
    frames(5);
    ASSERT_NE(freeAdsCell::_this, nullptr);
    // Starting from zero makes the final total exactly one payout.
    gm->setJewelCnt(0);
    freeAdsCell::_this->onClickAds();
    frames(2);
    EXPECT_EQ(gm->jewelCnt(), gm->getRewardAdsCnt());
}

// The value is a double even for %d, so 5.0 prints as 5. The tie 2.25 prints as 2.2, a second
// conversion stays as text, %% becomes one percent sign, and %s, %n, %x or a lone % come back
// unchanged.
TEST(screenKitText, ANumberGoesIntoTheFirstConversionOnly) {
    const struct {
        const char* format;
        double value;
        const char* out;
    } cases[] = {
        {"%.1f sec", 2.25, "2.2 sec"},
        {"Звеньев: %.0f", 5.0, "Звеньев: 5"},
        {"MSG_HELP_%03d", 4.0, "MSG_HELP_004"},
        {"Get %d jewels (100%%)", 5.0, "Get 5 jewels (100%)"},
        {"%d and %d", 1.0, "1 and %d"},
        {"%s %n %x", 1.0, "%s %n %x"},
        {"no number", 3.0, "no number"},
        {"trailing %", 3.0, "trailing %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screenKit::withNumber(c.format, c.value), c.out) << c.format;
}

}  // namespace
