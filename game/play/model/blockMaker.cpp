/*
 * Generates the lines of a run in batches and hands them out one by one. getBlockLine serves
 * scripted lines first, then the queue, and refills the queue through makeBlockLines when it runs
 * dry. A batch is one full line and several partial ones, each followed by empty lines that carry
 * the bars left in tmpBars. Once a batch is laid out, makeItemsAndFood decorates it and moves
 * firstIdx past it, so it must run exactly once per batch, with only that batch in the queue.
 */
#include "game/play/model/blockMaker.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/base/Random.h"
#include "game/progress/spItemType.h"

namespace {

constexpr int OPENING_LINES = 10;

// A ladder of chances: one r % 100 per rung, climbed until a draw falls under the rung's bound,
// so a value further up costs one more draw.
struct rung {
    int under;
    int value;
};
// Lines in a batch: 4, else 5, else 6, else 3.
constexpr std::array<rung, 3> LINES_IN_BATCH{{{51, 4}, {51, 5}, {51, 6}}};
constexpr int LINES_IN_BATCH_OTHERWISE = 3;
// Empty lines after a full or partial line: 2, else 1, else 3.
constexpr std::array<rung, 2> EMPTY_LINES{{{46, 2}, {91, 1}}};
constexpr int EMPTY_LINES_OTHERWISE = 3;

// Bars after a partial line: `count` when a draw is above difficulty / 20 + `above`, one draw
// per step.
struct barStep {
    int above;
    int count;
};
// Higher difficulty raises every bound and so shifts the odds towards more bars. At difficulty 200
// the bounds are 80, 60, 40 and 30: draws of 75 and 65 fail the first and pass the second, giving
// one bar. From 580 on the first bound is 99 or more, which no draw exceeds, so a count of 0 no
// longer comes up.
constexpr std::array<barStep, 4> BAR_COUNTS{{{70, 0}, {50, 1}, {30, 2}, {20, 3}}};
constexpr int BAR_COUNT_OTHERWISE = 4;

// The block values by difficulty: up to `max`, and `min` the weakest a full line shows, lowered
// to a chance's `min` when one r % 100 falls under its bound (drawn only where a row has them).
struct lowerMin {
    int under = 0;
    int min = 0;
};
struct valueRow {
    int below;  // the row holds for difficulties under this
    int min;
    int max;
    std::array<lowerMin, 3> lower;
};
// Rows are searched top down, so `below` must rise. At difficulty 300 the fifth row holds: a draw
// of 12 is not under 8 but is under 16, so min drops from 15 to 10. One draw is compared with all
// the bounds of a row, unlike the ladders above.
constexpr std::array<valueRow, 7> VALUE_ROWS{{
    {15, 1, 2, {}},
    {50, 3, 20, {}},
    {120, 5, 40, {}},
    {200, 10, 45, {{{20, 5}}}},
    {500, 15, 50, {{{8, 5}, {16, 10}}}},
    {1000, 20, 50, {{{5, 5}, {10, 10}, {15, 15}}}},
    {INT_MAX, 25, 50, {}},
}};

// From difficulty 50 bars may box in the full line's reward, each side with this chance;
// from 500 on always.
struct boxInRow {
    int below;
    int chance;
};
constexpr int BOX_IN_FROM = 50;
constexpr std::array<boxInRow, 4> BOX_IN_ROWS{{{100, 51}, {300, 71}, {400, 81}, {500, 91}}};

uint32_t r() {
    return engine::systemRandom();
}
int r100() {
    return static_cast<int>(r() % 100);
}
int r5() {
    return static_cast<int>(r() % 5);
}

bool isEmpty(const SBLOCKLINE& line, int col) {
    return line.cells[static_cast<size_t>(col)].kind == CELL_EMPTY;
}

// Places an item (or food) when the column is still empty.
void place(SBLOCKLINE& line, int col, int type) {
    if (!isEmpty(line, col)) return;
    line.cells[static_cast<size_t>(col)] = {CELL_ITEM, type};
}

bool isBlock(const SBLOCKLINE& line, int col) {
    return line.cells[static_cast<size_t>(col)].kind == CELL_BLOCK;
}

// Each rung takes a fresh draw. With LINES_IN_BATCH, draws of 60 and 40 miss the first rung and
// hit the second, giving 5.
template <size_t N>
int climb(const std::array<rung, N>& rungs, int otherwise) {
    for (const rung& step : rungs)
        if (r100() < step.under) return step.value;
    return otherwise;
}

// The check for an empty column comes first because the redraw loop would never end on a full
// line.
void placeInRandomEmptyColumn(SBLOCKLINE& line, int type) {
    bool anyEmpty = false;
    for (int col = 0; col < 5; ++col) anyEmpty = anyEmpty || isEmpty(line, col);
    if (!anyEmpty) return;
    int col = r5();
    while (!isEmpty(line, col)) col = r5();
    place(line, col, type);
}

}  // namespace

