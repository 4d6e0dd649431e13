#include <cmath>

#include "game/play/model/spBlock.h"
#include "game/play/model/spItemBlock.h"
#include "tests/game/play/playFieldFixture.h"

namespace {

using engine::Vec2;
using snakeMovement = playFieldFixture;

// Climbs by `dy` per call until the head passes `y` or `calls` run out.
void climb(spSnake& snake, float dx, float dy, int calls) {
    for (int i = 0; i < calls && snake.isAlive(); ++i) snake.deltaMoveSnake({dx, dy}, true);
}

TEST_F(snakeMovement, SnakeOfFiveBreaksABlockOfThreeOnePointPerPart) {
    build({emptyLine(), emptyLine(), emptyLine(), blocks({{2, 3}})});
    auto snake = handSnake({320, 200}, 4);
    ASSERT_EQ(snake->bodyCnt, 5);
    spBlock* block = spBlockLine::getBlockLine(3)->getBlockInstance(2);
    ASSERT_NE(block, nullptr);

    const unsigned long long scoreBefore = field->score;
    float highestWhileStanding = 0.0f;
    int contacts = 0;
    int lastBody = snake->bodyCnt;
    for (int i = 0; i < 400 && snake->position.y < 700.0f; ++i) {
        snake->deltaMoveSnake({0, 6}, true);
        if (block->isAttached())
            highestWhileStanding = std::max(highestWhileStanding, snake->position.y);
        if (snake->bodyCnt < lastBody) {
            ++contacts;
            // Set back 32 along the path from the block's underside.
            EXPECT_NEAR(snake->position.y, 384.0f - 16.0f - 32.0f, 6.0f);
            lastBody = snake->bodyCnt;
        }
    }
    EXPECT_EQ(contacts, 3);
    EXPECT_FALSE(block->isAttached());
    EXPECT_EQ(snake->bodyCnt, 2);
    EXPECT_EQ(snake->labelNumber, 1);
    EXPECT_EQ(field->score - scoreBefore, 3u);
    EXPECT_LE(highestWhileStanding, 368.0f + 0.01f);  // never passed the standing block
    EXPECT_GT(snake->position.y, 700.0f);
}

TEST_F(snakeMovement, BoosterSmashesTheBlockAtFirstContact) {
    build({emptyLine(), emptyLine(), emptyLine(), blocks({{2, 3}})});
    flags.boosterOn = true;
    auto snake = handSnake({320, 200}, 4);
    spBlock* block = spBlockLine::getBlockLine(3)->getBlockInstance(2);
    climb(*snake, 0, 6, 100);
    EXPECT_FALSE(block->isAttached());
    EXPECT_EQ(snake->bodyCnt, 5);
    EXPECT_EQ(field->score, 3u);
    EXPECT_EQ(field->stats.blocksBroken, 1u);
}

TEST_F(snakeMovement, LastPartMeetingABlockDies) {
    build({emptyLine(), emptyLine(), emptyLine(), blocks({{2, 1}})});
    auto snake = handSnake({320, 300}, 0);
    ASSERT_EQ(snake->labelNumber, 0);
    bool reportedDead = false;
    for (int i = 0; i < 40 && !reportedDead; ++i)
        reportedDead = snake->deltaMoveSnake({0, 6}, true);
    EXPECT_TRUE(reportedDead);
    EXPECT_EQ(snake->bodyCnt, 0);
    EXPECT_FALSE(snake->labelVisible);
    EXPECT_TRUE(snake->deltaMoveSnake({0, 6}, true));  // a dead snake reports dead at once
}

TEST_F(snakeMovement, FoodCountsDoubleWithX2) {
    build({});
    auto snake = handSnake({320, 100}, 4);
    snake->eatFood(4);
    EXPECT_EQ(snake->bodyCnt, 9);
    flags.doubleOn = true;
    snake->eatFood(4);
    EXPECT_EQ(snake->bodyCnt, 17);
    EXPECT_EQ(snake->labelNumber, 16);
}

TEST_F(snakeMovement, BarHoldsTheHeadSixteenInsideItsCellWhileItClimbs) {
    std::vector<SBLOCKLINE> script(12, bars({2}));
    build(script);
    auto snake = handSnake({320, 20}, 4);
    climb(*snake, 10, 6, 60);
    EXPECT_NEAR(snake->position.x, 384.0f - 16.0f, 0.01f);
    EXPECT_GT(snake->position.y, 300.0f);
    EXPECT_EQ(snake->curCol, 2);
    // The same against a block beside the head on the left.
    std::vector<SBLOCKLINE> walls(12, blocks({{1, 9}}));
    field.reset();
    build(walls);
    auto left = handSnake({320, 20}, 4);
    climb(*left, -10, 6, 60);
    EXPECT_NEAR(left->position.x, 256.0f + 16.0f, 0.01f);
    EXPECT_GT(left->position.y, 300.0f);
}

TEST_F(snakeMovement, HeadStaysInsideTheSideWalls) {
    build({});
    auto snake = handSnake({320, 20}, 4);
    for (int i = 0; i < 40; ++i) {
        snake->deltaMoveSnake({-60, 3}, true);
        EXPECT_GE(snake->position.x, 16.0f);
    }
    EXPECT_NEAR(snake->position.x, 16.0f, 0.01f);
    for (int i = 0; i < 40; ++i) {
        snake->deltaMoveSnake({60, 3}, true);
        EXPECT_LE(snake->position.x, 624.0f);
    }
    EXPECT_NEAR(snake->position.x, 624.0f, 0.01f);
    EXPECT_EQ(snake->curCol, 4);
}

TEST_F(snakeMovement, SlidesSidewaysUnderABlock) {
    build({emptyLine(), emptyLine(), emptyLine(), blocks({{2, 20}})});
    auto snake = handSnake({320, 360}, 30);
    snake->deltaMoveSnake({0, 8}, true);  // up against the block
    const int before = snake->bodyCnt;
    for (int i = 0; i < 20; ++i) snake->deltaMoveSnake({12, 0}, true);
    EXPECT_GT(snake->position.x, 384.0f);  // out from under it, into the next column
    EXPECT_GE(before - snake->bodyCnt, 0);
    climb(*snake, 0, 8, 40);
    EXPECT_GT(snake->position.y, 512.0f);
    EXPECT_TRUE(spBlockLine::getBlockLine(3)->getBlockInstance(2) != nullptr);
}

TEST_F(snakeMovement, PushingSidewaysIntoAWallStillBreaksTheBlockAbove) {
    // The formation can hold a snake against a bar under a block for ever: it must still
    // break through instead of the run standing still.
    std::vector<SBLOCKLINE> script(3, bars({2}));
    script.push_back(blocks({{2, 2}}));
    build(script);
    auto snake = handSnake({360, 300}, 6);
    climb(*snake, 4, 6, 120);
    EXPECT_EQ(spBlockLine::getBlockLine(3)->getBlockInstance(2), nullptr);
    EXPECT_EQ(snake->bodyCnt, 5);
    EXPECT_GT(snake->position.y, 400.0f);
    // Sliding away from the wall under the block still goes sideways only.
    build(script);
    auto free = handSnake({300, 330}, 6);
    climb(*free, 0, 2, 19);  // just under the block
    ASSERT_NEAR(free->position.y, 368.0f, 0.01f);
    climb(*free, -4, 6, 5);
    EXPECT_NEAR(free->position.y, 368.0f, 0.01f);
    EXPECT_NEAR(free->position.x, 280.0f, 0.01f);
    EXPECT_EQ(free->bodyCnt, 7);
}

// The field seen in a mirror: column c becomes 4 - c and the edge k becomes 3 - k.
SBLOCKLINE mirrored(const SBLOCKLINE& line) {
    SBLOCKLINE out;
    for (size_t c = 0; c < 5; ++c) out.cells[c] = line.cells[4 - c];
    for (size_t k = 0; k < 4; ++k) out.bars[k] = line.bars[3 - k];
    return out;
}

// Every way the head meets a side of its cell, played toward the right and, in the mirrored
// field, toward the left: the two runs must be mirror images at every step.
TEST_F(snakeMovement, WallsOnTheLeftAndOnTheRightAreMetTheSameWay) {
    struct sideCase {
        const char* name;
        std::vector<SBLOCKLINE> lines;
        Vec2 start;  // heading right
        Vec2 move;
        int calls;
        float endX;  // of the right-hand run's head; NaN: anywhere
        float endY;  // at least
        int bodyCnt;
    };
    const float any = std::nanf("");
    const std::vector<SBLOCKLINE> bar(12, bars({2}));
    const std::vector<SBLOCKLINE> blockBeside(12, blocks({{3, 9}}));
    std::vector<SBLOCKLINE> barUnderBlock(3, bars({2}));
    barUnderBlock.push_back(blocks({{2, 2}}));
    const std::vector<SBLOCKLINE> openUnderBlock(
        {emptyLine(), emptyLine(), emptyLine(), blocks({{2, 20}})});
    const std::vector<SBLOCKLINE> wallAboveBeside({emptyLine(), emptyLine(), blocks({{3, 9}})});
    std::vector<SBLOCKLINE> barAboveBeside(12, bars({2}));
    barAboveBeside[0] = barAboveBeside[1] = emptyLine();
    // Held 16 inside the cell by the wall (368), slid out under the block (360 + 20 x 12),
    // broken through the block of 2 (two parts lost), turned up into the walled row above.
    // clang-format off
    const std::vector<sideCase> cases{
        {"bar beside",        bar,             {320, 20},  {10, 6},    60, 368, 380, 7},
        {"block beside",      blockBeside,     {320, 20},  {10, 6},    60, 368, 380, 7},
        {"bar under a block", barUnderBlock,   {360, 300}, {4, 6},     40, any, 400, 5},
        {"open under block",  openUnderBlock,  {360, 360}, {12, 0.5f}, 20, 600, 368, 7},
        {"wall above beside", wallAboveBeside, {360, 236}, {8, 4},     30, 368, 356, 7},
        {"bar above beside",  barAboveBeside,  {360, 236}, {8, 4},     30, 368, 356, 7},
        {"straight up",       bar,             {370, 20},  {0, 8},     40, 368, 340, 7},
    };
    // clang-format on
    for (const sideCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> right;
        std::vector<int> rightCols;
        field.reset();
        build(c.lines);
        {
            auto snake = handSnake(c.start, 6);
            for (int i = 0; i < c.calls; ++i) {
                snake->deltaMoveSnake(c.move, true);
                right.push_back(snake->position);
                rightCols.push_back(snake->curCol);
            }
            if (!std::isnan(c.endX)) {
                EXPECT_NEAR(snake->position.x, c.endX, 0.01f);
            }
            EXPECT_GE(snake->position.y, c.endY - 0.01f);
            EXPECT_EQ(snake->bodyCnt, c.bodyCnt);
        }
        std::vector<SBLOCKLINE> mirror;
        for (const SBLOCKLINE& line : c.lines) mirror.push_back(mirrored(line));
        field.reset();
        build(mirror);
        auto snake = handSnake({640.0f - c.start.x, c.start.y}, 6);
        for (size_t i = 0; i < right.size(); ++i) {
            SCOPED_TRACE(i);
            snake->deltaMoveSnake({-c.move.x, c.move.y}, true);
            EXPECT_NEAR(snake->position.x, 640.0f - right[i].x, 0.001f);
            EXPECT_NEAR(snake->position.y, right[i].y, 0.001f);
            EXPECT_EQ(snake->curCol, 4 - rightCols[i]);
        }
        EXPECT_EQ(snake->bodyCnt, c.bodyCnt);
    }
}

TEST_F(snakeMovement, FoodIsEatenAndItemsTakenWhenTheHeadComesClose) {
    build({emptyLine(), items({{2, 0}}), items({{2, 6}})});
    auto snake = handSnake({320, 20}, 4);
    auto* food = spBlockLine::getBlockLine(1)->getItemInstance(2);
    ASSERT_NE(food, nullptr);
    const int value = food->foodValue;
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 5);
    climb(*snake, 0, 5, 80);
    EXPECT_FALSE(food->isAttached());
    EXPECT_EQ(snake->bodyCnt, 5 + value);
    EXPECT_EQ(host.jewels, 1);
    EXPECT_EQ(field->stats.itemsTaken[6], 1u);
}

