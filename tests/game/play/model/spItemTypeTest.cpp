#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/progress/spItemType.h"

// The one table of item types: every item has its own picture on the generated sheet and its
// own name in the report; food (drawn as a snake) and unknown types have no picture.
TEST(spItemType, EveryItemHasItsOwnPictureAndReportName) {
    const std::string sheet = std::string(ZANDORIKS_RESOURCES_DIR) + "/image/img_game.plist";
    if (!std::filesystem::exists(sheet)) GTEST_SKIP() << "the generated sprite sheet is not built";
    engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile("image/img_game.plist");

    std::set<std::string> frames;
    std::set<std::string> names;
    for (int type = ITEM_FOOD; type < ITEM_TYPE_COUNT; ++type) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(names.insert(ITEM_INFO[static_cast<size_t>(type)].reportName).second);
        if (type == ITEM_FOOD) continue;
        const std::string frame = itemFrame(type);
        EXPECT_TRUE(frames.insert(frame).second);
        EXPECT_NE(cache.getSpriteFrameByName(frame), nullptr) << frame;
    }
    for (int type : {static_cast<int>(ITEM_FOOD), -1, ITEM_TYPE_COUNT})
        EXPECT_STREQ(itemFrame(type), "") << type;
    EXPECT_FALSE(isItemType(-1));
    EXPECT_FALSE(isItemType(ITEM_TYPE_COUNT));
}
