/*
 * Builds the rows of cells and bars from the generator's descriptions, and answers lookups and
 * area effects on them. init() fills a line and enters it in a static index map, and the
 * destructor takes it out; in between, makeBlocksAndItem() can refill the same line under the same
 * index. A slot of a line can be null or hold a cell that is already detached, so code that walks
 * the columns has to allow for both.
 */
#include "game/play/model/spBlockLine.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/play/model/basePanel.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spBlock.h"
#include "game/play/model/spItemBlock.h"
#include "game/play/model/spSnake.h"
#include "game/progress/spItemType.h"

// Holds plain pointers, not ownership: each line enters itself in init() and leaves in its
// destructor.
std::map<int, spBlockLine*>& spBlockLine::lineMap() {
    static std::map<int, spBlockLine*> map;
    return map;
}

const std::map<int, spBlockLine*>& spBlockLine::lines() {
    return lineMap();
}

spBlockLine::spBlockLine(basePanel* owner) : panel(owner) {}

spBlockLine::~spBlockLine() {
    releaseBlocksAndItem();
    // Only when the entry still names this line: a newer line may hold the index by now.
    auto& map = lineMap();
    const auto found = map.find(lineIdx);
    if (found != map.end() && found->second == this) map.erase(found);
}

std::unique_ptr<spBlockLine> spBlockLine::create(int index, basePanel* owner) {
    auto line = std::make_unique<spBlockLine>(owner);
    if (!line->init(index)) return nullptr;
    return line;
}

// The index is set first because the bars and the warning in makeBlocksAndItem() read it. An entry
// already held under this index is overwritten, but its line is not destroyed.
bool spBlockLine::init(int index) {
    lineIdx = index;
    makeBlocksAndItem();
    lineMap()[index] = this;
    return true;
}

spBlockLine* spBlockLine::getBlockLine(int index) {
    const auto& map = lineMap();
    const auto found = map.find(index);
    return found == map.end() ? nullptr : found->second;
}

// Gives the column for a field x: 300 / 128 is 2.34, so column 2, while 640 gives 5 and so -1. The
// cast rounds towards zero, which would turn -50 into column 0; that is why the sign of x is
// tested as well.
int spBlockLine::getBlockIdx(float x) {
    const int col = static_cast<int>(x / 128.0f);
    return (x < 0.0f || col < 0 || col > 4) ? -1 : col;
}

