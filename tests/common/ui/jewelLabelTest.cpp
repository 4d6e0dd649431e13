/*
 * Checks jewelLabel in its two modes and the edgeRoundBox it may sit beside. A label created with
 * -1 reads its number from a balance source shared by the whole class and hangs to the left of its
 * origin, while a label created with a value is centred on it. The box test sizes and recolours
 * one box and follows how its outline reacts.
 */
#include "_common/ui/jewelLabel.h"

#include <gtest/gtest.h>

#include "_common/ui/edgeRoundBox.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/scene/Sprite.h"
#include "tests/common/ui/GameLabelFixtures.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

class jewelLabelTest : public enginetest::EngineTest {
protected:
    void TearDown() override {
        // The source is static and the first test's lambda refers to a local variable, so it must
        // be dropped before the next test can call it.
        jewelLabel::setBalanceSource(nullptr);
        EngineTest::TearDown();
    }
    uitest::GameLabelFixtures fixtures;
};

TEST_F(jewelLabelTest, BalanceModeEndsAtTheOriginAndGrowsLeft) {
    long long balance = 7;
    jewelLabel::setBalanceSource([&balance] { return balance; });
    jewelLabel* label = jewelLabel::create(-1, false);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getNumberLabel()->getString(), "7");
    // 6 + a 40-unit icon at half scale + one digit at 0.7.
    EXPECT_FLOAT_EQ(label->getTotalWidth(), 6.f + 20.f + 7.f);
    EXPECT_EQ(label->getNumberLabel()->getPosition(), engine::Vec2(0.f, 0.f));
    const float iconX = label->getJewelIcon()->getPositionX();
    // The number ends at 0 and the icon starts a full width to the left, here at -33.
    EXPECT_FLOAT_EQ(iconX, -label->getTotalWidth());
    balance = 12345;
    // Changing the balance alone is not enough here; the label is told to read the source again.
    label->refresh();
    EXPECT_EQ(label->getNumberLabel()->getString(), "12,345");
    EXPECT_LT(label->getJewelIcon()->getPositionX(), iconX);
}

TEST_F(jewelLabelTest, FixedValueIsCentredAndDarkOnRequest) {
    jewelLabel* label = jewelLabel::create(250, true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getNumberLabel()->getColor(), engine::Color3B(20, 20, 20));
    const float w = label->getTotalWidth();
    // With the icon at -w / 2 and the number ending at w / 2, the pair straddles the origin.
    EXPECT_FLOAT_EQ(label->getJewelIcon()->getPositionX(), -w / 2);
    EXPECT_FLOAT_EQ(label->getNumberLabel()->getPositionX(), w / 2);
    label->setValue(5);
    EXPECT_EQ(label->getNumberLabel()->getString(), "5");
}

TEST_F(jewelLabelTest, RoundBoxOutlineTakesTheBlockColour) {
    edgeRoundBox* box = edgeRoundBox::create({200.f, 80.f});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getColor(), engine::Color3B(20, 20, 20));
    EXPECT_EQ(box->getOpacity(), 192);
    // The outline is 2 units wider on each side, so 200 x 80 becomes 204 x 84, centred on the box.
    EXPECT_EQ(box->getEdgeBox()->getContentSize(), engine::Size(204.f, 84.f));
    EXPECT_EQ(box->getEdgeBox()->getPosition(), engine::Vec2(100.f, 40.f));

    EXPECT_EQ(box->setColorWithNum(1), engine::Color3B(0, 255, 255));
    EXPECT_TRUE(box->getEdgeBox()->isVisible());
    // The outline gets a paler tint than the colour returned, and the box's own fill stays dark.
    EXPECT_EQ(box->getEdgeBox()->getColor(), engine::Color3B(178, 255, 255));
    EXPECT_EQ(box->getColor(), engine::Color3B(20, 20, 20));

    EXPECT_EQ(box->setColorWithNum(0), engine::Color3B(20, 20, 20));
    EXPECT_FALSE(box->getEdgeBox()->isVisible());

    box->setSize({100.f, 50.f});
    EXPECT_EQ(box->getSize(), engine::Size(100.f, 50.f));
    EXPECT_EQ(box->getEdgeBox()->getContentSize(), engine::Size(104.f, 54.f));
}

}  // namespace
