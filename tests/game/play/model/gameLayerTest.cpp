#include <algorithm>
#include <cmath>
#include <set>

#include <unistd.h>

#include "game/play/model/basePanel.h"
#include "game/play/model/spBlock.h"
#include "game/play/model/spItemBlock.h"
#include "game/progress/gameSoundEffect.h"
#include "game/progress/spItemType.h"
#include "tests/game/play/playFieldFixture.h"

namespace {

using engine::Vec2;
using playField = playFieldFixture;

TEST_F(playField, StartsWithTwoSnakesAndTheLimitsOfTheScreen) {
    build({});
    EXPECT_EQ(field->snakes.size(), 2u);
    EXPECT_FLOAT_EQ(field->headLineY, 480.0f);  // 1136 - 16 - 640
    EXPECT_FLOAT_EQ(field->topLimitY, 864.0f);  // 1136 - 16 - 256
    EXPECT_EQ(spBlockLine::lines().size(), 18u);
    EXPECT_EQ(spBlockLine::lines().begin()->first, 0);
    EXPECT_EQ(field->panels[1]->position.y, 768.0f);
    for (spSnake* s : field->snakes) EXPECT_EQ(s->bodyCnt, 5);
    // A tall screen holds the snakes higher, a short one no lower than 280.
    field.reset();
    context.designSize = {640, 800};
    build({});
    EXPECT_FLOAT_EQ(field->headLineY, 280.0f);
}

TEST_F(playField, SpeedRisesWithPlayTimeUpTo700) {
    build({});
    const struct {
        float elapsed;
        float speed;
    } cases[] = {{0.0f, 300.0f}, {100.0f, 460.0f}, {250.0f, 700.0f}, {400.0f, 700.0f}};
    for (const auto& c : cases) {
        field->elapsed = c.elapsed - DT;
        field->update(DT);
        EXPECT_NEAR(field->speed, c.speed, 0.01f) << c.elapsed;
    }
    // The booster doubles the climb, not the speed.
    keepOneSnake();
    field->elapsed = 0.0f;
    const float y0 = field->snakes.front()->position.y;
    field->update(DT);
    const float plain = field->snakes.front()->position.y - y0;
    flags.boosterOn = true;
    const float y1 = field->snakes.front()->position.y;
    field->update(DT);
    EXPECT_NEAR(field->snakes.front()->position.y - y1, 2.0f * plain, 0.05f);
    EXPECT_LT(field->speed, 301.0f);
}

TEST_F(playField, SingleSnakeClimbsToTheHeadLineAndTheFieldScrolls) {
    build({});
    keepOneSnake();
    spSnake* snake = field->snakes.front();
    frames(60);
    EXPECT_NEAR(snake->position.y, 300.0f * 1.0f + 1.6f * 0.5f, 5.0f);  // about a second's climb
    EXPECT_NEAR(snake->position.x, 320.0f, 0.001f);
    frames(240);
    EXPECT_NEAR(snake->position.y, field->headLineY, 0.5f);
    // The field went down under it: the head is many rows up.
    EXPECT_GT(snake->curLineIdx, 8);
    EXPECT_NEAR(snake->cellRect.getMinY(), snake->curLine->getWorldPosition().y, 0.001f);
}

TEST_F(playField, TwoSnakesSettle128ApartAndKeepOffTheSides) {
    build(std::vector<SBLOCKLINE>(300));
    frames(600);
    float xs[2];
    int i = 0;
    for (spSnake* s : field->snakes) xs[i++] = s->position.x;
    EXPECT_NEAR(std::fabs(xs[0] - xs[1]), 128.0f, 0.5f);
    EXPECT_NEAR((xs[0] + xs[1]) * 0.5f, 320.0f, 0.5f);

    // A swipe moves both by the same amount; then the formation takes over at the side.
    const Vec2 before[2] = {field->snakes.front()->position, field->snakes.back()->position};
    field->onTouchBegan(3, {400, 300});
    field->onTouchMoved(3, {380, 300});
    field->update(DT);
    EXPECT_NEAR(field->snakes.front()->position.x - before[0].x, -20.0f, 0.01f);
    EXPECT_NEAR(field->snakes.back()->position.x - before[1].x, -20.0f, 0.01f);
    for (int k = 0; k < 20; ++k) {
        field->onTouchMoved(3, {360.0f - 30.0f * k, 300});
        field->update(DT);
    }
    field->onTouchEnded(3, {0, 300});
    frames(900);
    float lo = 1000.0f;
    float hi = 0.0f;
    for (spSnake* s : field->snakes) {
        lo = std::min(lo, s->position.x);
        hi = std::max(hi, s->position.x);
    }
    EXPECT_NEAR(lo, 16.0f, 0.5f);
    EXPECT_NEAR(hi, 144.0f, 0.5f);
}

// Regression: a touch moved very far split into 64-unit pieces without end (past about 1e9
// the remainder no longer shrank), so one frame never returned.
TEST_F(playField, AFarOffTouchCostsOneOrdinaryFrame) {
    ::alarm(60);  // a hang ends the test program instead of the whole run's time
    for (const float x : {1e6f, 1e8f, -1e8f, 1e10f, -1e10f, 3e38f, -3e38f}) {
        SCOPED_TRACE(x);
        build({});
        field->onTouchBegan(1, {160, 200});
        field->onTouchMoved(1, {x, 200});
        field->update(DT);
        ASSERT_FALSE(field->snakes.empty());
        for (spSnake* s : field->snakes) {
            EXPECT_TRUE(s->isAlive());
            EXPECT_GE(s->position.x, 0.0f);
            EXPECT_LE(s->position.x, 640.0f);
        }
        field->onTouchEnded(1, {x, 200});
        frames(60);  // and the run goes on
        EXPECT_FALSE(field->snakes.empty());
    }
    ::alarm(0);
}

TEST_F(playField, OnlyTheTrackedFingerSteers) {
    build({});
    field->onTouchBegan(1, {100, 100});
    field->onTouchMoved(2, {300, 100});
    EXPECT_EQ(field->swipeDx, 0.0f);
    field->onTouchMoved(1, {100, 400});  // vertical only: nothing
    EXPECT_EQ(field->swipeDx, 0.0f);
    field->onTouchMoved(1, {130, 100});
    field->onTouchMoved(1, {125, 100});
    EXPECT_EQ(field->swipeDx, 25.0f);
    field->onTouchEnded(1, {125, 100});
    EXPECT_FALSE(field->touching);
    field->onTouchMoved(1, {200, 100});
    EXPECT_EQ(field->swipeDx, 25.0f);
}

TEST_F(playField, ScrollPushesAHeldSnakeBelowTheScreenEvenWithALongBody) {
    std::vector<SBLOCKLINE> script(4);
    for (int k = 0; k < 10; ++k) script.push_back(blocks({{2, 50}}));
    build(script);
    spSnake* held = field->snakes.front();
    spSnake* free = field->snakes.back();
    held->position = {320, 300};
    free->position = {448, 300};
    held->reMake(120);
    held->curCol = 2;
    free->curCol = 3;
    held->calcCurInfo(false);
    free->calcCurInfo(false);
    int lastBody = held->bodyCnt;
    bool fell = false;
    for (int i = 0; i < 2000 && !fell; ++i) {
        lastBody = held->bodyCnt;
        field->update(DT);
        fell = std::find(field->snakes.begin(), field->snakes.end(), held) == field->snakes.end();
    }
    ASSERT_TRUE(fell);
    EXPECT_GT(lastBody, 10);  // it did not run out of parts: the scroll took it
    EXPECT_EQ(field->snakes.size(), 1u);
    EXPECT_EQ(field->snakes.front(), free);
    EXPECT_GE(field->effectsPlayed[SFX_SNAKE_KILLED], 1);
}

TEST_F(playField, AFieldOnItsOwnAsksItsHostAndKeepsItsOwnFlagsAndClock) {
    // The tutorial shows when the host says it is due, and only then.
    host.tutorialDue = true;
    build({});
    EXPECT_TRUE(field->tutorialShown);
    EXPECT_FLOAT_EQ(field->tutorialPosition.x, 320.0f);
    field.reset();
    build({});
    EXPECT_FALSE(field->tutorialShown);

    // No context at all: its own flags, its own frames as the clock, and a run that ends pauses.
    field.reset();
    blockMaker::getInstance()->setScriptedLines(
        {emptyLine(), emptyLine(), emptyLine(),
         blocks({{0, 50}, {1, 50}, {2, 50}, {3, 50}, {4, 50}})});
    field = gameLayer::create();
    ASSERT_NE(field, nullptr);
    EXPECT_NE(&field->flags(), &flags);
    frames(30);
    field->flags().magnetOn = true;
    frames(1);
    EXPECT_EQ(field->snakes.front()->magnetSinceFrame, 31u);
    EXPECT_EQ(field->context().frames(), 31u);
    for (int i = 0; i < 600 && !field->paused; ++i) field->update(DT);
    EXPECT_TRUE(field->paused);
    EXPECT_TRUE(field->snakes.empty());
    EXPECT_EQ(host.gameOvers, 0);
}

TEST_F(playField, AGameOverTakesDownTheSwipeHintOfARunNeverSwiped) {
    // Regression: the hint stayed on the field under the game over, its text across the offer's.
    host.tutorialDue = true;
    build({emptyLine(), emptyLine(), emptyLine(),
           blocks({{0, 50}, {1, 50}, {2, 50}, {3, 50}, {4, 50}})});
    ASSERT_TRUE(field->tutorialShown);
    for (int i = 0; i < 600 && !field->paused; ++i) field->update(DT);
    ASSERT_EQ(host.gameOvers, 1);
    EXPECT_FALSE(field->tutorialShown);
}

TEST_F(playField, RunEndsWhenTheLastSnakeIsGoneAndContinuesWithTwo) {
    build({emptyLine(), emptyLine(), emptyLine(),
           blocks({{0, 50}, {1, 50}, {2, 50}, {3, 50}, {4, 50}})});
    for (int i = 0; i < 600 && !field->paused; ++i) field->update(DT);
    ASSERT_TRUE(field->paused);
    EXPECT_EQ(host.gameOvers, 1);
    EXPECT_TRUE(field->snakes.empty());
    ASSERT_NE(field->deadSnake, nullptr);  // kept on the field for the continue
    EXPECT_EQ(field->deadSnake->bodyCnt, 0);

    blockMaker::getInstance()->difficulty = 300;
    field->elapsed = 100.0f;
    field->gameContinue();
    EXPECT_FALSE(field->paused);
    EXPECT_TRUE(flags.continueUsed);
    EXPECT_EQ(blockMaker::getInstance()->difficulty, 210);
    EXPECT_FLOAT_EQ(field->elapsed, 70.0f);
    ASSERT_EQ(field->snakes.size(), 2u);
    EXPECT_EQ(field->deadSnake, nullptr);
    for (spSnake* s : field->snakes) EXPECT_EQ(s->bodyCnt, 5);
    // Every line below the highest one that starts on screen is empty, the wall included.
    for (int k = 0; k < 8; ++k) {
        const spBlockLine* line = spBlockLine::getBlockLine(k);
        for (int col = 0; col < 5; ++col) {
            const spCellBase* cell = line->getCellInstance(col);
            const bool star = cell && cell->kind == CELL_ITEM &&
                              static_cast<const spItemBlock*>(cell)->itemType == ITEM_ALL_FOOD;
            if (k == field->snakes.front()->curLineIdx + 4) continue;
            EXPECT_TRUE(cell == nullptr || star) << k << "/" << col;
        }
    }
    const spBlockLine* starLine = spBlockLine::getBlockLine(field->snakes.front()->curLineIdx + 4);
    ASSERT_NE(starLine, nullptr);
    int stars = 0;
    for (int col = 0; col < 5; ++col)
        if (auto* item = starLine->getItemInstance(col)) stars += item->itemType == ITEM_ALL_FOOD;
    EXPECT_EQ(stars, 1);
    field->update(DT);
    EXPECT_LT(field->speed, 300.0f + 100.0f * 1.6f);
}

TEST_F(playField, TheFifthSnakeIsTheLast) {
    build({});
    for (int i = 0; i < 6; ++i) field->addSnake(field->snakes.front(), false);
    EXPECT_EQ(field->snakes.size() + field->newSnakes.size(), 5u);
    field->update(DT);
    EXPECT_EQ(field->snakes.size(), 5u);
    field->addSnake(field->snakes.front(), true);
    EXPECT_EQ(field->snakes.size(), 5u);
    // The five take different variants of the skin.
    std::set<int> variants;
    for (spSnake* s : field->snakes) variants.insert(s->colorIdx);
    EXPECT_EQ(variants.size(), 5u);
}

TEST_F(playField, ASnakeMadeThisFrameKeepsTheRunAndScrollsWithTheField) {
    build({});
    keepOneSnake();
    spSnake* only = field->snakes.front();
    frames(200);  // high enough that the field scrolls
    field->addSnake(only, false);
    spSnake* waiting = field->newSnakes.front();
    const float before = waiting->position.y;
    only->kill();
    field->update(DT);
    EXPECT_FALSE(field->paused);
    ASSERT_EQ(field->snakes.size(), 1u);
    EXPECT_EQ(field->snakes.front(), waiting);
    EXPECT_LT(waiting->position.y, before);  // scrolled with the field
    EXPECT_NEAR(waiting->position.y - before, field->scrollDy, 0.001f);
}

TEST_F(playField, BombClearsBlocksInRangeAndScoresTheirNumbers) {
    build({emptyLine(), blocks({{1, 7}, {2, 9}}), items({{2, 3}}), blocks({{2, 4}}), emptyLine(),
           blocks({{4, 30}})});
    spBlockLine* bombLine = spBlockLine::getBlockLine(2);
    const Vec2 bombAt = bombLine->getItemInstance(2)->getWorldPosition();
    field->bomeFire(bombLine, bombAt);
    EXPECT_EQ(field->score, 7u + 9u + 4u);  // the 30 three rows up is out of range
    EXPECT_EQ(spBlockLine::getBlockLine(5)->getBlockInstance(4)->number, 30);
    // The picture is placed in the line's own coordinates.
    EXPECT_EQ(bombLine->lastBombPicturePos, bombAt - bombLine->getWorldPosition());
    EXPECT_FLOAT_EQ(bombLine->lastBombPictureRange, 256.0f);
    // The view is told of the blast (with its line, to follow it) and of the three breaks.
    const auto count = [&](fieldEffect::Kind kind) {
        return std::count_if(field->effects.begin(), field->effects.end(),
                             [kind](const fieldEffect& e) { return e.kind == kind; });
    };
    EXPECT_EQ(count(fieldEffect::BLOCK_BREAK), 3);
    ASSERT_EQ(count(fieldEffect::BOMB), 1);
    const auto blast =
        std::find_if(field->effects.begin(), field->effects.end(),
                     [](const fieldEffect& e) { return e.kind == fieldEffect::BOMB; });
    EXPECT_EQ(blast->lineIdx, 2);
    EXPECT_FLOAT_EQ(blast->range, 256.0f);
    EXPECT_EQ(blast->position, bombAt);
}

TEST_F(playField, EachFrameReportsOnlyItsOwnEffects) {
    // The lone snake of 5 takes a jewel, then a wall of 3s costs it heads until one breaks.
    build({emptyLine(), items({{2, 6}}), emptyLine(),
           blocks({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}})});
    keepOneSnake();
    std::vector<int> heard;
    field->soundPlayer = [&heard](int id) { heard.push_back(id); };
    const spSnake* snake = field->snakes.front();
    const engine::Color4F colour =
        skinManager::getInstance()->getRmColor(snake->skinIdx, snake->colorIdx);
    size_t breaks = 0;
    size_t heads = 0;
    size_t jewels = 0;
    for (int i = 0; i < 240 && field->stats.blocksBroken == 0; ++i) {
        field->update(DT);
        for (const fieldEffect& e : field->effects) {
            breaks += e.kind == fieldEffect::BLOCK_BREAK;
            jewels += e.kind == fieldEffect::JEWEL;
            if (e.kind == fieldEffect::HEAD_REMOVED) {
                ++heads;
                EXPECT_EQ(e.color, colour);
            }
        }
    }
    EXPECT_EQ(breaks, 1u);
    EXPECT_EQ(jewels, 1u);
    EXPECT_EQ(heads, field->stats.headsLost);
    EXPECT_EQ(heads, 3u);
    // Every effect counted was also heard.
    EXPECT_EQ(heard.front(), 506);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 510), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 508), 1);
}