void blockMaker::init() {
    lineNo = 0;
    difficulty = 0;
    barRuns = {};
    firstIdx = 0;
    lines.clear();
    // Only the cursor is rewound: the scripted lines themselves stay and are served again in the
    // next run.
    scriptedNext = 0;
    makeFirstEmptyBlock();
}

// Scripted lines bypass the queue and leave firstIdx alone, so the generated run still begins with
// its opening lines once the script is used up.
SBLOCKLINE blockMaker::getBlockLine() {
    if (scriptedNext < scriptedLines.size()) return scriptedLines[scriptedNext++];
    if (lines.empty()) makeBlockLines();
    SBLOCKLINE line = lines.front();
    lines.pop_front();
    return line;
}

void blockMaker::setScriptedLines(std::vector<SBLOCKLINE> scripted) {
    scriptedLines = std::move(scripted);
    scriptedNext = 0;
}

// Numbers from 26 up go to the nearest multiple of 5: 27 becomes 25, 28 becomes 30. A draw of up
// to 50 therefore never ends above 50.
int blockMaker::adjustNum(int n) {
    if (n < 26) return n;
    return static_cast<int>(std::floor((static_cast<double>(n) + 2.5) / 5.0)) * 5;
}

// Repeats are allowed up to difficulty 14 because the first value row offers only 1 and 2, and
// five different numbers could never be found there. This limit and that row's bound of 15 have to
// change together.
bool blockMaker::isExistsNum(const SBLOCKLINE& line, int n) const {
    if (difficulty <= 14) return false;
    for (const SBLOCKLINE::Cell& cell : line.cells)
        if (cell.value == n) return true;
    return false;
}

int blockMaker::getItemType(int n) {
    return static_cast<int>(r() % static_cast<uint32_t>(n)) + 1;
}

void blockMaker::getMinMaxValue(int& min, int& max) {
    const valueRow* row = &VALUE_ROWS.back();
    for (const valueRow& r : VALUE_ROWS) {
        if (difficulty < r.below) {
            row = &r;
            break;
        }
    }
    min = row->min;
    max = row->max;
    // A first bound of 0 marks a row without chances; it returns before the draw.
    if (row->lower.front().under == 0) return;
    const int x = r100();
    for (const lowerMin& chance : row->lower) {
        if (x < chance.under) {
            min = chance.min;
            return;
        }
    }
}

void blockMaker::makeFirstEmptyBlock() {
    for (int i = 0; i < OPENING_LINES; ++i) lines.emplace_back();
    makeItemsAndFood();
}

int blockMaker::getBlockLineCnt() {
    return climb(LINES_IN_BATCH, LINES_IN_BATCH_OTHERWISE);
}