TEST_F(snakeMovement, BodyFollowsThePathAtTheSkinsGapAndThePathIsTrimmed) {
    build({});
    auto snake = handSnake({320, 20}, 9);
    for (int i = 0; i < 300; ++i) snake->deltaMoveSnake({(i / 10) % 2 ? 7.0f : -7.0f, 5.0f}, true);
    const float gap = skinManager::getInstance()->getDefaultGap(0);
    float along = 0.0f;
    for (int i = 1; i < snake->bodyCnt; ++i) {
        const float d = snake->bodies[static_cast<size_t>(i)].position.distance(
            snake->bodies[static_cast<size_t>(i - 1)].position);
        EXPECT_LE(d, gap + 0.01f) << i;  // a chord of the path, never longer than the gap
        along += d;
    }
    EXPECT_GT(along, gap * 9 * 0.8f);
    float pathLength = 0.0f;
    for (const moveData& piece : snake->path) pathLength += piece.len;
    // Kept to what bodyCnt + 19 parts need, plus the piece being walked.
    EXPECT_LT(pathLength, gap * (snake->bodyCnt + 21) + 80.0f);
    for (const snakeBodyPart& part : snake->bodies) {
        EXPECT_TRUE(std::isfinite(part.position.x));
        EXPECT_TRUE(std::isfinite(part.position.y));
    }
}

