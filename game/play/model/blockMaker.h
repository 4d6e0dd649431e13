#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "_common/Singleton.h"
#include "game/play/model/SBLOCKLINE.h"

// Decides what every block line of a run holds; difficulty grows with the lines created.
class blockMaker : public Singleton<blockMaker> {
public:
    uint32_t lineNo = 0;           // index of the next line built, counted up by the panels
    int difficulty = 0;            // lines built so far, lowered on a continue
    std::deque<SBLOCKLINE> lines;  // described, not yet handed out, oldest first
    std::array<bool, 4> tmpBars{};
    std::array<int, 4> barRuns{};
    int firstIdx = 0;  // run-wide index of the oldest description in `lines`

    // Start of a run.
    void init();
    // The next description of the run: scripted lines first, then generated ones.
    SBLOCKLINE getBlockLine();

    // Lines handed out first in every run (scenario tests and designers' layouts).
    void setScriptedLines(std::vector<SBLOCKLINE> scripted);
    [[nodiscard]] size_t scriptedLineCount() const { return scriptedLines.size(); }

    void makeFirstEmptyBlock();
    void makeBlockLines();
    void makeFullBlock();
    void makeSelectBlock();
    void makeEmptyBlock();
    void makeItemsAndFood();
    int getBlockLineCnt();
    void getMinMaxValue(int& min, int& max);
    void makeTmpBars(SBLOCKLINE& line, int blockCount);
    void clearTmpBars();
    int getMaxIdx(const SBLOCKLINE& line);

    [[nodiscard]] static int adjustNum(int n);
    [[nodiscard]] bool isExistsNum(const SBLOCKLINE& line, int n) const;
    int getItemType(int n);

private:
    std::vector<SBLOCKLINE> scriptedLines;
    size_t scriptedNext = 0;
};
