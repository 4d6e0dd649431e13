/*
 * Generates block lines in batches and hands them out one by one. getBlockLine uses up the
 * scripted lines, then the queue, and has makeBlockLines refill the queue once it is empty. A
 * batch is a full row, then sparse rows, with empty rows after each, and a last pass adds items
 * and food. tmpBars carries the bars chosen at a sparse row into the empty rows behind it, and
 * firstIdx tells the last pass how far the run has come.
 */
#include "game/play/model/blockMaker.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/base/Random.h"
#include "game/progress/spItemType.h"

namespace {

constexpr int OPENING_LINES = 10;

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

// The scan comes first because the random search below would never end on a line without an empty
// column.
void placeInRandomEmptyColumn(SBLOCKLINE& line, int type) {
    bool anyEmpty = false;
    for (int col = 0; col < 5; ++col) anyEmpty = anyEmpty || isEmpty(line, col);
    if (!anyEmpty) return;
    int col = r5();
    while (!isEmpty(line, col)) col = r5();
    place(line, col, type);
}

}  // namespace

// makeFirstEmptyBlock goes last, since it fills the cleared queue and counts on from firstIdx. The
// scripted lines are kept and only rewound. tmpBars needs no reset: a batch starts with
// makeFullBlock, which clears it before an empty row copies it.
void blockMaker::init() {
    lineNo = 0;
    difficulty = 0;
    barRuns = {};
    firstIdx = 0;
    lines.clear();
    scriptedNext = 0;
    makeFirstEmptyBlock();
}

SBLOCKLINE blockMaker::getBlockLine() {
    if (scriptedNext < scriptedLines.size()) return scriptedLines[scriptedNext++];
    // Refilling only an empty queue matters: makeItemsAndFood walks the whole queue and would
    // decorate leftover lines a second time.
    if (lines.empty()) makeBlockLines();
    SBLOCKLINE line = lines.front();
    lines.pop_front();
    return line;
}

void blockMaker::setScriptedLines(std::vector<SBLOCKLINE> scripted) {
    scriptedLines = std::move(scripted);
    scriptedNext = 0;
}

// Numbers from 26 on go to the nearest multiple of five: 27 gives floor(29.5 / 5) * 5 = 25, and 28
// gives floor(30.5 / 5) * 5 = 30.
int blockMaker::adjustNum(int n) {
    if (n < 26) return n;
    return static_cast<int>(std::floor((static_cast<double>(n) + 2.5) / 5.0)) * 5;
}

// Up to difficulty 14 numbers are drawn from 1 and 2 only, so five different ones are impossible
// and the retry loop in makeFullBlock would not end without this exit. Columns not filled yet hold
// 0, which is never drawn.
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
    const int d = difficulty;
    if (d < 15) {
        min = 1;
        max = 2;
    } else if (d < 50) {
        min = 3;
        max = 20;
    } else if (d < 120) {
        min = 5;
        max = 40;
    } else if (d < 200) {
        min = r100() <= 19 ? 5 : 10;
        max = 45;
    } else if (d < 500) {
        const int x = r100();
        min = x < 8 ? 5 : (x < 16 ? 10 : 15);
        max = 50;
    } else if (d < 1000) {
        const int x = r100();
        min = x <= 4 ? 5 : (x <= 9 ? 10 : (x <= 14 ? 15 : 20));
        max = 50;
    } else {
        min = 25;
        max = 50;
    }
}

void blockMaker::makeFirstEmptyBlock() {
    for (int i = 0; i < OPENING_LINES; ++i) lines.emplace_back();
    makeItemsAndFood();
}

// Each test draws anew, so 4, 5, 6 and 3 come up in about 51, 25, 12 and 12 percent of calls.
int blockMaker::getBlockLineCnt() {
    if (r100() < 51) return 4;
    if (r100() < 51) return 5;
    if (r100() < 51) return 6;
    return 3;
}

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
    // Three rounds with one empty row each make only six lines, so a short batch gets one more
    // sparse row with its empty rows.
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
    // min goes in only when all five numbers lie above it, so it cannot repeat a number already in
    // the row.
    bool allAboveMin = true;
    for (const SBLOCKLINE::Cell& cell : line.cells) allAboveMin = allAboveMin && cell.value > min;
    // There is always a weak block to break through.
    if (allAboveMin) line.cells[static_cast<size_t>(r5())].value = min;
    lines.push_back(line);
    // Without this the empty rows after the full row would repeat the bars of the previous batch.
    clearTmpBars();
}