// Expects an empty queue, since its size is taken as the size of this batch. Layout stops once
// more than 15 lines are queued, and a batch of 8 or fewer gets one more partial line with its
// empty lines.
void blockMaker::makeBlockLines() {
    const int n = getBlockLineCnt();
    for (int i = 1; i <= n; ++i) {
        if (i == 1)
            makeFullBlock();
        else
            makeSelectBlock();
        makeEmptyBlock();
        if (lines.size() > 15) break;
    }
    if (lines.size() <= 8) {
        makeSelectBlock();
        makeEmptyBlock();
    }
    makeItemsAndFood();
}

void blockMaker::makeFullBlock() {
    int min = 0;
    int max = 0;
    getMinMaxValue(min, max);
    SBLOCKLINE line;
    for (size_t col = 0; col < 5; ++col) {
        int v = adjustNum(static_cast<int>(r() % static_cast<uint32_t>(max)) + 1);
        // From difficulty 15 on the five numbers differ.
        while (isExistsNum(line, v))
            v = adjustNum(static_cast<int>(r() % static_cast<uint32_t>(max)) + 1);
        line.cells[col] = {CELL_BLOCK, v};
    }
    // The weak block is forced only when all five numbers are above min, so writing min cannot
    // create a duplicate.
    bool allAboveMin = true;
    for (const SBLOCKLINE::Cell& cell : line.cells) allAboveMin = allAboveMin && cell.value > min;
    // There is always a weak block to break through.
    if (allAboveMin) line.cells[static_cast<size_t>(r5())].value = min;
    lines.push_back(line);
    // Without this the empty lines after the full line would repeat the bars of the previous
    // partial line.
    clearTmpBars();
}

void blockMaker::makeSelectBlock() {
    int min = 0;
    int max = 0;
    getMinMaxValue(min, max);
    (void)min;
    SBLOCKLINE line;
    const int blocks = (r() % 2 == 0) ? 1 : 2;
    int previous = -100;
    for (int b = 0; b < blocks; ++b) {
        int q = 0;
        for (;;) {
            q = r5();
            if (isBlock(line, q)) continue;
            // Two blocks never touch: with the first in column 2, only columns 0 and 4 remain for
            // the second. The start value of -100 lets the first block pass.
            if (std::abs(q - previous) < 2) continue;
            if ((q == 0 || q == 4) && r100() < 31) continue;
            break;
        }
        const int value = adjustNum(static_cast<int>(r() % static_cast<uint32_t>(max)) + 1);
        line.cells[static_cast<size_t>(q)] = {CELL_BLOCK, value};
        previous = q;
    }
    makeTmpBars(line, blocks);
    lines.push_back(line);
}

// Leaves the chosen bars in tmpBars, not in `line`, which is read only for its blocks. The count
// is capped at two per block, and ten passes over the four edges may still place fewer.
void blockMaker::makeTmpBars(SBLOCKLINE& line, int blockCount) {
    const int d = difficulty / 20;
    tmpBars = {};
    int count = BAR_COUNT_OTHERWISE;
    for (const barStep& step : BAR_COUNTS) {
        if (r100() > d + step.above) {
            count = step.count;
            break;
        }
    }
    if (count > 2 * blockCount) count = 2 * blockCount;

    for (int visit = 0; visit < 40 && count > 0; ++visit) {
        const size_t k = static_cast<size_t>(visit % 4);
        // An edge that got a bar after each of the last two partial lines is passed over, which
        // breaks up long walls; its run is then reset to 0 below.
        if (tmpBars[k] || barRuns[k] > 1) continue;
        // Mostly a bar stands beside a block of this line.
        if (r100() >= 6 && !isBlock(line, static_cast<int>(k)) &&
            !isBlock(line, static_cast<int>(k) + 1))
            continue;
        if (r100() <= 20) {
            tmpBars[k] = true;
            --count;
        }
    }
    for (size_t k = 0; k < 4; ++k) barRuns[k] = tmpBars[k] ? barRuns[k] + 1 : 0;
}

void blockMaker::clearTmpBars() {
    tmpBars = {};
}

void blockMaker::makeEmptyBlock() {
    const int count = climb(EMPTY_LINES, EMPTY_LINES_OTHERWISE);
    for (int i = 0; i < count; ++i) {
        SBLOCKLINE line;
        line.bars = tmpBars;
        lines.push_back(line);
    }
}

