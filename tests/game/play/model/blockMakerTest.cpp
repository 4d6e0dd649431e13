/*
 * Checks the line generator that fills the play field: the fixed opening, the limits on block
 * values, the placing of bars, repeatability by seed and scripted lines. Nearly everything goes
 * through runLines, which draws lines from a blockMaker and raises lineNo and difficulty after
 * each one. Since lines are described in batches, each result remembers the difficulty its batch
 * started with, and the limits are judged by that value. Rules that depend on chance are tried
 * over many seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/base/Random.h"
#include "game/play/model/blockMaker.h"

namespace {

struct BuiltLine {
    SBLOCKLINE line;
    // A line may be handed out several steps after it was described, when the difficulty has
    // already risen, so the limits must be looked up with this value.
    int generatedAt;  // difficulty when its batch was described
};

int blockCount(const SBLOCKLINE& line) {
    return static_cast<int>(std::count_if(line.cells.begin(), line.cells.end(),
                                          [](const auto& c) { return c.kind == CELL_BLOCK; }));
}

// Bars count as well: a line without blocks or items is not bare if a bar stands in it.
bool isBare(const SBLOCKLINE& line) {
    for (const auto& c : line.cells)
        if (c.kind != CELL_EMPTY) return false;
    for (bool bar : line.bars)
        if (bar) return false;
    return true;
}

// Builds lines as the panels do: one description per line, counting lineNo and difficulty.
std::vector<BuiltLine> runLines(blockMaker& maker, int count, int startDifficulty = 0) {
    // init comes before the start difficulty is set, so that it cannot overwrite it.
    maker.init();
    maker.difficulty = startDifficulty;
    std::vector<BuiltLine> out;
    int batchDifficulty = 0;
    for (int i = 0; i < count; ++i) {
        // An empty queue means that the next call describes a new batch. If that happens at
        // difficulty 14, its later lines still follow the limits for 14 even when they are taken
        // at 16.
        if (maker.lines.empty()) batchDifficulty = maker.difficulty;
        out.push_back({maker.getBlockLine(), batchDifficulty});
        ++maker.lineNo;
        ++maker.difficulty;
    }
    return out;
}

class blockMakerTest : public ::testing::Test {
protected:
    void TearDown() override { engine::resetRandomSource(); }
    blockMaker maker;
};

TEST_F(blockMakerTest, OpeningLinesOfEveryRun) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        engine::installSeededRandom(seed);
        const std::vector<BuiltLine> built = runLines(maker, 12);
        for (int i : {0, 1, 2, 3, 4, 8})
            EXPECT_TRUE(isBare(built[static_cast<size_t>(i)].line)) << i;
        // Requires exactly one item of the given type and nothing else in the cells of that line.
        const auto only = [&](int index, int type) {
            const SBLOCKLINE& line = built[static_cast<size_t>(index)].line;
            int found = 0;
            for (const auto& c : line.cells) {
                if (c.kind == CELL_EMPTY) continue;
                EXPECT_EQ(c.kind, CELL_ITEM) << index;
                EXPECT_EQ(c.value, type) << index;
                ++found;
            }
            EXPECT_EQ(found, 1) << index;
        };
        only(5, 0);  // food
        only(6, 6);  // jewel
        only(7, 2);  // extra snake
        only(9, 0);  // food

        // Line 10 is full; its strongest block has a booster or all-food above it.
        const SBLOCKLINE& full = built[10].line;
        ASSERT_EQ(blockCount(full), 5);
        int strongest = 0;
        for (const auto& c : full.cells) {
            EXPECT_TRUE(c.value == 1 || c.value == 2);
            strongest = std::max(strongest, c.value);
        }
        int rewards = 0;
        for (size_t col = 0; col < 5; ++col) {
            const auto& c = built[11].line.cells[col];
            // Food has the value 0 and may lie beside the reward, so it is skipped here.
            if (c.kind == CELL_ITEM && c.value != 0) {
                EXPECT_TRUE(c.value == 4 || c.value == 5);
                // Values are only 1 or 2 here, so several blocks can tie for strongest; the reward
                // may be above any of them.
                EXPECT_EQ(full.cells[col].value, strongest);
                ++rewards;
            }
        }
        EXPECT_EQ(rewards, 1);
    }
}

// Every number up to 25 is allowed, above that only multiples of five: 24 and 30 pass, 27 does
// not.
bool numberAllowed(int n) {
    return n >= 1 && n <= 50 && (n <= 25 || n % 5 == 0);
}

int maxFor(int d) {
    if (d < 15) return 2;
    if (d < 50) return 20;
    if (d < 120) return 40;
    if (d < 200) return 45;
    return 50;
}

// The smallest value is partly drawn at random from difficulty 120 on. This is the highest minimum
// each band can give, so it is an upper bound for the weakest block, not the exact minimum.
int highestMinFor(int d) {
    if (d < 15) return 1;
    if (d < 50) return 3;
    if (d < 120) return 5;
    if (d < 200) return 10;
    if (d < 500) return 15;
    if (d < 1000) return 20;
    return 25;
}

TEST_F(blockMakerTest, ValuesBarsAndItemsOverThousandsOfLines) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::installSeededRandom(seed);
        const std::vector<BuiltLine> built = runLines(maker, 2500);
        std::array<int, 4> partialRuns{};
        int fullLines = 0;
        int partialLines = 0;
        // Stops one line early because a partial line is checked together with the line after it.
        for (size_t i = 0; i + 1 < built.size(); ++i) {
            const SBLOCKLINE& line = built[i].line;
            const int d = built[i].generatedAt;
            const int blocks = blockCount(line);
            for (const auto& c : line.cells) {
                if (c.kind == CELL_BLOCK) {
                    ASSERT_TRUE(numberAllowed(c.value)) << i << ": " << c.value;
                    ASSERT_LE(c.value, std::max(maxFor(d), highestMinFor(d))) << i;
                }
                if (c.kind == CELL_ITEM) {
                    // The x2 item is never described.
                    ASSERT_GE(c.value, 0);
                    ASSERT_LE(c.value, 6);
                }
            }
            if (blocks == 5) {
                ++fullLines;
                std::set<int> values;
                // Starts above 50, the largest allowed value, so the first block always replaces
                // it.
                int weakest = 99;
                for (const auto& c : line.cells) {
                    values.insert(c.value);
                    weakest = std::min(weakest, c.value);
                }
                // Below 15 only the values 1 and 2 exist, so five different ones are possible only
                // from there on.
                if (d >= 15) {
                    EXPECT_EQ(values.size(), 5u) << i;
                }
                // Every full line needs a block weak enough to break through: at difficulty 60 the
                // weakest may be at most 5.
                EXPECT_LE(weakest, highestMinFor(d)) << i;
                EXPECT_FALSE(line.bars[0] || line.bars[1] || line.bars[2] || line.bars[3]);
            } else if (blocks > 0) {
                ++partialLines;
                ASSERT_LE(blocks, 2) << i;
                // Never two blocks side by side; the partial line itself has no bars.
                for (size_t col = 0; col + 1 < 5; ++col)
                    EXPECT_FALSE(line.cells[col].kind == 1 && line.cells[col + 1].kind == 1) << i;
                EXPECT_FALSE(line.bars[0] || line.bars[1] || line.bars[2] || line.bars[3]) << i;
                const SBLOCKLINE& after = built[i + 1].line;
                // The bars that belong to a partial line stand in the following line, which must
                // have no blocks of its own.
                ASSERT_EQ(blockCount(after), 0) << i;
                int bars = 0;
                // Five columns have four inner edges. Each edge counts how many partial lines in a
                // row gave it a bar and starts again at 0 when one does not; full and bare lines
                // in between leave the count alone.
                for (size_t k = 0; k < 4; ++k) {
                    bars += after.bars[k] ? 1 : 0;
                    partialRuns[k] = after.bars[k] ? partialRuns[k] + 1 : 0;
                    // No edge gets a bar from three partial lines in a row.
                    EXPECT_LE(partialRuns[k], 2) << i << " edge " << k;
                }
                // A block has two sides, so one block allows at most two bars and two blocks at
                // most four.
                EXPECT_LE(bars, 2 * blocks) << i;
            }
        }
        // Makes sure the rules above were really exercised and did not pass for lack of such
        // lines.
        EXPECT_GT(fullLines, 100);
        EXPECT_GT(partialLines, 200);
    }
}

TEST_F(blockMakerTest, TheSameSeedDescribesTheSameRun) {
    engine::installSeededRandom(77);
    const auto first = runLines(maker, 400);
    engine::installSeededRandom(77);
    const auto second = runLines(maker, 400);
    engine::installSeededRandom(78);
    const auto other = runLines(maker, 400);
    // One differing cell value in 400 lines is enough to show that the seed matters.
    bool differs = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].line.bars, second[i].line.bars);
        for (size_t c = 0; c < 5; ++c) {
            EXPECT_EQ(first[i].line.cells[c].kind, second[i].line.cells[c].kind);
            EXPECT_EQ(first[i].line.cells[c].value, second[i].line.cells[c].value);
            differs = differs || first[i].line.cells[c].value != other[i].line.cells[c].value;
        }
    }
    EXPECT_TRUE(differs);
}

// Pairs sit on both sides of each limit. At difficulty 120 a draw of 19 still gives the minimum 5
// and 20 gives 10, while the maximum changes with the difficulty alone.
TEST_F(blockMakerTest, ValueRangesFollowTheDifficulty) {
    const struct {
        int difficulty;
        uint32_t draw;
        int min;
        int max;
    } cases[] = {
        {0, 0, 1, 2},      {14, 0, 1, 2},     {15, 0, 3, 20},    {49, 0, 3, 20},
        {50, 0, 5, 40},    {119, 0, 5, 40},   {120, 19, 5, 45},  {120, 20, 10, 45},
        {199, 99, 10, 45}, {200, 7, 5, 50},   {210, 8, 10, 50},  {499, 15, 10, 50},
        {499, 16, 15, 50}, {500, 4, 5, 50},   {500, 5, 10, 50},  {999, 14, 15, 50},
        {999, 15, 20, 50}, {1000, 0, 25, 50}, {5000, 0, 25, 50},
    };
    for (const auto& c : cases) {
        // A source that always returns the same number makes the choice predictable. The number is
        // copied into the lambda because the source stays installed until TearDown, after the
        // table of cases is gone.
        engine::installRandomSource([draw = c.draw] { return draw; });
        maker.difficulty = c.difficulty;
        int min = 0;
        int max = 0;
        maker.getMinMaxValue(min, max);
        EXPECT_EQ(min, c.min) << c.difficulty << "/" << c.draw;
        EXPECT_EQ(max, c.max) << c.difficulty << "/" << c.draw;
    }
}

// Values up to 25 stay as they are; larger ones go to the nearest multiple of five, so 27 becomes
// 25 and 28 becomes 30.
TEST_F(blockMakerTest, AdjustNumRoundsAboveTwentyFiveToFives) {
    const int cases[][2] = {{1, 1},   {25, 25}, {26, 25}, {27, 25}, {28, 30},
                            {32, 30}, {33, 35}, {47, 45}, {48, 50}, {50, 50}};
    for (const auto& c : cases) EXPECT_EQ(blockMaker::adjustNum(c[0]), c[1]) << c[0];
}

TEST_F(blockMakerTest, ScriptedLinesComeFirstInEveryRun) {
    SBLOCKLINE wall;
    wall.cells[2] = {CELL_BLOCK, 3};
    wall.bars = {false, true, false, false};
    maker.setScriptedLines({wall, SBLOCKLINE{}});
    // The script is set once but must appear in both runs, so init may not use it up.
    for (int run = 0; run < 2; ++run) {
        engine::installSeededRandom(5);
        const auto built = runLines(maker, 14);
        EXPECT_EQ(built[0].line.cells[2].value, 3);
        EXPECT_TRUE(built[0].line.bars[1]);
        EXPECT_TRUE(isBare(built[1].line));
        // Then the run continues with its own opening: five bare lines, then food.
        for (size_t i = 2; i < 7; ++i) EXPECT_TRUE(isBare(built[i].line)) << i;
        EXPECT_FALSE(isBare(built[7].line));
        EXPECT_EQ(blockCount(built[12].line), 5);
    }
}

}  // namespace
