#pragma once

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