TEST_F(playField, AllFoodTurnsSixLinesIntoFoodButKeepsItems) {
    build({blocks({{0, 3}}), items({{1, 6}}), blocks({{2, 9}})});
    keepOneSnake();
    field->changeAllFood(spBlockLine::getBlockLine(0));
    for (int k = 0; k <= 5; ++k) {
        for (int col = 0; col < 5; ++col) {
            const spItemBlock* item = spBlockLine::getBlockLine(k)->getItemInstance(col);
            ASSERT_NE(item, nullptr) << k << "/" << col;
            EXPECT_EQ(item->itemType, (k == 1 && col == 1) ? ITEM_JEWEL : ITEM_FOOD);
        }
    }
    EXPECT_EQ(spBlockLine::getBlockLine(6)->getItemInstance(0), nullptr);
    // The snake re-read its cell: no pointer into the replaced cells is left.
    EXPECT_EQ(field->snakes.front()->blockAbove, nullptr);
}

TEST_F(playField, MagnetFliesFoodToTheNearestSnake) {
    build({emptyLine(), items({{1, 0}, {3, 0}})});
    flags.magnetOn = true;
    const int before = field->snakes.front()->bodyCnt + field->snakes.back()->bodyCnt;
    frames(3);
    EXPECT_FALSE(field->flyingFoods.empty());
    // The cells are empty, the food visuals live on the field until eaten.
    ASSERT_NE(spBlockLine::getBlockLine(1)->getCellInstance(1), nullptr);
    EXPECT_FALSE(spBlockLine::getBlockLine(1)->getCellInstance(1)->isAttached());
    frames(120);
    EXPECT_TRUE(field->flyingFoods.empty());
    const int after = field->snakes.front()->bodyCnt + field->snakes.back()->bodyCnt;
    EXPECT_GT(after, before + 1);
    EXPECT_EQ(field->childSnakeCount(), 2u);
}

