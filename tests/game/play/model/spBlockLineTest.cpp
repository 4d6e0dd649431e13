/*
 * Checks one line of the field on its own: its bars and walls, its blocks and items, and its place
 * in the static index of lines. Most tests script a few lines with `build`, fetch the live one by
 * index and call its cells directly, so contacts, bomb reach and eating are tested without
 * advancing a frame. Breaking or eating detaches a cell, and the sounds this causes are counted in
 * the field's `effectsPlayed`. Pointers taken from a line belong to the current field and must not
 * outlive it.
 */
#include "game/play/model/spBar.h"
#include "game/play/model/spBlock.h"
#include "game/play/model/spItemBlock.h"
#include "game/progress/gameSoundEffect.h"
#include "tests/game/play/playFieldFixture.h"

namespace {

using engine::Color3B;
using blockLines = playFieldFixture;

TEST_F(blockLines, BlockColoursRunFromCyanOverGreenAndYellowToRed) {
    // Zero and below give pure red, which differs from the {255, 15, 0} that 50 and 99 share: the
    // ramp stops at 50.
    const struct {
        int number;
        Color3B color;
    } cases[] = {{0, {255, 0, 0}},    {-4, {255, 0, 0}},  {1, {0, 255, 255}}, {17, {0, 255, 10}},
                 {34, {250, 255, 0}}, {50, {255, 15, 0}}, {99, {255, 15, 0}}};
    for (const auto& c : cases) EXPECT_EQ(spBlock::getBlockColor(c.number), c.color) << c.number;
}

TEST_F(blockLines, NeighboursOutsideTheFieldAreWalls) {
    build({bars({1})});
    const spBlockLine* line = spBlockLine::getBlockLine(0);
    EXPECT_EQ(line->getBlockInstance(-1), nullptr);
    EXPECT_EQ(line->getBlockInstance(5), nullptr);
    // Edge k is the right side of column k, so -1 and 4 are the field's outer sides and count as
    // bars although only edge 1 was scripted.
    EXPECT_TRUE(line->isBarExists(-1));
    EXPECT_TRUE(line->isBarExists(4));
    EXPECT_TRUE(line->isBarExists(1));
    EXPECT_FALSE(line->isBarExists(0));
    // Columns are 128 wide, and -1 / 128 truncated to an integer would be column 0, so a negative
    // x needs its own check.
    EXPECT_EQ(spBlockLine::getBlockIdx(-1.0f), -1);
    EXPECT_EQ(spBlockLine::getBlockIdx(639.0f), 4);
    EXPECT_EQ(spBlockLine::getBlockIdx(640.0f), -1);
}

TEST_F(blockLines, BarsJoinTheBarBelowExceptOnTheFirstLine) {
    build({bars({2}), bars({2}), bars({3})});
    const spBar* first = spBlockLine::getBlockLine(0)->barNodes[2].get();
    const spBar* joined = spBlockLine::getBlockLine(1)->barNodes[2].get();
    const spBar* alone = spBlockLine::getBlockLine(2)->barNodes[3].get();
    ASSERT_TRUE(first && joined && alone);
    EXPECT_EQ(first->height, 128.0f);
    EXPECT_EQ(first->position, engine::Vec2(384.0f, 0.0f));
    // The joined bar starts 16 lower and is 16 longer, so its top stays at -16 + 144 = 128.
    EXPECT_EQ(joined->height, 144.0f);
    EXPECT_EQ(joined->position.y, -16.0f);
    EXPECT_EQ(alone->height, 128.0f);
}

TEST_F(blockLines, ContactsCountDownAndTheLastOneRemovesTheBlock) {
    build({blocks({{0, 2}, {1, 1}})});
    spBlockLine* line = spBlockLine::getBlockLine(0);
    spBlock* two = line->getBlockInstance(0);
    bool lost = false;
    // The result tells whether the block still stands; `lost` tells whether this contact cost a
    // part. A breaking contact and a contact with a detached block both return false, so only
    // `lost` separates them.
    EXPECT_TRUE(two->breakBlock(lost));
    EXPECT_TRUE(lost);
    EXPECT_EQ(two->number, 1);
    EXPECT_FLOAT_EQ(two->bumpScale, 0.9f);
    spBlock* one = line->getBlockInstance(1);
    lost = false;
    EXPECT_FALSE(one->breakBlock(lost));
    EXPECT_TRUE(lost);
    EXPECT_EQ(line->getBlockInstance(1), nullptr);  // detached, the node stays until rebuilt
    EXPECT_NE(line->getCellInstance(1), nullptr);
    lost = false;
    EXPECT_FALSE(one->breakBlock(lost));  // a detached block does nothing
    EXPECT_FALSE(lost);
    EXPECT_EQ(field->effectsPlayed[SFX_BREAK_BLOCK], 1);
}

TEST_F(blockLines, BombReachesABlockOnlyThroughItsCornersAndSideMiddles) {
    build({blocks({{2, 5}})});
    const spBlock* block = spBlockLine::getBlockLine(0)->getBlockInstance(2);
    const engine::Vec2 c = block->getWorldPosition();
    // Only the top-right corner is within range: it is not one of the seven points.
    const engine::Vec2 nearTopRight = c + engine::Vec2(63.0f + 10.0f, 63.0f + 10.0f);
    // The point is 10 across and 10 up from the corner, 14.1 away and so within 15. The mirrored
    // point at the top left has the same distance and does count.
    EXPECT_FALSE(block->isInPtDistancec(nearTopRight, 15.0f));
    EXPECT_TRUE(block->isInPtDistancec(c + engine::Vec2(-63.0f - 10.0f, 63.0f + 10.0f), 15.0f));
    // The range is inclusive: exactly 10 reaches the middle of the top side, 9.9 does not.
    EXPECT_TRUE(block->isInPtDistancec(c + engine::Vec2(0.0f, 63.0f + 10.0f), 10.0f));
    EXPECT_FALSE(block->isInPtDistancec(c + engine::Vec2(0.0f, 63.0f + 10.0f), 9.9f));
}

TEST_F(blockLines, ALineLeavesTheIndexOnlyWhenTheEntryStillNamesIt) {
    build({});
    spBlockLine* live = spBlockLine::getBlockLine(3);
    {
        // A stale line of the same index going away must not unlist the live one.
        auto stale = std::make_unique<spBlockLine>();
        // The index is set by hand, so this line never enters the map and entry 3 still points to
        // the live line when the destructor runs.
        stale->lineIdx = 3;
        stale.reset();
    }
    EXPECT_EQ(spBlockLine::getBlockLine(3), live);
    field.reset();
    EXPECT_TRUE(spBlockLine::lines().empty());
}

TEST_F(blockLines, StarItemGoesOnlyIntoAColumnWithoutACell) {
    build({blocks({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}), emptyLine()});
    spBlockLine::getBlockLine(0)->makeStarItem();
    for (int col = 0; col < 5; ++col)
        EXPECT_NE(spBlockLine::getBlockLine(0)->getBlockInstance(col), nullptr);
    spBlockLine::getBlockLine(1)->makeStarItem();
    int stars = 0;
    // The column is left open; only the number of stars is fixed.
    for (int col = 0; col < 5; ++col)
        stars += spBlockLine::getBlockLine(1)->getItemInstance(col) != nullptr;
    EXPECT_EQ(stars, 1);
}

TEST_F(blockLines, FoodNeedsTheHeadCloseAndItemsWithin44) {
    build({items({{2, 0}, {0, 6}})});
    spBlockLine* line = spBlockLine::getBlockLine(0);
    auto snake = handSnake({320, 10}, 4);
    spItemBlock* food = line->getItemInstance(2);  // at (320, 63)
    // Food's reach is not a circle: 33 across and 16 up (36.7 away) is refused, while 32 across
    // and 64 up (71.6 away) is eaten.
    snake->position = {320.0f + 33.0f, 79.0f};
    food->checkEat(snake.get());
    EXPECT_TRUE(food->isAttached());
    snake->position = {320.0f + 32.0f, 79.0f + 48.0f};
    food->checkEat(snake.get());
    EXPECT_FALSE(food->isAttached());
    EXPECT_EQ(field->effectsPlayed[SFX_FOOD], 1);

    spItemBlock* jewel = line->getItemInstance(0);     // at (64, 63)
    snake->position = {64.0f + 40.0f, 63.0f + 40.0f};  // inside the square, 56.6 away
    jewel->checkEat(snake.get());
    EXPECT_TRUE(jewel->isAttached());
    // 30 each way is 42.4 away, inside the circle of 44.
    snake->position = {64.0f + 30.0f, 63.0f + 30.0f};
    jewel->checkEat(snake.get());
    EXPECT_FALSE(jewel->isAttached());
    EXPECT_EQ(field->effectsPlayed[SFX_JEWEL], 1);
}

}  // namespace

namespace {

// A described item of a type nobody knows is neither shown nor taken: the column stays empty.
TEST_F(blockLines, UnknownItemTypesLeaveTheirColumnEmpty) {
    // The valid X2 in the same line shows that unknown types cost only their own columns, not the
    // rest of the line.
    SBLOCKLINE line = items({{1, ITEM_TYPE_COUNT}, {2, -1}, {3, ITEM_X2}});
    build({emptyLine(), line});
    spBlockLine* built = spBlockLine::getBlockLine(1);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getCellInstance(1), nullptr);
    EXPECT_EQ(built->getCellInstance(2), nullptr);
    ASSERT_NE(built->getItemInstance(3), nullptr);
    EXPECT_EQ(built->getItemInstance(3)->itemType, ITEM_X2);
}

}  // namespace
