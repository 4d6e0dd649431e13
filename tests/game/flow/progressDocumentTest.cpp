/*
 * Writes a GameManager's progress to JSON text and reads it back, with the item, skin and
 * paid-install managers taking part through their singletons. fill() sets values unlike the
 * defaults, so that a member lost, reset or kept shows up. The cases cover the full round trip, an
 * empty section, members of unexpected types, and texts that are broken or hold no usable section.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <rapidjson/document.h>

#include "game/flow/GameManager.h"
#include "game/flow/progressDocument.h"
#include "game/progress/itemManager.h"
#include "game/progress/paidInstalls.h"
#include "game/progress/skinManager.h"

namespace {

// The managers are process-wide; every case starts from fresh ones.
class progressDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        *paidInstalls::getInstance() = paidInstalls();
    }
    // The same reset afterwards keeps this case's values from tests that follow in the process.
    void TearDown() override { SetUp(); }

    // The four numbers all differ, so two of them swapped on the way would be noticed. The best
    // score is above 2^32 and would not survive a 32-bit member.
    static void fill(GameManager& gm) {
        gm.setConGameCenter(true);
        gm.setShowHelp(true);
        gm.setShowHelp2(true);
        gm.setReviewComplete(true);
        gm.setHighScore(987654321012LL);
        gm.setJewelCnt(250);
        gm.setLang("ko");
        gm.setSavedLang("ko");
        gm.setRewardViewCnt(17);
        gm.setReviewChkCnt(19);
    }
};

TEST_F(progressDocumentTest, WritesEveryMemberInOrderAndReadsItBack) {
    GameManager written;
    fill(written);
    itemManager::getInstance()->items[2].level = 7;
    // This brings the remaining price of skin 3 to 0, the value that has to come back from the
    // document further down.
    skinManager::getInstance()->decNeedJewelForOpen(3, 3);
    skinManager::getInstance()->setCurSkinNo(3);
    paidInstalls::getInstance()->apps = {"com.pemtik.a", "com.pemtik.b"};
    const std::string text = progressDocument::write(written);

    rapidjson::Document doc;
    doc.Parse(text.c_str());
    ASSERT_TRUE(doc.IsObject());
    const rapidjson::Value& d = doc["D"];
    const char* order[] = {"ConGameCenter",  "ShowHelp", "ShowHelp2",     "BestScore",
                           "JewelCnt",       "lang",     "RewardViewCnt", "ReviewChkCnt",
                           "ReviewComplete", "item",     "skinNo",        "skin",
                           "PaidInstalls"};
    // The check inside the loop stops at a member too many; the count after it catches one that is
    // missing.
    size_t i = 0;
    for (auto m = d.MemberBegin(); m != d.MemberEnd(); ++m, ++i) {
        ASSERT_LT(i, std::size(order));
        EXPECT_STREQ(m->name.GetString(), order[i]);
    }
    EXPECT_EQ(i, std::size(order));
    EXPECT_EQ(d["ShowHelp"].GetUint(), 1u);
    EXPECT_EQ(d["item"].Size(), 5u);
    EXPECT_EQ(d["skin"].Size(), 51u);

    // The managers still hold the written values, so without this reset the checks on them below
    // would pass even if nothing were read.
    SetUp();
    GameManager read;
    ASSERT_TRUE(progressDocument::read(text, read));
    EXPECT_TRUE(read.conGameCenter() && read.showHelp() && read.showHelp2() &&
                read.reviewComplete());
    EXPECT_EQ(read.highScore(), 987654321012LL);
    EXPECT_EQ(read.jewelCnt(), 250);
    EXPECT_EQ(read.savedLang(), "ko");
    EXPECT_EQ(read.lang(), "");  // the setting is applied at start-up, not by loading
    EXPECT_EQ(read.rewardViewCnt(), 17);
    EXPECT_EQ(read.reviewChkCnt(), 19);
    EXPECT_EQ(itemManager::getInstance()->items[2].level, 7);
    EXPECT_EQ(skinManager::getInstance()->curSkinNo, 3);
    EXPECT_EQ(skinManager::getInstance()->getNeedJewelForOpen(3), 0);
    EXPECT_EQ(paidInstalls::getInstance()->apps,
              (std::set<std::string>{"com.pemtik.a", "com.pemtik.b"}));
    // A document from before the member existed has paid nothing.
    ASSERT_TRUE(progressDocument::read(R"({"D":{"JewelCnt":5}})", read));
    // The reading before had put two apps in the set, so finding it empty shows that it was
    // cleared.
    EXPECT_TRUE(paidInstalls::getInstance()->apps.empty());
}

TEST_F(progressDocumentTest, AnEmptySectionResetsTheGameMembersButKeepsLevelsAndPrices) {
    GameManager gm;
    fill(gm);
    itemManager::getInstance()->items[0].level = 5;
    skinManager::getInstance()->decNeedJewelForOpen(4, 4);
    skinManager::getInstance()->setCurSkinNo(4);
    // An empty "D" still counts as a section: the game's members fall back to false, 0 or "auto"
    // and the chosen skin to 0, while item levels and skin prices without an entry stay as they
    // are.
    ASSERT_TRUE(progressDocument::read(R"({"D":{}})", gm));
    EXPECT_FALSE(gm.conGameCenter() || gm.showHelp() || gm.showHelp2() || gm.reviewComplete());
    EXPECT_EQ(gm.highScore(), 0);
    EXPECT_EQ(gm.jewelCnt(), 0);
    EXPECT_EQ(gm.rewardViewCnt(), 0);
    EXPECT_EQ(gm.reviewChkCnt(), 0);
    EXPECT_EQ(gm.savedLang(), "auto");
    EXPECT_EQ(skinManager::getInstance()->curSkinNo, 0);
    EXPECT_EQ(itemManager::getInstance()->items[0].level, 5);
    EXPECT_EQ(skinManager::getInstance()->getNeedJewelForOpen(4), 0);
}

TEST_F(progressDocumentTest, MembersAreCoercedByTheirReaders) {
    // Jewels take a whole number or digits in quotes: "250" gives 250, but 250.0 and -3 give 0.
    // ShowHelp is set by 2 and by "1", yet not by a JSON true. The language is turned into text,
    // so 7 becomes "7" and false becomes "false", while null gives "auto".
    const struct {
        const char* json;
        long long jewels;
        bool showHelp;
        const char* lang;
    } cases[] = {
        {R"({"D":{"JewelCnt":"250"}})", 250, false, "auto"},
        {R"({"D":{"JewelCnt":250.0}})", 0, false, "auto"},
        {R"({"D":{"JewelCnt":-3}})", 0, false, "auto"},
        {R"({"D":{"ShowHelp":true}})", 0, false, "auto"},
        {R"({"D":{"ShowHelp":2}})", 0, true, "auto"},
        {R"({"D":{"ShowHelp":"1"}})", 0, true, "auto"},
        {R"({"D":{"lang":7}})", 0, false, "7"},
        {R"({"D":{"lang":null}})", 0, false, "auto"},
        {R"({"D":{"lang":false}})", 0, false, "false"},
    };
    for (const auto& c : cases) {
        GameManager gm;
        ASSERT_TRUE(progressDocument::read(c.json, gm)) << c.json;
        EXPECT_EQ(gm.jewelCnt(), c.jewels) << c.json;
        EXPECT_EQ(gm.showHelp(), c.showHelp) << c.json;
        EXPECT_EQ(gm.savedLang(), c.lang) << c.json;
    }
}

TEST_F(progressDocumentTest, UnreadableOrIncompleteDocumentsKeepTheValues) {
    // Here ok is false for broken JSON only: an empty text, a missing or null "D" and an array at
    // the top succeed and change nothing. The two rows without a text stand for the nested
    // documents built below, the closed one where ok is true and the unclosed one where it is
    // false.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"", true},
        {"{\"D\":", false},
        {"not json", false},
        {"{}", true},
        {R"({"X":{"JewelCnt":5}})", true},
        {R"({"D":null})", true},
        {"[1,2]", true},
        // Regression: nesting this deep overflowed the stack of a recursive parser.
        {nullptr, false},
        {nullptr, true},
    };
    constexpr std::size_t kDepth = 200000;
    const std::string unclosed = "{\"D\":" + std::string(kDepth, '[');
    // Once closed, the nesting is valid JSON with an array at the top, so it is accepted just as
    // "[1,2]" is.
    const std::string closed = std::string(kDepth, '[') + std::string(kDepth, ']');
    for (const auto& c : cases) {
        const std::string text = c.text ? c.text : c.ok ? closed : unclosed;
        // Cut to 20 characters, so that a failure does not print up to 400000 brackets.
        SCOPED_TRACE(text.substr(0, 20));
        GameManager gm;
        fill(gm);
        // The values are checked after both outcomes: neither a refused text nor one without a
        // usable section may touch what fill() set.
        EXPECT_EQ(progressDocument::read(text, gm), c.ok);
        EXPECT_EQ(gm.jewelCnt(), 250);
        EXPECT_TRUE(gm.showHelp());
    }
}

}  // namespace