TEST_F(playField, SnakeItemsAreThinnedByTheSnakesOnTheField) {
    std::vector<SBLOCKLINE> script(3);
    for (int k = 0; k < 600; ++k) script.push_back(items({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    build(script);
    // Two snakes on the field: rebuild panels and count the shown snake items.
    int shown = 0;
    int described = 0;
    for (int round = 0; round < 30; ++round) {
        field->panels[0]->makeBlocksAndItem();
        for (const auto& line : field->panels[0]->panelLines) {
            for (int col = 0; col < 5; ++col) {
                ++described;
                shown += line->getItemInstance(col) != nullptr;
            }
        }
    }
    EXPECT_NEAR(static_cast<double>(shown) / described, 0.10, 0.04);
}

TEST_F(playField, SeededRunsAreReproducibleAndKeepTheirInvariants) {
    auto play = [&](uint32_t seed) {
        engine::installSeededRandom(seed);
        *skinManager::getInstance() = skinManager();
        field.reset();
        blockMaker::getInstance()->setScriptedLines({});
        field = gameLayer::create(context);
        uint32_t swipe = seed;
        for (int frame = 0; frame < 6000 && !field->paused; ++frame) {
            swipe = swipe * 1664525u + 1013904223u;
            if (frame % 20 == 0) field->onTouchBegan(0, {320, 200});
            if (frame % 20 < 10)
                field->onTouchMoved(0, {320.0f + static_cast<float>(swipe % 200) - 100.0f, 200});
            field->update(DT);
            for (spSnake* s : field->snakes) {
                EXPECT_GE(s->position.x, 16.0f - 0.01f);
                EXPECT_LE(s->position.x, 624.0f + 0.01f);
                EXPECT_TRUE(std::isfinite(s->position.y));
            }
            EXPECT_LE(field->snakes.size(), 5u);
            const auto& lines = spBlockLine::lines();
            EXPECT_EQ(lines.size(), 18u);
            EXPECT_EQ(lines.rbegin()->first - lines.begin()->first, 17);
        }
        return std::make_pair(field->score, field->stats.frames);
    };
    const auto first = play(9);
    const auto again = play(9);
    EXPECT_EQ(first, again);
    EXPECT_GT(first.first, 0u);
    EXPECT_GT(first.second, 600u);  // the run lasted past the opening lines
}

}  // namespace

// Two snakes and no finger: the formation's sideways pull must not hold the heads under the
// wall. Each contact takes one part, so a wall of 12 takes 12 contacts of 32 climbed again.
TEST_F(playField, TheFormationBreaksThroughAWallWithoutASwipe) {
    for (int number : {3, 12}) {
        SCOPED_TRACE(number);
        field.reset();
        build({emptyLine(), emptyLine(), emptyLine(),
               blocks({{0, number}, {1, number}, {2, number}, {3, number}, {4, number}})});
        for (spSnake* snake : field->snakes) snake->reMake(19);
        spBlockLine* wall = spBlockLine::getBlockLine(3);
        ASSERT_NE(wall, nullptr);
        // The frame a head first reaches the wall's underside, and the frame its first block goes.
        struct {
            int arrived = -1;
            int broken = -1;
        } t;
        for (int frame = 1; frame <= 900 && t.broken < 0; ++frame) {
            field->update(DT);
            const float underside = wall->getWorldPosition().y - 16.0f;
            for (spSnake* snake : field->snakes)
                if (t.arrived < 0 && snake->position.y >= underside - 0.01f) t.arrived = frame;
            for (int col = 0; col < 5; ++col)
                if (t.broken < 0 && wall->getBlockInstance(col) == nullptr) t.broken = frame;
        }
        ASSERT_GE(t.arrived, 0);
        ASSERT_GE(t.broken, 0) << "the wall stood for 900 frames";
        EXPECT_LE(t.broken - t.arrived, 90) << "arrived at frame " << t.arrived;
    }
    // On open field the two still settle side by side, 128 apart.
    field.reset();
    build({});
    frames(600);
    ASSERT_EQ(field->snakes.size(), 2u);
    EXPECT_NEAR(std::fabs(field->snakes.front()->position.x - field->snakes.back()->position.x),
                128.0f, 0.5f);
}

// Lines are made above the top edge and reach past it in every frame, at every design height up
// to the tallest screens.
TEST_F(playField, LinesAlwaysReachAboveTheTopOfTallScreens) {
    for (float height : {1136.0f, 1422.0f, 2048.0f}) {
        SCOPED_TRACE(height);
        field.reset();
        context.designSize = {640.0f, height};
        build({});
        std::set<int> seen;
        for (const auto& [index, line] : spBlockLine::lines()) seen.insert(index);
        int recycled = 0;
        for (int frame = 0; frame < 1500; ++frame) {
            field->update(DT);
            float top = 0.0f;
            for (const auto& [index, line] : spBlockLine::lines()) {
                const float y = line->getWorldPosition().y;
                top = std::max(top, y + 128.0f);
                if (seen.insert(index).second) {
                    ++recycled;
                    EXPECT_GE(y, height) << "line " << index << " appeared on screen";
                }
            }
            ASSERT_GE(top, height) << "frame " << frame;
        }
        EXPECT_GT(recycled, 12);  // the field went down by more than two panels
    }
}

// Two one-part snakes on the same block die in the same frame: each death is heard.
TEST_F(playField, EverySnakeThatDiesIsHeard) {
    build(
        {emptyLine(), emptyLine(), emptyLine(), blocks({{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}})});
    for (spSnake* snake : field->snakes) snake->reMake(0);
    ASSERT_EQ(field->snakes.size(), 2u);
    uint64_t lostBefore = 0;
    for (int frame = 0; frame < 300 && field->stats.snakesLost == 0; ++frame) {
        lostBefore = field->stats.snakesLost;
        field->update(DT);
    }
    ASSERT_EQ(lostBefore, 0u);
    ASSERT_EQ(field->stats.snakesLost, 2u) << "both in one frame";
    EXPECT_EQ(field->effectsPlayed[SFX_SNAKE_KILLED], 2);
}
