/*
 * Checks how item levels turn into prices, in-game values and saved data. The tests set levels
 * directly, through upgradeLevel or from JSON, then compare getCurNeedJewel, the value getters and
 * minNeedJewel with fixed numbers. minNeedJewel is a stored result, so a test that writes levels
 * by hand calls calaMinNeedJewel before it relies on that price. The JSON tests go through parse
 * and also cover the way back from writeJsonData to readJsonData.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "game/progress/itemManager.h"

namespace {

// Prices of leaving level 1, 2, 3, ... up to the highest level.
std::vector<int> priceLadder(ITEM_DATA item) {
    // item is a copy, so raising its level here leaves the manager alone. The top level has no
    // price: a maximum of 21 gives 20 entries.
    std::vector<int> prices;
    for (item.level = 1; !item.isMaxLevel(); item.level = item.level + 1)
        prices.push_back(item.getCurNeedJewel());
    return prices;
}

TEST(itemManager, PriceOfEveryLevelOfEveryItem) {
    const itemManager mgr;
    // Row 0 costs its own level, 1 to 98, which adds up to 98 * 99 / 2 = 4851 and puts its highest
    // level at 99.
    std::vector<int> startLength(98);
    std::iota(startLength.begin(), startLength.end(), 1);
    const std::vector<int> booster = {5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                      17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 38, 41,
                                      44, 47, 50, 53, 57, 61, 65, 69, 74, 79, 84};
    const std::vector<int> magnetTime = {5,  6,  7,  8,  9,  10, 11, 12, 14, 16, 18, 20,
                                         22, 24, 27, 30, 33, 36, 40, 44, 48, 53, 58, 64};
    const std::vector<int> range = {5,  6,  7,  8,  9,  10, 11, 13, 15, 17,
                                    19, 21, 24, 27, 30, 33, 37, 41, 46, 51};
    const struct {
        int row;
        const std::vector<int>& prices;
        int total;
    } cases[] = {{0, startLength, 4851},
                 {1, booster, 1148},
                 {2, magnetTime, 615},
                 {3, range, 430},
                 {4, range, 430}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::vector<int> ladder = priceLadder(mgr.items[static_cast<size_t>(c.row)]);
        EXPECT_EQ(ladder, c.prices);
        EXPECT_EQ(std::accumulate(ladder.begin(), ladder.end(), 0), c.total);
    }
}

TEST(itemManager, FreshManagerAndValuesAtTheTop) {
    itemManager mgr;
    EXPECT_EQ(mgr.minNeedJewel, 1);
    EXPECT_EQ(mgr.getInitTailSize(), 4);
    EXPECT_FLOAT_EQ(mgr.getItemCoolTime(5), 3.0f);
    EXPECT_FLOAT_EQ(mgr.getItemCoolTime(1), 3.0f);
    // The argument is an item code, not a row of items: 5 has a time although the table ends at
    // row 4. Codes without a time give 0.
    for (int other : {0, 2, 3, 4, 6, 7, 99}) EXPECT_EQ(mgr.getItemCoolTime(other), 0.0f);
    EXPECT_FLOAT_EQ(mgr.getMagnetRange(), 224.0f);
    EXPECT_FLOAT_EQ(mgr.getBombRange(), 256.0f);
    EXPECT_FALSE(mgr.isNew(0));
    EXPECT_TRUE(mgr.isNew(1));

    // Writing level directly leaves minNeedJewel at its former value, hence the explicit recompute
    // before the checks below.
    for (ITEM_DATA& item : mgr.items) item.level = item.maxLevel;
    mgr.calaMinNeedJewel();
    EXPECT_EQ(mgr.getInitTailSize(), 102);
    EXPECT_FLOAT_EQ(mgr.getItemCoolTime(5), 10.0f);
    EXPECT_FLOAT_EQ(mgr.getItemCoolTime(1), 15.0f);
    EXPECT_FLOAT_EQ(mgr.getMagnetRange(), 448.0f);
    EXPECT_FLOAT_EQ(mgr.getBombRange(), 512.0f);
    EXPECT_EQ(mgr.minNeedJewel, itemManager::NOTHING_TO_BUY);
    // ~0ull >> 1 is the largest signed 64-bit value, so no number of jewels in that range makes an
    // item count as new once all are at the top.
    EXPECT_FALSE(mgr.isNew(~0ull >> 1));
}

TEST(itemManager, RateIsTheWidenedFloat) {
    // 0.99999 + 1.0599999427 * 17 = 19.01999: the widened float keeps the step at 19.
    ITEM_DATA booster = itemManager().items[1];
    EXPECT_EQ(booster.needJewelRate, static_cast<double>(1.06f));
    // 17 is the price of level 13 in the booster ladder; the price of level 14 is worked out from
    // it.
    booster.level = 14;
    EXPECT_EQ(booster.getCurNeedJewel(), 19);
}

TEST(itemManager, UpgradeRaisesOneLevelAndRecomputesTheCheapest) {
    itemManager mgr;
    mgr.upgradeLevel(0);
    EXPECT_EQ(mgr.items[0].level, 2);
    // Row 0 now costs 2, still below the 5 that the other rows ask at level 1.
    EXPECT_EQ(mgr.minNeedJewel, 2);
    EXPECT_EQ(mgr.getInitTailSize(), 5);

    // Outside the table and past the top nothing changes.
    mgr.upgradeLevel(-1);
    mgr.upgradeLevel(5);
    // 21 is the highest level of row 4, so this upgrade has to be refused.
    mgr.items[4].level = 21;
    mgr.upgradeLevel(4);
    EXPECT_EQ(mgr.items[4].level, 21);
}

rapidjson::Document parse(const char* text) {
    rapidjson::Document doc;
    doc.Parse(text);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}

TEST(itemManager, ReadsLevelsAndHoldsThemInsideTheirRange) {
    const struct {
        const char* json;
        std::vector<int> levels;
    } cases[] = {
        // Three elements change only the first three items; a missing level reads as 1.
        {R"({"item":[{"itemLv":7},{},{"itemLv":"3"}]})", {7, 1, 3, 9, 9}},
        // Altered files: levels held to 1..maxLevel, so prices stay finite and bodies exist.
        {R"({"item":[{"itemLv":100000000},{"itemLv":-4},{"itemLv":0},{"itemLv":25},{"itemLv":2.0}]})",
         {99, 1, 1, 21, 1}},
        // Extra elements are ignored; elements that are not objects read as level 1.
        {R"({"item":[5,{"itemLv":2},{"itemLv":2},{"itemLv":2},{"itemLv":2},{"itemLv":2}]})",
         {1, 2, 2, 2, 2}},
        // Not an array: the levels stay.
        {R"({"item":{"itemLv":3}})", {9, 9, 9, 9, 9}},
        {R"({})", {9, 9, 9, 9, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        itemManager mgr;
        // 9 is neither the default level nor a level in the JSON texts, so a 9 in the result
        // proves that the row was left untouched.
        for (ITEM_DATA& item : mgr.items) item.level = 9;
        mgr.readJsonData(parse(c.json));
        std::vector<int> levels;
        for (const ITEM_DATA& item : mgr.items) levels.push_back(item.level);
        EXPECT_EQ(levels, c.levels);
        // For the first case the levels 7, 1, 3, 9, 9 cost 7, 5, 7, 15 and 15, so the cheapest is
        // 5. Reading an empty object afterwards must keep it.
        mgr.calaMinNeedJewel();
        const long long recomputed = mgr.minNeedJewel;
        mgr.readJsonData(parse("{}"));
        EXPECT_EQ(mgr.minNeedJewel, recomputed);
    }
}

TEST(itemManager, WrittenLevelsReadBack) {
    itemManager written;
    written.items[1].level = 12;
    written.items[4].level = 21;
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // writeJsonData adds members to an object that is already open, so the caller has to start and
    // end it.
    written.writeJsonData(writer);
    writer.EndObject();

    itemManager read;
    read.readJsonData(parse(buffer.GetString()));
    for (size_t i = 0; i < read.items.size(); ++i)
        EXPECT_EQ(read.items[i].level, written.items[i].level) << i;
    EXPECT_EQ(read.minNeedJewel, 1);
}

}  // namespace
