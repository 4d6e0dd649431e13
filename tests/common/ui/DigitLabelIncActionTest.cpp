/*
 * Steps a DigitLabelIncAction by hand and reads the number it writes into a label. The tests
 * create an action from a duration, a start and an end value, attach it with startWithTarget and
 * then call update with a progress between 0 and 1, so no real time passes. They cover counting in
 * both directions, leaving the label alone while the number stays the same, and changing to a
 * short form when the text is too wide.
 */
#include "_common/ui/DigitLabelIncAction.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "_common/StrUtil.h"
#include "engine/text/Label.h"

namespace {

struct countCase {
    uint64_t from;
    uint64_t to;
    // Progress through the count, not seconds: 0.3 on the way from 1000 to 0 shows 700.
    float t;
    const char* shown;
};

engine::Label* label() {
    return engine::Label::createWithSystemFont("", "Helvetica-Bold", 30.f);
}

TEST(DigitLabelIncActionTest, CountsUpAndDownAsPlainDigits) {
    // The last row needs the end value to arrive as an exact integer, since a double would round
    // UINT64_MAX up to 18446744073709551616.
    const countCase cases[] = {
        {0, 1000, 0.f, "0"},
        {0, 1000, 0.25f, "250"},
        {0, 1000, 1.f, "1000"},
        {1000, 0, 0.3f, "700"},
        {1000, 0, 1.f, "0"},
        {10, 11, 0.49f, "10"},
        {10, 11, 0.5f, "11"},  // rounded
        {0, UINT64_MAX, 1.f, "18446744073709551615"},
    };
    for (const countCase& c : cases) {
        engine::Label* text = label();
        ASSERT_NE(text, nullptr);
        DigitLabelIncAction* count = DigitLabelIncAction::create(1.f, c.from, c.to);
        ASSERT_NE(count, nullptr);
        count->startWithTarget(text);
        count->update(c.t);
        EXPECT_EQ(text->getString(), c.shown) << c.from << " -> " << c.to << " at " << c.t;
    }
}

TEST(DigitLabelIncActionTest, WritesTheLabelOnlyWhenTheNumberChanges) {
    engine::Label* text = label();
    DigitLabelIncAction* count = DigitLabelIncAction::create(2.f, 0, 4);
    count->startWithTarget(text);
    count->update(0.5f);
    ASSERT_EQ(text->getString(), "2");
    // A marker text that any further write would replace. Progress 0.55 gives 2.2, which still
    // rounds to 2, while 0.75 gives 3.
    text->setString("kept");
    count->update(0.55f);  // still 2
    EXPECT_EQ(text->getString(), "kept");
    count->update(0.75f);
    EXPECT_EQ(text->getString(), "3");
    // The reverse counts back; the copy keeps the options.
    DigitLabelIncAction* back = count->reverse();
    back->startWithTarget(text);
    back->update(1.f);
    EXPECT_EQ(text->getString(), "0");
}

TEST(DigitLabelIncActionTest, SeparatorsAndTheShortFormWhenTooWide) {
    engine::Label* text = label();
    DigitLabelIncAction* count = DigitLabelIncAction::create(1.f, 0, 1234567);
    count->setComma(true)->startWithTarget(text);
    count->update(1.f);
    EXPECT_EQ(text->getString(), "1,234,567");
    // The measured width of the full text gives limits one unit above and one unit below it,
    // whatever font is installed.
    const float wide = text->getContentSize().width;
    ASSERT_GT(wide, 0.f);

    DigitLabelIncAction* roomy = DigitLabelIncAction::create(1.f, 0, 1234567);
    roomy->setComma(true)->setSize(true, wide + 1.f)->startWithTarget(text);
    roomy->update(1.f);
    EXPECT_EQ(text->getString(), "1,234,567");  // fits

    // The clone carries over the separators and the range, so the width limit alone changes here.
    DigitLabelIncAction* narrow = roomy->clone();
    narrow->setSize(true, wide - 1.f)->startWithTarget(text);
    narrow->update(1.f);
    EXPECT_EQ(text->getString(), StrUtil::toNumberSizeVal(1234567));
    // Makes sure the short form really differs from the full text, which the comparison with
    // toNumberSizeVal does not show.
    EXPECT_NE(text->getString(), "1,234,567");

    // Plain digits when the size option fits and separators are off.
    DigitLabelIncAction* digits = DigitLabelIncAction::create(1.f, 0, 1234567);
    digits->setSize(true, 10000.f)->startWithTarget(text);
    digits->update(1.f);
    EXPECT_EQ(text->getString(), "1234567");
}

}  // namespace
