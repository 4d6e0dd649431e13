#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_common/ui/edgeRoundBox.h"
#include "_common/ui/spriteButton.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/screens/alertBox.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class alertBoxTest : public screensFixture {
protected:
    std::vector<float> buttonXs(const alertBox* alert) {
        std::vector<float> xs;
        for (const alertBox::SBtnItem& item : alert->getButtons())
            xs.push_back(item.button->getPositionX());
        return xs;
    }
};

TEST_F(alertBoxTest, ButtonsAreLaidOutInARowAndTheBoxGrowsWithThem) {
    ASSERT_NE(runMainScene(false), nullptr);
    alertBox* alert = alertBox::create("A short question", 160);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getParent(), main);
    EXPECT_EQ(alert->getLocalZOrder(), 10000000);
    const float label = alert->getMessageLabel()->getContentSize().height;
    // With no buttons the box is the message height plus 80. The button row adds 100 more, and the
    // star version another 60, which gives the 180 and 240 checked further down.
    EXPECT_FLOAT_EQ(alert->getMessageBox()->getContentSize().height, label + 80.f);

    alert->addBtn(alertBox::BTN_OK, nullptr);
    EXPECT_EQ(buttonXs(alert), (std::vector<float>{270.f}));
    alert->addBtn(alertBox::BTN_NO, nullptr);
    // Two buttons: 220 apart, centred on the box.
    EXPECT_EQ(buttonXs(alert), (std::vector<float>{160.f, 380.f}));
    alert->addBtn(alertBox::BTN_LATER, nullptr);
    // Three buttons no longer fit at the 220 spacing, so they share the 540 wide box less a margin
    // of 5 on each side: 530 / 3 is about 176.67, with centres near 93.33, 270 and 446.67.
    const float step = (540.f - 10.f) / 3.f;
    const std::vector<float> three = {5.f + step * 0.5f, 5.f + step * 1.5f, 5.f + step * 2.5f};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(buttonXs(alert)[i], three[i], 1e-3f);
    EXPECT_FLOAT_EQ(alert->getMessageBox()->getContentSize().height, label + 180.f);
    EXPECT_FLOAT_EQ(alert->getButtons()[0].button->getPositionY(), 60.f);

    // Re-adding an id replaces it at the end; an unknown id adds nothing.
    alert->addBtn(alertBox::BTN_OK, nullptr);
    alert->addBtn(7, nullptr);
    std::vector<int> ids;
    for (const alertBox::SBtnItem& item : alert->getButtons()) ids.push_back(item.id);
    // The ids started as 0, 2, 3. Adding 0 again dropped its old entry and appended a new one, and
    // 7 left the list alone.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 0}));
    alert->removeBtn(alertBox::BTN_LATER);
    ASSERT_EQ(alert->getButtons().size(), 2u);
    EXPECT_EQ(alert->getButtons()[1].id, 0);

    alertBox* starred = alertBox::createWithStar("Stars", 160);
    ASSERT_NE(starred, nullptr);
    starred->addBtn(alertBox::BTN_YES, nullptr);
    const float starredLabel = starred->getMessageLabel()->getContentSize().height;
    EXPECT_FLOAT_EQ(starred->getMessageBox()->getContentSize().height, starredLabel + 240.f);
    ASSERT_NE(starred->getStarSprite(), nullptr);
    EXPECT_EQ(starred->getStarSprite()->getChildrenCount(), 4u);
}

TEST_F(alertBoxTest, ATapRunsTheButtonsActionThenCloses) {
    ASSERT_NE(runMainScene(false), nullptr);
    alertBox* alert = alertBox::create("Quit?", 160);
    std::vector<std::string> ran;
    alert->addBtn(alertBox::BTN_NO, [&] { ran.push_back("no"); });
    alert->addBtn(alertBox::BTN_YES, [&] {
        ran.push_back("yes");
        // An action may open the next alert; it stays while this one closes.
        alertBox::create("Next", 160);
    });
    frames(10);
    tapNode(alert->getButtons()[1].button);
    EXPECT_EQ(ran, (std::vector<std::string>{"yes"}));
    // The action made the second alert before the first had closed, so the closing alert must not
    // clear a pointer that already belongs to its successor.
    ASSERT_NE(alertBox::_this, nullptr);
    EXPECT_EQ(alertBox::_this->getMessage(), "Next");
    alert = alertBox::_this;
    alert->onClick(3);  // no such button: nothing happens
    EXPECT_EQ(alertBox::_this, alert);
}

TEST_F(alertBoxTest, BackRunsTheFirstButtonAddedAndOnlyTheDestroyedAlertIsForgotten) {
    ASSERT_NE(runMainScene(false), nullptr);
    alertBox* older = alertBox::create("Older", 160);
    alertBox* newer = alertBox::create("Newer", 160);
    std::vector<std::string> ran;
    newer->addBtn(alertBox::BTN_NO, [&] { ran.push_back("no"); });
    newer->addBtn(alertBox::BTN_YES, [&] { ran.push_back("yes"); });
    EXPECT_EQ(alertBox::_this, newer);
    // The older alert goes first: the newer one is still the one Back reaches.
    older->removeFromParent();
    EXPECT_EQ(alertBox::_this, newer);
    back();
    EXPECT_EQ(ran, (std::vector<std::string>{"no"}));
    EXPECT_EQ(alertBox::_this, nullptr);
    EXPECT_EQ(gm->curScene(), SCENE_NONE);  // the alert took the key; no screen changed
}

TEST_F(alertBoxTest, ClosingTheNewerOfTwoAlertsLeavesBackToTheOlderOne) {
    // Regression: closing the newer alert forgot the older one still on screen, and Back then
    // opened a quit question instead of answering it.
    ASSERT_NE(runMainScene(false), nullptr);
    std::vector<std::string> ran;
    alertBox* older = alertBox::create("Older", 160);
    older->addBtn(alertBox::BTN_OK, [&] { ran.push_back("older ok"); });
    alertBox* newer = alertBox::create("Newer", 160);
    newer->addBtn(alertBox::BTN_OK, [&] { ran.push_back("newer ok"); });
    EXPECT_EQ(alertBox::_this, newer);
    frames(10);
    tapNode(newer->getButtons()[0].button);
    EXPECT_EQ(alertBox::_this, older);
    back();
    EXPECT_EQ(ran, (std::vector<std::string>{"newer ok", "older ok"}));
    EXPECT_EQ(alertBox::_this, nullptr);
    // Only now does Back reach the screen: on the title it asks whether to quit.
    gm->changeScene(SCENE_TITLE);
    back();
    ASSERT_NE(alertBox::_this, nullptr);
    EXPECT_EQ(alertBox::_this->getMessageKey(), "alarm_msg_exit_game");
}

}  // namespace