void blockMaker::makeSelectBlock() {
    int min = 0;
    int max = 0;
    getMinMaxValue(min, max);
    (void)min;
    SBLOCKLINE line;
    const int blocks = (r() % 2 == 0) ? 1 : 2;
    // Far enough from every column that the distance test cannot reject the first block.
    int previous = -100;
    for (int b = 0; b < blocks; ++b) {
        int q = 0;
        // A second block stands at least two columns from the first. After a first block in column
        // 2 only columns 0 and 4 are left; their 31 in 100 rejection is drawn anew each time, so
        // the search still gets through.
        for (;;) {
            q = r5();
            if (isBlock(line, q)) continue;
            if (std::abs(q - previous) < 2) continue;
            if ((q == 0 || q == 4) && r100() < 31) continue;
            break;
        }
        const int value = adjustNum(static_cast<int>(r() % static_cast<uint32_t>(max)) + 1);
        line.cells[static_cast<size_t>(q)] = {CELL_BLOCK, value};
        previous = q;
    }
    // The row's blocks steer the choice, but the bars land in tmpBars and show up in the empty
    // rows that follow, not in this row.
    makeTmpBars(line, blocks);
    lines.push_back(line);
}

// Every 20 points of difficulty shift the odds by one in 100 towards more bars. At difficulty 0
// the first test gives no bars for draws 71 to 99; from 580 on its limit is 99 and it can no
// longer succeed.
void blockMaker::makeTmpBars(SBLOCKLINE& line, int blockCount) {
    const int d = difficulty / 20;
    tmpBars = {};
    int count = 0;
    if (r100() > d + 70)
        count = 0;
    else if (r100() > d + 50)
        count = 1;
    else if (r100() > d + 30)
        count = 2;
    else if (r100() > d + 20)
        count = 3;
    else
        count = 4;
    if (count > 2 * blockCount) count = 2 * blockCount;

    // Ten passes over the four edges at most, so the loop ends even when the rules below leave
    // fewer bars than wanted.
    for (int visit = 0; visit < 40 && count > 0; ++visit) {
        const size_t k = static_cast<size_t>(visit % 4);
        // An edge that had a bar at the last two sparse rows sits this one out, which sets its run
        // back to 0 and keeps a wall from growing without a gap.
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
    int count = 0;
    if (r100() < 46)
        count = 2;
    else if (r100() < 91)
        count = 1;
    else
        count = 3;
    for (int i = 0; i < count; ++i) {
        SBLOCKLINE line;
        line.bars = tmpBars;
        lines.push_back(line);
    }
}

// The search starts at a random column and only a larger value replaces the best, so equal blocks
// take turns at winning. Returns -1 when the line has no block.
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
        const int g = firstIdx + static_cast<int>(i);
        if (g < OPENING_LINES) {
            if (g == 5 || g == 9) placeInRandomEmptyColumn(line, ITEM_FOOD);
            if (g == 6) place(line, r5(), ITEM_JEWEL);
            if (g == 7) place(line, r5(), ITEM_SNAKE);
            continue;
        }
        // Ten tries, then the line goes without: on a full row none can succeed.
        if (g % 100 == 0) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                const int col = r5();
                if (isEmpty(line, col)) {
                    place(line, col, ITEM_JEWEL);
                    break;
                }
            }
        }
        // The last line of a batch has no successor in the queue yet, so nothing is placed above
        // it.
        if (i + 1 < lines.size()) {
            SBLOCKLINE& next = lines[i + 1];
            if (g == batchFirst) {
                // Over the strongest block of the full line waits a reward.
                const int k = getMaxIdx(line);
                if (k >= 0 && isEmpty(next, k)) {
                    const int type =
                        g == OPENING_LINES ? ITEM_BOOSTER - static_cast<int>(r() & 1) : r5() + 1;
                    place(next, k, type);
                    // The bars at k - 1 and k enclose column k; column 0 has no left one and
                    // column 4 no right one. Below difficulty 500 each side is drawn separately,
                    // from 500 on both are set.
                    if (difficulty >= 50) {
                        bool left = k >= 1;
                        bool right = k < 4;
                        if (difficulty < 500) {
                            const int p = difficulty < 100   ? 51
                                          : difficulty < 300 ? 71
                                          : difficulty < 400 ? 81
                                                             : 91;
                            left = r100() < p && left;
                            right = r100() < p && right;
                        }
                        if (left) next.bars[static_cast<size_t>(k - 1)] = true;
                        if (right) next.bars[static_cast<size_t>(k)] = true;
                    }
                }
            } else {
                // Looks for an empty cell above a block with a bar or the field's edge on both
                // sides; column 2 needs bars 1 and 2. The first such cell ends the search even if
                // the 71 in 100 draw leaves it empty.
                for (int j = 0; j < 5; ++j) {
                    const bool walledLeft = j == 0 || next.bars[static_cast<size_t>(j - 1)];
                    const bool walledRight = j == 4 || next.bars[static_cast<size_t>(j)];
                    if (isBlock(line, j) && isEmpty(next, j) && walledLeft && walledRight) {
                        if (r100() <= 70) place(next, j, getItemType(3));
                        break;
                    }
                }
            }
        }
        if (g != batchFirst) {
            // 3 gives one try at food and 4 gives two; a try that hits a taken column is lost.
            const int f = r5();
            if (f == 3 || f == 4) {
                for (int attempt = 0; attempt < f - 2; ++attempt) place(line, r5(), ITEM_FOOD);
            }
        }
    }
    // Moves on by the whole batch, so the one after the ten opening lines starts at 10.
    firstIdx += static_cast<int>(lines.size());
}
