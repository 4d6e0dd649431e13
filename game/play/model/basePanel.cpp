/*
 * Fills a panel with six new block lines, releasing the old ones first and numbering the new ones
 * from the counters in blockMaker that the panels share.
 */
#include "game/play/model/basePanel.h"

#include "game/play/model/blockMaker.h"
#include "game/play/model/spBlockLine.h"

basePanel::basePanel() = default;
basePanel::~basePanel() = default;

bool basePanel::init() {
    makeBlocksAndItem();
    return true;
}

void basePanel::makeBlocksAndItem() {
    releaseBlocksAndItem();
    blockMaker* maker = blockMaker::getInstance();
    for (size_t i = 0; i < panelLines.size(); ++i) {
        auto line = std::make_unique<spBlockLine>(this);
        line->position = {0.0f, static_cast<float>(i) * 128.0f};
        // Both counters rise after init, so a run's first line is 0.
        line->init(static_cast<int>(maker->lineNo));
        ++maker->lineNo;
        ++maker->difficulty;
        panelLines[i] = std::move(line);
    }
}

void basePanel::releaseBlocksAndItem() {
    for (auto& line : panelLines) line.reset();
}
