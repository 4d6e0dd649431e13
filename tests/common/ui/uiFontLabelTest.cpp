/*
 * Checks how uiFontLabel formats, scales and counts its number. The font type chosen at creation
 * sets colour, base scale and digit grouping. An animated setNumber shows its first step at once
 * and moves on as frames run, until a later plain set replaces it.
 */
#include "_common/ui/uiFontLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/ui/GameLabelFixtures.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

class uiFontLabelTest : public enginetest::EngineTest {
protected:
    uitest::GameLabelFixtures fixtures;
};

TEST_F(uiFontLabelTest, TypesCarryTheirScaleColourAndSeparators) {
    uiFontLabel* plain = uiFontLabel::create(FONT_TYPE_1);
    uiFontLabel* grouped = uiFontLabel::create(FONT_TYPE_3);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(grouped, nullptr);
    EXPECT_EQ(plain->getColor(), engine::Color3B(10, 10, 10));
    EXPECT_FLOAT_EQ(plain->getScaleX(), 0.74f);
    plain->setNumber(1234567, false);
    grouped->setNumber(1234567, false);
    EXPECT_EQ(plain->getString(), "1234567");
    EXPECT_EQ(grouped->getString(), "1,234,567");

    grouped->setScale(2.f);
    // The type's own 0.7 multiplies the scale asked for: 2 x 0.7 = 1.4. getScale still reports the
    // 2 that was set.
    EXPECT_FLOAT_EQ(grouped->getScaleX(), 1.4f);
    EXPECT_FLOAT_EQ(grouped->getScale(), 2.f);
    // Seven digits and two commas, at the node's scale of 1.4.
    EXPECT_FLOAT_EQ(grouped->getContentSize().width, (70.f + 8.f) * 1.4f);
    // Naming the base class skips the label's override and gives the unscaled width, 70 + 8.
    EXPECT_FLOAT_EQ(grouped->engine::Node::getContentSize().width, 78.f);
}

TEST_F(uiFontLabelTest, CountsUpInTicksAndEndsExactly) {
    uiFontLabel* label = uiFontLabel::create(FONT_TYPE_3);
    scene->addChild(label);
    label->setNumber(0, false);
    label->setNumber(1500, true);
    EXPECT_EQ(label->getString(), "83");
    std::vector<std::string> shown{label->getString()};
    for (int i = 0; i < 40; ++i) {
        frames(1);
        // Frames that leave the text as it was are skipped, so the list holds one entry per value
        // shown.
        if (shown.back() != label->getString()) shown.push_back(label->getString());
    }
    EXPECT_EQ(shown[1], "166");
    EXPECT_EQ(shown.back(), "1,500");
    // Steps of 83 reach 1494 after 18, so the nineteenth value has to land on 1,500.
    EXPECT_LE(shown.size(), 19u);
    EXPECT_EQ(label->getNumber(), 1500u);

    // Down again, interrupted halfway by a plain set: the plain value wins.
    label->setNumber(300, true);
    frames(3);
    EXPECT_NE(label->getString(), "300");
    label->setNumber(42, false);
    // Long enough for a count left running to overwrite the 42.
    frames(30);
    EXPECT_EQ(label->getString(), "42");

    label->setNumber(10, true);
    frames(30);
    EXPECT_EQ(label->getString(), "10");
}

TEST_F(uiFontLabelTest, MissingFontGivesNull) {
    engine::FileUtils::getInstance()->setSearchPaths({"/nonexistent-zandoriks"});
    EXPECT_EQ(uiFontLabel::create(FONT_TYPE_2), nullptr);
}

}  // namespace
