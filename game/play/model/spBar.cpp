/*
 * Places a bar on its inner edge and stretches it 16 units down when the line below already holds
 * a bar on that edge, so the lower line has to be built first.
 */
#include "game/play/model/spBar.h"

#include "game/play/model/spBlockLine.h"

bool spBar::init(int lineIndex, int edge) {
    barLineIdx = lineIndex;
    barEdge = edge;
    position = {static_cast<float>(edge) * 128.0f + 128.0f, 0.0f};
    height = 128.0f;
    // Line 0 has no line below to join.
    const spBlockLine* below = lineIndex > 0 ? spBlockLine::getBlockLine(lineIndex - 1) : nullptr;
    if (below && below->barNodes[static_cast<size_t>(edge)]) {
        height += 16.0f;
        position.y -= 16.0f;
    }
    return true;
}