namespace {

// Thins out items the player already has, and extra snakes by how many are on the field.
bool itemShown(int type) {
    const runFlags none;
    const runFlags& flags = gameLayer::_this ? gameLayer::_this->flags() : none;
    // The remainder runs from 0 to 99, so five values in a hundred still let the item through.
    if ((type == ITEM_BOOSTER && flags.boosterOn) || (type == ITEM_MAGNET && flags.magnetOn))
        return engine::systemRandom() % 100 >= 95;
    if (type == ITEM_SNAKE) {
        const size_t snakes = gameLayer::_this ? gameLayer::_this->liveSnakeCount() : 0;
        // The chance falls from certain to 10, 5 and 1 in a hundred for two, three and four live
        // snakes; from five on no snake item appears.
        switch (snakes) {
            case 0:
            case 1:
                return true;
            case 2:
                return engine::systemRandom() % 100 >= 90;
            case 3:
                return engine::systemRandom() % 100 >= 95;
            case 4:
                return engine::systemRandom() % 100 >= 99;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

void spBlockLine::makeBlocksAndItem() {
    releaseBlocksAndItem();
    const SBLOCKLINE desc = blockMaker::getInstance()->getBlockLine();
    for (int col = 0; col < 5; ++col) {
        const SBLOCKLINE::Cell& cell = desc.cells[static_cast<size_t>(col)];
        if (cell.kind == CELL_BLOCK) {
            auto block = std::make_unique<spBlock>();
            block->init(this, col, cell.value);
            cellNodes[static_cast<size_t>(col)] = std::move(block);
        } else if (cell.kind == CELL_ITEM && !isItemType(cell.value)) {
            // Nothing could show or take it: the column stays empty.
            engine::logWarning("block line %d: unknown item type %d, column %d left empty", lineIdx,
                               cell.value, col);
        } else if (cell.kind == CELL_ITEM && itemShown(cell.value)) {
            // An item that itemShown() turns down leaves its slot null, just like an empty cell.
            auto item = std::make_unique<spItemBlock>();
            item->init(this, col, cell.value);
            cellNodes[static_cast<size_t>(col)] = std::move(item);
        }
    }
    for (int edge = 0; edge < 4; ++edge) {
        if (!desc.bars[static_cast<size_t>(edge)]) continue;
        auto bar = std::make_unique<spBar>();
        bar->init(lineIdx, edge);
        barNodes[static_cast<size_t>(edge)] = std::move(bar);
    }
}

// Destroys the cells and bars at once, so pointers obtained from the getters must not be kept
// across a rebuild.
void spBlockLine::releaseBlocksAndItem() {
    for (auto& cell : cellNodes) cell.reset();
    for (auto& bar : barNodes) bar.reset();
}

engine::Vec2 spBlockLine::getWorldPosition() const {
    return panel ? panel->position + position : position;
}

spCellBase* spBlockLine::getCellInstance(int col) const {
    if (col < 0 || col > 4) return nullptr;
    return cellNodes[static_cast<size_t>(col)].get();
}

// A removed cell stays in its slot with no line, so it is filtered out here and callers see only
// blocks still in play. The kind check is what makes the static cast valid.
spBlock* spBlockLine::getBlockInstance(int col) const {
    spCellBase* cell = getCellInstance(col);
    if (!cell || !cell->isAttached() || cell->kind != CELL_BLOCK) return nullptr;
    return static_cast<spBlock*>(cell);
}

// Unlike getBlockInstance(), this does not test whether the cell is attached; getMagnetFoods()
// asks for itself.
spItemBlock* spBlockLine::getItemInstance(int col) const {
    spCellBase* cell = getCellInstance(col);
    if (!cell || cell->kind != CELL_ITEM) return nullptr;
    return static_cast<spItemBlock*>(cell);
}

bool spBlockLine::isBarExists(int edge) const {
    if (edge < 0 || edge > 3) return true;
    return barNodes[static_cast<size_t>(edge)] != nullptr;
}

void spBlockLine::showBombRange(const engine::Vec2& pos, float range) {
    // The blast is drawn in the line's own coordinates: pos arrives in world coordinates.
    lastBombPicturePos = pos - getWorldPosition();
    lastBombPictureRange = range;
}

// Returns the points that were left in the blocks it removes: blocks of 7 and 12 in range give 19.
// Each number is added before removeSelf() takes its block out of play.
int spBlockLine::bombFire(const engine::Vec2& pos, float range) {
    int total = 0;
    for (int col = 0; col < 5; ++col) {
        spBlock* block = getBlockInstance(col);
        if (block && block->isInPtDistancec(pos, range)) {
            total += block->number;
            block->removeSelf();
        }
    }
    return total;
}

// Attached items, food included, stay as they are; blocks, detached cells and empty slots all
// become food. The old cell is destroyed by the assignment without a call to removeSelf(), so
// pointers to it are dead afterwards.
void spBlockLine::changeAllFood() {
    for (int col = 0; col < 5; ++col) {
        spCellBase* cell = getCellInstance(col);
        if (cell && cell->isAttached() && cell->kind == CELL_ITEM) continue;
        auto food = std::make_unique<spItemBlock>();
        food->init(this, col, ITEM_FOOD);
        cellNodes[static_cast<size_t>(col)] = std::move(food);
    }
}

// Tries a single random column and gives up if its slot holds anything, even a detached cell, so a
// call may add nothing.
void spBlockLine::makeStarItem() {
    const int col = static_cast<int>(engine::systemRandom() % 5);
    if (cellNodes[static_cast<size_t>(col)]) return;
    auto item = std::make_unique<spItemBlock>();
    item->init(this, col, ITEM_ALL_FOOD);
    cellNodes[static_cast<size_t>(col)] = std::move(item);
}

int spBlockLine::getMagnetFoods(std::list<spSnake*>& list, const engine::Vec2& head, float range) {
    int taken = 0;
    for (int col = 0; col < 5; ++col) {
        spItemBlock* item = getItemInstance(col);
        if (!item || !item->isAttached() || !item->isFood() || !item->food) continue;
        const engine::Vec2 world = item->getWorldPosition() + item->food->position;
        if (world.distance(head) > range) continue;
        std::unique_ptr<spSnake> food = item->takeFood();
        // Once out of its cell the food no longer has the cell as its origin, so its position
        // becomes the world position worked out above.
        food->position = world;
        spSnake* flying =
            gameLayer::_this ? gameLayer::_this->adoptFlyingFood(std::move(food)) : nullptr;
        // The list gets only a plain pointer, since the field took ownership. Only adopted food is
        // counted.
        if (flying) {
            list.push_back(flying);
            ++taken;
        }
    }
    return taken;
}
