#pragma once

#include <array>
#include <cstdint>

// The game's one table of what lies in the field: read by the play field, the upgrades and the
// screens alike, so it lives here with the other content tables, below all of them.

// What a cell of a block line holds. The same numbers serve a line's description, a live cell
// and the state dumps.
enum spCellKind : int32_t {
    CELL_EMPTY = 0,  // empty, or a cell that was taken out of play
    CELL_BLOCK = 1,
    CELL_ITEM = 2,  // food or an item
};

// Item types of item cells; 0 in an item cell is food.
enum spItemType : int {
    ITEM_FOOD = 0,
    ITEM_MAGNET = 1,
    ITEM_SNAKE = 2,
    ITEM_BOMB = 3,
    ITEM_ALL_FOOD = 4,
    ITEM_BOOSTER = 5,
    ITEM_JEWEL = 6,
    ITEM_X2 = 7,
};
inline constexpr int ITEM_TYPE_COUNT = 8;

[[nodiscard]] constexpr bool isItemType(int type) {
    return type >= ITEM_FOOD && type < ITEM_TYPE_COUNT;
}

// What every item type is called: its picture on the game's sheet (food is drawn as a snake,
// so it has none) and its name in the balance report.
struct spItemInfo {
    const char* frame;
    const char* reportName;
};
inline constexpr std::array<spItemInfo, ITEM_TYPE_COUNT> ITEM_INFO{{
    {"", "food"},
    {"item_magnet", "magnet"},
    {"item_snake", "snake"},
    {"item_bomb", "bomb"},
    {"item_allfood", "allFood"},
    {"item_booster", "booster"},
    {"item_jewel2", "jewel"},
    {"item_x2", "x2"},
}};

// The picture of an item type; "" for food and for a type that does not exist.
[[nodiscard]] constexpr const char* itemFrame(int type) {
    return isItemType(type) ? ITEM_INFO[static_cast<size_t>(type)].frame : "";
}
