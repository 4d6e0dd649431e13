/*
 * Checks the table of skins: how many variants each has, how a segment of a variant looks, which
 * variants snakes receive, and how skins are unlocked, selected and saved. A variant number is
 * decoded into a picture, a colour or a pair of colours depending on the skin, and the tests spell
 * out that arithmetic with fixed cases. Picks depend on two pieces of state: usedVariants inside
 * the manager and the global random source, which the fixture seeds and resets around each test.
 * minNeedJewel is stored too and follows the prices only when it is recomputed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/Random.h"
#include "game/progress/skinManager.h"

namespace {

using engine::Color3B;

class skinManagerTest : public ::testing::Test {
protected:
    // The random source is global, so a fixed seed makes the picks repeatable and TearDown keeps
    // one test's source from reaching the next. mgr is constructed before SetUp runs, and each
    // test gets its own.
    void SetUp() override { engine::installSeededRandom(1234); }
    void TearDown() override { engine::resetRandomSource(); }
    skinManager mgr;
};

TEST_F(skinManagerTest, VariantCountOfEverySkin) {
    // Indexed by skin number. 56 is the number of ordered pairs of eight colours, 8 * 7; skin 17
    // has 72 because nine pictures come in eight colours each.
    const int expected[SKIN_COUNT] = {7,  7, 8, 7, 7,  10, 7, 7,  6,  56, 5,  7, 6,  9, 7,  7,  56,
                                      72, 5, 8, 7, 9,  7,  6, 7,  56, 6,  8,  8, 56, 8, 10, 9,  5,
                                      8,  9, 7, 7, 56, 8,  6, 80, 10, 8,  24, 9, 9,  7, 7,  10, 8};
    for (int skin = 0; skin < SKIN_COUNT; ++skin) {
        EXPECT_EQ(mgr.getCurMaxSubSkinNo(skin), expected[skin]) << skin;
        // Every variant loop relies on at least five variants.
        EXPECT_GE(mgr.getCurMaxSubSkinNo(skin), 5) << skin;
    }
}

TEST_F(skinManagerTest, TwoToneVariantsNameEveryOrderedPairOnce) {
    std::set<std::pair<int, int>> pairs;
    for (int v = 0; v < 56; ++v) {
        // Starting from -1 makes a pair that was never filled in fail the range check.
        int first = -1;
        int second = -1;
        skinManager::get2ToneColor(9, v, first, second);
        ASSERT_GE(first, 0);
        ASSERT_LE(second, 7);
        ASSERT_NE(first, second) << v;
        // The first 28 variants hold the pairs in rising order and the next 28 the same pairs
        // swapped: 0 is (0, 1) and 28 is (1, 0).
        EXPECT_EQ(first < second, v < 28) << v;
        pairs.insert({first, second});
    }
    EXPECT_EQ(pairs.size(), 56u);

    // The rising pairs are numbered by first colour: 0 to 6 pair colour 0 with 1 to 7, 7 starts
    // colour 1 with (1, 2), and 27 ends the half with (6, 7).
    const struct {
        int variant;
        int first;
        int second;
    } named[] = {{0, 0, 1}, {28, 1, 0}, {26, 5, 7}, {27, 6, 7}, {6, 0, 7}, {7, 1, 2}};
    for (const auto& n : named) {
        int first = -1;
        int second = -1;
        skinManager::get2ToneColor(9, n.variant, first, second);
        EXPECT_EQ(first, n.first) << n.variant;
        EXPECT_EQ(second, n.second) << n.variant;
    }
}

TEST_F(skinManagerTest, GradientColoursRiseAndFallOverFourteenSegments) {
    // Cyan (0, 255, 255): the channel below 255 climbs to 255 at segment 7 and back at 14.
    const uint8_t steps[8] = {0, 36, 72, 109, 145, 182, 218, 255};
    for (int i = 0; i <= 14; ++i) {
        const skinBodyLook look = mgr.getBodyLook(0, 2, i);
        // The levels are 255 * i / 7 cut to a whole number, mirrored after segment 7: segment 9
        // uses steps[5] = 182, the same as segment 5.
        const uint8_t level = steps[i <= 7 ? i : 14 - i];
        EXPECT_TRUE(look.tinted);
        EXPECT_EQ(look.color, Color3B(level, 255, 255)) << i;
        EXPECT_EQ(look.frame, "circle_64");
    }
    // Segment 3 has level 109, which for yellow goes into the blue channel.
    EXPECT_EQ(mgr.getBodyLook(1, 0, 3).color, Color3B(255, 255, 109));  // yellow
    EXPECT_EQ(mgr.getBodyLook(1, 0, 3).scale, engine::Vec2(0.7f, 0.54f));
}

// Snakes of a skin tell apart by their look: for every pair of a skin's variants some segment
// of the first fourteen has another picture or a clearly other colour.
TEST_F(skinManagerTest, EveryPairOfVariantsLooksDifferent) {
    const auto apart = [](const skinBodyLook& a, const skinBodyLook& b) {
        if (a.frame != b.frame) return true;
        // An untinted picture is compared as if tinted white, so its color field does not count.
        const Color3B ca = a.tinted ? a.color : Color3B::WHITE;
        const Color3B cb = b.tinted ? b.color : Color3B::WHITE;
        // The channels are promoted to int before the subtraction, so a negative difference is
        // kept for abs. The largest of the three decides: a change of 48 in one channel is enough.
        const int d =
            std::max({std::abs(ca.r - cb.r), std::abs(ca.g - cb.g), std::abs(ca.b - cb.b)});
        return d >= 48;
    };
    for (int skin = 0; skin < SKIN_COUNT; ++skin) {
        const int n = mgr.getCurMaxSubSkinNo(skin);
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                bool differ = false;
                // Fourteen segments are one full gradient cycle, since segment 14 has the colour
                // of segment 0 again. The search stops at the first segment that tells the two
                // apart.
                for (int i = 0; i < 14 && !differ; ++i)
                    differ = apart(mgr.getBodyLook(skin, a, i), mgr.getBodyLook(skin, b, i));
                EXPECT_TRUE(differ) << "skin " << skin << ": variants " << a << " and " << b;
            }
        }
    }
}

TEST_F(skinManagerTest, TwoToneSegmentsAlternate) {
    for (int i = 0; i < 4; ++i) {
        // Variant 28 of skin 9: magenta head, yellow next.
        const skinBodyLook look = mgr.getBodyLook(9, 28, i);
        EXPECT_EQ(look.color, i % 2 == 0 ? Color3B(255, 0, 255) : Color3B(255, 255, 0)) << i;
    }
}

TEST_F(skinManagerTest, FramesAndTintsByKind) {
    // Where a variant joins picture and colour it is 8 * picture + colour: 13 is picture 1 and 21
    // is picture 2, both in colour 5, red. For skin 44 the tail picture is named on a body
    // segment, not on the head, so the caller can use it for the last part.
    const struct {
        int skin, variant, index;
        const char* frame;
        bool tinted;
        Color3B color;
        const char* tail;
        bool anchorBottom, flipAndFade;
    } cases[] = {
        {17, 13, 0, "foot_1", true, {255, 0, 0}, "", false, false},  // picture x colour
        {17, 13, 5, "foot_1", true, {255, 0, 0}, "", false, false},
        {44, 21, 0, "fish_2_0", true, {255, 0, 0}, "", false, false},  // head, body, tail
        {44, 21, 3, "fish_2_1", true, {255, 0, 0}, "fish_2_2", false, false},
        {2, 5, 4, "imoticon_5", false, Color3B::WHITE, "", false, false},  // one picture each
        {10, 3, 0, "paint_3_0", false, Color3B::WHITE, "", false, false},  // head and body
        {10, 3, 1, "paint_3_1", false, Color3B::WHITE, "", false, false},
        {12, 4, 0, "vessel_4", false, Color3B::WHITE, "", false, false},  // stretched, tinted
        {12, 4, 2, "vessel_99", true, {0, 255, 0}, "", true, false},
        {24, 6, 0, "flower_6", false, Color3B::WHITE, "", false, false},  // stretched
        {24, 6, 1, "flower_99", false, Color3B::WHITE, "", true, false},
        {22, 3, 0, "car_3", false, Color3B::WHITE, "", false, false},  // blinking body
        {22, 3, 7, "car_99", false, Color3B::WHITE, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skin << "/" << c.variant << "/" << c.index);
        const skinBodyLook look = mgr.getBodyLook(c.skin, c.variant, c.index);
        EXPECT_EQ(look.frame, c.frame);
        EXPECT_EQ(look.tinted, c.tinted);
        // color is compared only when it is applied; the white in the untinted rows is not
        // checked.
        if (c.tinted) {
            EXPECT_EQ(look.color, c.color);
        }
        EXPECT_EQ(look.tailFrame, c.tail);
        EXPECT_EQ(look.anchorBottom, c.anchorBottom);
        EXPECT_EQ(look.flipAndFade, c.flipAndFade);
    }
    // Skin 44 scale comes from its family; an index outside the families reads as circle_64.
    EXPECT_EQ(mgr.getBodyLook(44, 0, 0).scale, engine::Vec2(0.45f, 0.45f));
    EXPECT_EQ(mgr.getBodyLook(99, 0, 0).frame, "circle_64");
}

TEST_F(skinManagerTest, EffectColourByKind) {
    // Variant 13 gives 13 mod 8 = 5, red. Variant 28 of a two-tone skin is the pair (1, 0), so
    // colour 1, magenta, is expected.
    const struct {
        int skin, variant;
        Color3B color;
    } cases[] = {
        {17, 13, {255, 0, 0}},                            // kinds 3..8: palette[v mod 8]
        {22, 6, {255, 128, 0}},  {9, 28, {255, 0, 255}},  // two-tone: first colour of the pair
        {0, 3, {0, 0, 255}},                              // gradient: palette[v]
        {2, 3, {255, 255, 255}},                          // plain pictures: white
    };
    for (const auto& c : cases) {
        const engine::Color4F expected(engine::Color4B(c.color, 255));
        EXPECT_EQ(mgr.getRmColor(c.skin, c.variant), expected) << c.skin;
    }
}

TEST_F(skinManagerTest, LiveSnakesGetDifferentVariantsUntilReturned) {
    for (int seed = 0; seed < 20; ++seed) {
        // One source per seed serves all skins in turn, so each skin meets a different stretch of
        // the random sequence.
        engine::installSeededRandom(static_cast<uint32_t>(seed));
        for (int skin = 0; skin < SKIN_COUNT; ++skin) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " skin " << skin);
            // A new manager starts with no used variants, so the five picks below compete only
            // with each other.
            skinManager m;
            const int n = m.getCurMaxSubSkinNo(skin);
            const bool twoTone = skinManager::skinType(skin).colourMode == 3;
            std::vector<int> got;
            for (int snake = 0; snake < 5; ++snake) {
                const int v = m.getNewSubSkinNo(skin);
                ASSERT_GE(v, 0);
                ASSERT_LT(v, n);
                got.push_back(v);
            }
            // Each pick is recorded by getNewSubSkinNo itself; the caller has nothing to mark.
            EXPECT_EQ(m.usedVariants, std::set<int>(got.begin(), got.end()));
            // Five different variants are possible for every skin because none has fewer than
            // five.
            if (!twoTone) {
                EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), 5u);
            } else {
                // Two-tone snakes get a first colour the earlier snakes left free.
                std::set<int> firsts;
                for (int v : got) {
                    int a = 0, b = 0;
                    skinManager::get2ToneColor(skin, v, a, b);
                    EXPECT_NE(a, b);
                    // The lower colour stands for the pair, so a pair and its swapped twin, such
                    // as 0 and 28, count once.
                    firsts.insert(std::min(a, b));
                }
                EXPECT_GE(firsts.size(), 2u);
            }
            // For this kind v / 8 is the picture, and the five snakes must differ in it, not just
            // in colour.
            if (skinManager::skinType(skin).kind == 3) {
                std::set<int> pictures;
                for (int v : got) pictures.insert(v / 8);
                EXPECT_EQ(pictures.size(), 5u);
            }
            // Returning a variant makes it available again; without this step it would stay in
            // usedVariants.
            m.diaSnake(skin, got[0]);
            EXPECT_EQ(m.usedVariants.count(got[0]), 0u);
        }
    }
}

TEST_F(skinManagerTest, TwoTonePickStaysAVariantWhenEveryColourIsTaken) {
    // Cover every colour: pairs (0,1) (2,3) (4,5) (6,7).
    for (int used : {0, 13, 22, 27}) mgr.usedVariants.insert(used);
    // Every first draw (mod 8) with every second draw, for several starting variants: the old
    // pick could land on first == second, which named no pair (-1).
    for (int start : {0, 6, 28, 34, 55}) {
        for (uint32_t r = 0; r < 8; ++r) {
            for (uint32_t r2 = 0; r2 < 8; ++r2) {
                for (uint32_t half : {0u, 99u}) {
                    // The draws repeat in a cycle of three, so a pick that asks for more numbers
                    // gets the same ones again and has to settle with them.
                    std::vector<uint32_t> draws = {r, r2, half};
                    size_t next = 0;
                    // The lambda refers to draws and next of this pass, so it must not be called
                    // after the pass ends. The next pass installs its own, and TearDown resets the
                    // last one.
                    engine::installRandomSource([&] { return draws[next++ % draws.size()]; });
                    int v = start;
                    // v is both input and output: false means that v can be used now, though it
                    // may differ from start. Start 0 is itself in usedVariants, yet the answer
                    // must still be false with a real pair in v.
                    EXPECT_FALSE(mgr.hasSubSkinNo(9, v));
                    ASSERT_GE(v, 0) << start << " " << r << " " << r2;
                    ASSERT_LT(v, 56);
                    int a = 0, b = 0;
                    skinManager::get2ToneColor(9, v, a, b);
                    EXPECT_NE(a, b);
                }
            }
        }
    }
}

TEST_F(skinManagerTest, PictureColourSkinsMoveToAFreeColour) {
    // This is variant 21. Picture and colour are judged separately, so it blocks picture 2 in all
    // colours as well as red on other pictures.
    mgr.usedVariants = {8 * 2 + 5};  // picture 2, red
    int v = 8 * 4 + 5;               // picture 4, red: colour taken, picture free
    EXPECT_FALSE(mgr.hasSubSkinNo(17, v));
    // From 37 to 38: the picture stays 4 and only the colour moves on, from 5 to 6.
    EXPECT_EQ(v, 8 * 4 + 6);
    // Variant 17 has a free colour but a taken picture. That is not repaired in place: true tells
    // the caller to pick again.
    int samePicture = 8 * 2 + 1;
    EXPECT_TRUE(mgr.hasSubSkinNo(17, samePicture));
}

TEST_F(skinManagerTest, DemoSnakeVariantDiffers) {
    for (int skin = 0; skin < SKIN_COUNT; ++skin) {
        const int n = mgr.getCurMaxSubSkinNo(skin);
        // Steps of 3 share no factor with 8, so a skin with 72 variants is tried with every colour
        // and every picture while two thirds of the values are skipped.
        for (int current = 0; current < n; current += 3) {
            const int other = mgr.getNewSubSkinNoForUI(skin, current);
            EXPECT_NE(other, current) << skin;
            EXPECT_GE(other, 0);
            EXPECT_LT(other, n);
            if (skinManager::skinType(skin).kind == 3) {
                EXPECT_NE(other / 8, current / 8);
                EXPECT_NE(other % 8, current % 8);
            }
        }
    }
    // The demo pick reserves nothing, so it needs no matching diaSnake call.
    EXPECT_TRUE(mgr.usedVariants.empty());
}

TEST_F(skinManagerTest, UnlockingAndTheCheapestLockedSkin) {
    // Skin 0 is open from the start and therefore ignored here; skin 1 at a price of 1 is the
    // cheapest one still locked.
    EXPECT_EQ(mgr.minNeedJewel, 1);
    EXPECT_FALSE(mgr.isNew(0));
    EXPECT_TRUE(mgr.isNew(1));
    EXPECT_TRUE(mgr.decNeedJewelForOpen(0, 0));  // unlocked from the start

    // The second argument is taken off the price, and the result says whether the skin is now
    // open. Paying 50 on skin 50 leaves 0.
    EXPECT_TRUE(mgr.decNeedJewelForOpen(50, 50));
    EXPECT_EQ(mgr.getNeedJewelForOpen(50), 0);
    // Paying nothing leaves the price at 1, so the skin stays locked.
    EXPECT_FALSE(mgr.decNeedJewelForOpen(1, 0));
    EXPECT_TRUE(mgr.decNeedJewelForOpen(1, 1));
    EXPECT_EQ(mgr.minNeedJewel, 2);

    // A remainder below zero is unlocked too and must not become the cheapest price.
    EXPECT_TRUE(mgr.decNeedJewelForOpen(2, 7));
    // 2 - 7 = -5: the overpaid part stays in the price and is not cut to 0. Code that asks whether
    // a skin is open must therefore test for zero or less.
    EXPECT_EQ(mgr.getNeedJewelForOpen(2), -5);
    EXPECT_EQ(mgr.minNeedJewel, 3);
    EXPECT_FALSE(mgr.isNew(2));

    // 1000 is above every price left, so this opens the whole table, and skins already open just
    // go further below zero.
    for (int skin = 0; skin < SKIN_COUNT; ++skin) mgr.decNeedJewelForOpen(skin, 1000);
    EXPECT_EQ(mgr.minNeedJewel, skinManager::NOTHING_TO_BUY);
    EXPECT_FALSE(mgr.isNew(~0ull >> 1));
    // Skin 51 is one past the last, so paying for it reports false instead of touching a price.
    EXPECT_FALSE(mgr.decNeedJewelForOpen(51, 1));
}

TEST_F(skinManagerTest, SelectingOnlyTakesSkinsOfTheTable) {
    mgr.setCurSkinNo(12);
    EXPECT_EQ(mgr.curSkinNo, 12);
    // A number outside the table keeps the current choice, unlike readJsonData, which falls back
    // to skin 0.
    mgr.setCurSkinNo(51);
    mgr.setCurSkinNo(-1);
    EXPECT_EQ(mgr.curSkinNo, 12);
}

// The unnamed namespace gives this helper internal linkage, so another test source can have a
// parse of its own.
rapidjson::Document parse(const char* text) {
    rapidjson::Document doc;
    doc.Parse(text);
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}

TEST_F(skinManagerTest, ReadsTheSelectedSkinAndThePrices) {
    // Within an array, an element without skinJl sets the price to its index, while skins beyond
    // the end of the array keep theirs. In the third case skin 1 becomes 4 and skin 2 becomes 9,
    // so untouched skin 3 is the cheapest at 3.
    const struct {
        const char* json;
        int skinNo;
        int price7;
        int price1;
        long long cheapest;
    } cases[] = {
        {R"({})", 0, 7, 0, 2},  // prices stay
        {R"({"skinNo":12,"skin":[{},{"skinJl":0},{},{},{},{},{},{}]})", 12, 7, 0, 2},
        {R"({"skinNo":"33","skin":[{"skinJl":0},{"skinJl":4},{"skinJl":"9"}]})", 33, 7, 4, 3},
        {R"({"skinNo":51})", 0, 7, 0, 2},  // outside the table: skin 0
        {R"({"skinNo":-3})", 0, 7, 0, 2},
        {R"({"skinNo":4.0,"skin":[1,2,3,4,5,6,7,8]})", 0, 7, 1, 1},  // non-objects: index
        {R"({"skin":{"skinJl":3}})", 0, 7, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        skinManager m;
        // Starting at 5 shows that a missing or unusable skinNo selects skin 0 and does not keep
        // the old choice.
        m.curSkinNo = 5;
        // Price 0 differs from the index 1, so the result tells a price that was kept from one
        // that was reset to its index.
        m.needJewel[1] = 0;
        // needJewel was written directly, so the cheapest price must be brought up to date; it
        // becomes 2 and has to survive texts that change no price.
        m.calaMinNeedJewel();
        m.readJsonData(parse(c.json));
        EXPECT_EQ(m.curSkinNo, c.skinNo);
        EXPECT_EQ(m.needJewel[7], c.price7);
        EXPECT_EQ(m.needJewel[1], c.price1);
        EXPECT_EQ(m.minNeedJewel, c.cheapest);
    }
}

TEST_F(skinManagerTest, WritesFiftyOnePricesThatReadBack) {
    mgr.setCurSkinNo(9);
    // Payments on two skins make the saved prices differ from those of a new manager, so equality
    // after reading proves that they came from the text.
    mgr.decNeedJewelForOpen(9, 9);
    mgr.decNeedJewelForOpen(30, 12);
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    // The manager writes only its own members, so the enclosing object is opened and closed here.
    writer.StartObject();
    mgr.writeJsonData(writer);
    writer.EndObject();
    const rapidjson::Document doc = parse(buffer.GetString());
    ASSERT_TRUE(doc["skin"].IsArray());
    EXPECT_EQ(doc["skin"].Size(), 51u);

    skinManager read;
    read.readJsonData(doc);
    EXPECT_EQ(read.curSkinNo, 9);
    // Compares all prices at once, including those that no payment touched.
    EXPECT_EQ(read.needJewel, mgr.needJewel);
    EXPECT_EQ(read.minNeedJewel, mgr.minNeedJewel);
}

}  // namespace
