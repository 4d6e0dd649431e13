/*
 * Keeps the upgradable items and answers what their levels mean in play. The lowest price among
 * items that can still be upgraded is cached in minNeedJewel, which isNew() relies on, so whatever
 * changes a level has to call calaMinNeedJewel() afterwards, as upgrading and loading do.
 */
#include "game/progress/itemManager.h"

#include <algorithm>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "_common/JsonReaders.h"
#include "engine/base/Log.h"
#include "game/progress/spItemType.h"

itemManager::itemManager() {
    items.reserve(ROW_COUNT);
    // The order of the rows matters twice: the getters pick them by fixed index, and the saved
    // array identifies an item only by its position.
    items.emplace_back("btn_skin", 1, 99, 1, 0.0f, 4.0f, 1.0f);
    items.emplace_back(itemFrame(ITEM_BOOSTER), 1, 36, 5, 1.06f, 3.0f, 0.2f);
    items.emplace_back(itemFrame(ITEM_MAGNET), 1, 25, 5, 1.09f, 3.0f, 0.5f);
    items.emplace_back(itemFrame(ITEM_MAGNET), 1, 21, 5, 1.1f, 100.0f, 5.0f);
    items.emplace_back(itemFrame(ITEM_BOMB), 1, 21, 5, 1.1f, 100.0f, 5.0f);
    calaMinNeedJewel();
}

void itemManager::calaMinNeedJewel() {
    minNeedJewel = NOTHING_TO_BUY;
    for (const ITEM_DATA& item : items) {
        if (item.isMaxLevel()) continue;
        // Items at their top level are left out. With the starting levels the prices are 1, 5, 5,
        // 5 and 5, so the minimum is 1.
        minNeedJewel = std::min<long long>(minNeedJewel, item.getCurNeedJewel());
    }
}

void itemManager::upgradeLevel(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        engine::logWarning("itemManager: no item %d to upgrade", index);
        return;
    }
    ITEM_DATA& item = items[static_cast<size_t>(index)];
    // An item at its top level stays as it is. No price is checked or charged here.
    if (item.isMaxLevel()) return;
    item.level = item.level + 1;
    calaMinNeedJewel();
}

int itemManager::getInitTailSize() const {
    return static_cast<int>(items[START_LENGTH].getCurValue());
}

float itemManager::getItemCoolTime(int itemType) const {
    if (itemType == ITEM_MAGNET) return items[MAGNET_TIME].getCurValue();
    if (itemType == ITEM_BOOSTER) return items[BOOSTER_TIME].getCurValue();
    return 0.0f;
}

float itemManager::getMagnetRange() const {
    // The value is a percentage of 224: 100 gives 224 and 200 gives 448.
    return items[MAGNET_RANGE].getCurValue() / 100.0f * 224.0f;
}

float itemManager::getBombRange() const {
    return items[BOMB_RANGE].getCurValue() / 100.0f * 256.0f;
}

bool itemManager::isNew(unsigned long long jewelCnt) const {
    // With nothing left to buy no jewel count is enough.
    if (minNeedJewel == NOTHING_TO_BUY) return false;
    return jewelCnt >= static_cast<unsigned long long>(minNeedJewel);
}

void itemManager::writeJsonData(SaveJsonWriter& writer) const {
    writer.Key("item");
    writer.StartArray();
    for (const ITEM_DATA& item : items) {
        writer.StartObject();
        writer.Key("itemLv");
        writer.Int(item.level);
        writer.EndObject();
    }
    writer.EndArray();
}

void itemManager::readJsonData(const SaveJsonValue& value) {
    if (!value.IsObject()) return;
    const auto found = value.FindMember("item");
    if (found == value.MemberEnd() || !found->value.IsArray()) return;
    const auto& array = found->value.GetArray();
    // A shorter saved array leaves the remaining items at their present level, and surplus entries
    // are ignored.
    const size_t count = std::min<size_t>(array.Size(), items.size());
    for (size_t i = 0; i < count; ++i) {
        const SaveJsonValue& element = array[static_cast<rapidjson::SizeType>(i)];
        const int level = getJsonInt32Value(element, "itemLv", 1);
        // An altered file must not hang the price loop or start a run with no body.
        const int highest = items[i].maxLevel;
        // With a top level of 99, a saved 0 is read as 1 and 150 as 99.
        const int held = std::clamp(level, 1, highest);
        if (held != level)
            engine::logWarning("itemManager: item %zu level %d read as %d", i, level, held);
        items[i].level = held;
    }
    calaMinNeedJewel();
}
