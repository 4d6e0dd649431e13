#include "_common/ui/LabelEx.h"

#include <gtest/gtest.h>

#include "tests/common/ui/GameLabelFixtures.h"

namespace {

TEST(LabelExTest, CentredSystemLabelStartsEmptyAndMeasuresAtOnce) {
    LabelEx* title = LabelEx::createCenterSystemFont("Helvetica-Bold", 30.f, "", true);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "");
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(title->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    title->setString("Upgrade");
    const engine::Size big = title->getContentSize();
    EXPECT_GT(big.width, 0.f);
    title->setFontSize(15.f);
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 15.f);
    EXPECT_LT(title->getContentSize().width, big.width);
    EXPECT_LT(title->getContentSize().height, big.height);
}

TEST(LabelExTest, BitmapFactoryAndMissingFiles) {
    uitest::GameLabelFixtures fixtures;
    LabelEx* digits = LabelEx::createWithBMFont("fonts/PT_Caption.fnt", "123");
    ASSERT_NE(digits, nullptr);
    EXPECT_FLOAT_EQ(digits->getContentSize().width, 30.f);
    EXPECT_EQ(LabelEx::createWithBMFont("fonts/none.fnt", "1"), nullptr);
    LabelEx* empty = LabelEx::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size::ZERO);
}

}  // namespace