TEST_F(snakeMovement, ZeroRequestsWithPendingMovesStayFinite) {
    build({});
    auto snake = handSnake({320, 20}, 4);
    snake->pendingMoves = {Vec2(0, 0), Vec2(0, 10)};
    snake->deltaMoveSnake({0, 0}, false);
    snake->deltaMoveSnake({0, 4}, true);
    EXPECT_TRUE(std::isfinite(snake->position.x));
    EXPECT_TRUE(std::isfinite(snake->position.y));
}

TEST_F(snakeMovement, LineIndicesAreNeverLookedUpPastTheHighestLine) {
    build({});
    auto snake = handSnake({320, 20}, 4);
    snake->curLineIdx = 100000;
    snake->calcCurInfo(false);
    EXPECT_EQ(snake->curLineIdx, spBlockLine::lines().rbegin()->first);
    snake->curLineIdx = -50;
    snake->calcCurInfo(false);
    EXPECT_EQ(snake->curLineIdx, spBlockLine::lines().begin()->first);
    // A head far above the built lines keeps to the highest row and still moves.
    auto high = handSnake({320, 2600}, 4);
    for (int i = 0; i < 20; ++i) high->deltaMoveSnake({0, 30}, true);
    EXPECT_LE(high->curLineIdx, spBlockLine::lines().rbegin()->first - 1);
}

TEST_F(snakeMovement, DecorativeSnakesMoveWithoutWalls) {
    build({emptyLine(), emptyLine(), blocks({{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}})});
    fieldContext decorative = context;
    decorative.decorative = true;
    auto snake = spSnake::create(decorative, false, 0, {-40, 0}, 5, false);
    for (int i = 0; i < 30; ++i) snake->deltaMoveSnake({1, 300.0f / 60.0f}, false);
    EXPECT_EQ(snake->bodyCnt, 6);
    EXPECT_NEAR(snake->position.y, 150.0f, 0.01f);
    EXPECT_NEAR(snake->position.x, -10.0f, 0.01f);
}

}  // namespace