// The scan starts at a random column and replaces the best only on a greater value, so equal
// blocks are not always settled in favour of the leftmost. Gives -1 when the line has no block.
int blockMaker::getMaxIdx(const SBLOCKLINE& line) {
    const int start = r5();
    int best = -1;
    int bestValue = 0;
    for (int i = 0; i < 5; ++i) {
        const int col = (start + i) % 5;
        const SBLOCKLINE::Cell& cell = line.cells[static_cast<size_t>(col)];
        if (cell.kind != CELL_BLOCK) continue;
        if (best < 0 || cell.value > bestValue) {
            best = col;
            bestValue = cell.value;
        }
    }
    return best;
}

void blockMaker::makeItemsAndFood() {
    const int batchFirst = firstIdx;
    for (size_t i = 0; i < lines.size(); ++i) {
        SBLOCKLINE& line = lines[i];
        // Run-wide index of the line. The opening batch covers 0 to 9, so the first generated full
        // line has index 10, which is OPENING_LINES.
        const int g = firstIdx + static_cast<int>(i);
        if (g < OPENING_LINES) {
            if (g == 5 || g == 9) placeInRandomEmptyColumn(line, ITEM_FOOD);
            if (g == 6) place(line, r5(), ITEM_JEWEL);
            if (g == 7) place(line, r5(), ITEM_SNAKE);
            continue;
        }
        if (g % 100 == 0) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                const int col = r5();
                if (isEmpty(line, col)) {
                    place(line, col, ITEM_JEWEL);
                    break;
                }
            }
        }
        // Rewards go into the line after the blocks, so the last line of a batch has none to give;
        // it is an empty line anyway.
        if (i + 1 < lines.size()) {
            SBLOCKLINE& next = lines[i + 1];
            if (g == batchFirst) {
                // Over the strongest block of the full line waits a reward.
                const int k = getMaxIdx(line);
                if (k >= 0 && isEmpty(next, k)) {
                    const int type =
                        g == OPENING_LINES ? ITEM_BOOSTER - static_cast<int>(r() & 1) : r5() + 1;
                    place(next, k, type);
                    if (difficulty >= BOX_IN_FROM) {
                        bool left = k >= 1;
                        bool right = k < 4;
                        // At difficulty 350 the row below 400 applies and each side is kept with a
                        // chance of 81 in 100. From 500 on no row matches and both sides keep
                        // their bar, except at the field's edge.
                        for (const boxInRow& row : BOX_IN_ROWS) {
                            if (difficulty >= row.below) continue;
                            // Both sides draw, whether or not the side can take a bar.
                            left = r100() < row.chance && left;
                            right = r100() < row.chance && right;
                            break;
                        }
                        if (left) next.bars[static_cast<size_t>(k - 1)] = true;
                        if (right) next.bars[static_cast<size_t>(k)] = true;
                    }
                }
            } else {
                for (int j = 0; j < 5; ++j) {
                    const bool walledLeft = j == 0 || next.bars[static_cast<size_t>(j - 1)];
                    const bool walledRight = j == 4 || next.bars[static_cast<size_t>(j)];
                    if (isBlock(line, j) && isEmpty(next, j) && walledLeft && walledRight) {
                        // Only the first walled-in block of a line gets this draw, and a miss does
                        // not move on to the next.
                        if (r100() <= 70) place(next, j, getItemType(3));
                        break;
                    }
                }
            }
        }
        if (g != batchFirst) {
            const int f = r5();
            // A draw of 3 tries one food and 4 tries two. place ignores a filled column, so fewer
            // may land and a reward set from the line before is kept.
            if (f == 3 || f == 4) {
                for (int attempt = 0; attempt < f - 2; ++attempt) place(line, r5(), ITEM_FOOD);
            }
        }
    }
    firstIdx += static_cast<int>(lines.size());
}
