/*
 * Checks how a box of fixed width shortens a long title with an ellipsis and how it scrolls one as
 * a marquee. Tests get their box from placed(), change it through its setters and read the outcome
 * from the inner label: its string, width, colour and x position. Ellipsis results are read
 * straight after a setter with no frame in between, while the scrolling text moves only as frames
 * are stepped.
 */
#include "_common/ui/ClippedTextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "_common/ui/LabelEx.h"
#include "engine/text/Utf8.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

constexpr const char* kFont = "HelveticaNeue";
constexpr const char* kLong = "A rather long title that cannot fit";

class ClippedTextLayoutTest : public enginetest::UiTest {
protected:
    // EXPECT reports a null box but does not return, so callers assert the pointer again before
    // using it.
    ClippedTextLayout* placed(float width) {
        ClippedTextLayout* t = ClippedTextLayout::create({width, 30.f}, kFont, 20.f);
        EXPECT_NE(t, nullptr);
        if (t) scene->addChild(t);
        return t;
    }
    // Uses the font and size of placed(), so the result compares directly with a box width. A
    // failed label gives 0, which fails the "too wide" check below instead of passing it.
    static float widthOf(const std::string& text) {
        LabelEx* probe = LabelEx::createWithSystemFont(text, kFont, 20.f);
        return probe ? probe->getContentSize().width : 0.f;
    }
};

TEST_F(ClippedTextLayoutTest, EllipsisCutsTheEndToFitAndKeepsTheFullText) {
    const struct {
        std::string text;
        bool cut;
    } cases[] = {
        {kLong, true},
        {"Short", false},
        // Astral characters go whole: a half pair would show as a broken character.
        {"Go \xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80 go go go go go go",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ClippedTextLayout* t = placed(120.f);
        ASSERT_NE(t, nullptr);
        t->setEllipsisEnabled(true);
        t->setString(c.text);
        const std::string shown = t->getLabel()->getString();
        EXPECT_EQ(t->getString(), c.text);
        EXPECT_LE(t->getLabel()->getContentSize().width, 120.f);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        // Without this, size() - 3 would wrap around for a shorter string and substr() would
        // throw.
        ASSERT_GE(shown.size(), 3u);
        ASSERT_EQ(shown.substr(shown.size() - 3), "...");
        const std::string head = shown.substr(0, shown.size() - 3);
        // rfind() from position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(c.text.rfind(head, 0), 0u) << "not a prefix: " << head;
        for (const uint32_t cp : engine::decodeUtf8(head)) EXPECT_NE(cp, 0xFFFDu);
        // The longest head that fits: one more character would not.
        const std::vector<uint32_t> all = engine::decodeUtf8(c.text);
        const size_t kept = engine::decodeUtf8(head).size();
        ASSERT_LT(kept, all.size());
        // UTF-8 length of the first dropped character. If the head is "Go " and one emoji, that is
        // 7 bytes but 4 code points; all[4] is the next emoji, 4 bytes long, so the probe measures
        // the first 11 bytes.
        const size_t nextBytes = c.text.size() > head.size() ? (all[kept] < 0x80      ? 1
                                                                : all[kept] < 0x800   ? 2
                                                                : all[kept] < 0x10000 ? 3
                                                                                      : 4)
                                                             : 0;
        EXPECT_GT(widthOf(c.text.substr(0, head.size() + nextBytes) + "..."), 120.f);
        // Off again: the full text comes back.
        t->setEllipsisEnabled(false);
        EXPECT_EQ(t->getLabel()->getString(), c.text);
    }
}

TEST_F(ClippedTextLayoutTest, EllipsisFollowsFontAndSizeChanges) {
    ClippedTextLayout* t = placed(400.f);
    ASSERT_NE(t, nullptr);
    t->setEllipsisEnabled(true);
    t->setString(kLong);
    ASSERT_EQ(t->getLabel()->getString(), kLong);
    // The text is not set again: the size change alone must shorten it, and the wider box below
    // must restore it.
    t->setFontSize(40.f);
    EXPECT_NE(t->getLabel()->getString(), kLong);
    EXPECT_LE(t->getLabel()->getContentSize().width, 400.f);
    t->setContentSize({2000.f, 60.f});
    EXPECT_EQ(t->getLabel()->getString(), kLong);
    t->setColor({255, 0, 0});
    EXPECT_EQ(t->getLabel()->getColor(), engine::Color3B(255, 0, 0));
}

TEST_F(ClippedTextLayoutTest, MarqueeWaitsScrollsToTheEndWaitsAndComesBack) {
    ClippedTextLayout* t = placed(100.f);
    ASSERT_NE(t, nullptr);
    t->setEllipsisEnabled(true);
    t->setString(kLong);
    t->runMarquee(ClippedTextLayout::MarqueeKind::PingPong, 2.f);
    // The marquee needs the whole text in the label, or the distance measured below would be that
    // of the shortened one.
    EXPECT_FALSE(t->isEllipsisEnabled());
    ASSERT_TRUE(t->isMarqueeRunning());
    LabelEx* l = t->getLabel();
    ASSERT_EQ(l->getString(), kLong);
    const float d = l->getContentSize().width - 100.f;
    ASSERT_GT(d, 0.f);
    // d / (2 x 30) seconds each way, at 60 frames a second.
    const int travel = static_cast<int>(d) + 1;
    // The wait at each end lasts 60 frames. With d = 250.4, travel is 251 and the checks fall on
    // frames 55, 185, 340, 626 and 937: waiting, half way, waiting at the end, back at the start,
    // and at the end again.
    frames(55);
    EXPECT_FLOAT_EQ(l->getPositionX(), 0.f);
    frames(5 + travel / 2);
    EXPECT_LT(l->getPositionX(), -d * 0.3f);
    EXPECT_GT(l->getPositionX(), -d * 0.7f);
    frames(travel / 2 + 30);
    EXPECT_NEAR(l->getPositionX(), -d, 0.01f);
    frames(30 + travel + 5);
    EXPECT_NEAR(l->getPositionX(), 0.f, 0.01f);
    // And again, forever.
    frames(60 + travel);
    EXPECT_NEAR(l->getPositionX(), -d, 0.01f);

    t->stopMarquee();
    EXPECT_FALSE(t->isMarqueeRunning());
    EXPECT_FLOAT_EQ(l->getPositionX(), 0.f);
    frames(120);
    EXPECT_FLOAT_EQ(l->getPositionX(), 0.f);
}

TEST_F(ClippedTextLayoutTest, MarqueeLeavesAFittingTextStill) {
    ClippedTextLayout* t = placed(300.f);
    ASSERT_NE(t, nullptr);
    t->setString("Fits");
    t->runMarquee(ClippedTextLayout::MarqueeKind::PingPong, 2.f);
    EXPECT_FALSE(t->isMarqueeRunning());
    EXPECT_TRUE(t->isClippingEnabled());
}

}  // namespace
