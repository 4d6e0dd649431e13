/*
 * Fills item cells and settles what happens when a head comes close enough to take one. checkEat()
 * passes the effect on to the live field or the timer panel and then takes the cell out of play.
 * Food cells also own a small snake as their visual, which removeSelf() destroys and takeFood()
 * hands to the caller instead.
 */
#include "game/play/model/spItemBlock.h"

#include <cmath>

#include "engine/base/Random.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spBlockLine.h"
#include "game/play/model/spSnake.h"
#include "game/play/model/spTimerPanel.h"
#include "game/progress/gameSoundEffect.h"
#include "game/progress/skinManager.h"
#include "game/progress/spItemType.h"

// Defined here rather than in the header because destroying the food pointer needs the complete
// spSnake type.
spItemBlock::spItemBlock() = default;
spItemBlock::~spItemBlock() = default;

bool spItemBlock::init(spBlockLine* ownerLine, int column, int type) {
    itemType = type;
    spCellBase::init(ownerLine, column);
    kind = CELL_ITEM;
    hasVisual = true;
    if (isFood()) {
        foodValue = static_cast<int>(engine::systemRandom() % 5) + 1;
        // The food's snake lives in the field's context; a line on its own gets a plain one.
        static const fieldContext alone;
        const fieldContext& context = gameLayer::_this ? gameLayer::_this->context() : alone;
        food = spSnake::create(context, false, skinManager::getInstance()->curSkinNo, {0, 0},
                               foodValue, true);
    }
    return true;
}

void spItemBlock::checkEat(spSnake* snake) {
    if (!isAttached() || snake == nullptr) return;
    gameLayer* field = gameLayer::_this;
    const engine::Vec2 w = getWorldPosition();
    const engine::Vec2 h = snake->position;
    if (isFood()) {
        // The reach is lopsided: with the cell at y 100, heads from 68 to 164 eat the food, and up
        // to 32 to either side.
        if (std::fabs(w.x - h.x) <= 32.0f && std::fabs(w.y + 16.0f - h.y) <= 48.0f) {
            snake->eatFood(foodValue);
            if (field) field->onFoodEaten(foodValue);
            removeSelf();
            if (field) field->playEffect(SFX_FOOD);
        }
        return;
    }
    // The distance decides in the end: a head 40 off on both axes passes the first two tests but
    // is about 56.6 away, so the item stays.
    if (std::fabs(w.x - h.x) > 44.0f || std::fabs(w.y - h.y) > 44.0f || w.distance(h) > 44.0f)
        return;
    spBlockLine* at = line;
    const int type = itemType;
    if (field) field->onItemTaken(type);
    switch (type) {
        case ITEM_SNAKE:
            if (field) field->addSnake(snake, false);
            if (field) field->playEffect(SFX_SNAKE);
            break;
        case ITEM_BOMB:
            if (field) field->bomeFire(at, w);
            if (field) field->playEffect(SFX_BOMB);
            break;
        case ITEM_ALL_FOOD:
            if (field) field->changeAllFood(at);
            if (field) field->playEffect(SFX_ALL_FOOD);
            break;
        case ITEM_JEWEL:
            if (field) field->addJewel(w);
            if (field) field->playEffect(SFX_JEWEL);
            break;
        // Timed items only start their timer here.
        case ITEM_MAGNET:
        case ITEM_BOOSTER:
        case ITEM_X2:
            if (spTimerPanel::_this) spTimerPanel::_this->addItemTimer(type);
            if (field && type == ITEM_MAGNET) field->playEffect(SFX_MAGNET);
            if (field && type == ITEM_BOOSTER) field->playEffect(SFX_BOOSTER);
            break;
        default:
            break;
    }
    // The all-food effect keeps attached item cells, so this cell is still here to go.
    removeSelf();
}

// Moving the pointer out first leaves the cell without a visual, so taking it out of play cannot
// destroy the snake. The result is null when the cell held none.
std::unique_ptr<spSnake> spItemBlock::takeFood() {
    std::unique_ptr<spSnake> taken = std::move(food);
    spCellBase::removeSelf();
    return taken;
}

void spItemBlock::removeSelf() {
    food.reset();
    spCellBase::removeSelf();
}
