/*
 * Carries a snake's head through a grid of rows and columns and lays the body out along the track
 * the head leaves. A request enters deltaMoveSnake, which first spends queued moves and then hands
 * the rest to nextMoveSnake; that breaks the block above or has stepInside work out one stretch
 * inside the cell, applies it and calls itself for the remainder. The stretch is passed in two
 * members: usedDelta is taken off the request, stepDelta is what the head travels. calcCurInfo
 * must run after a change of row or column, since the steps read the cached cell and neighbours.
 */
#include "game/play/model/spSnakeMoveCtl.h"

#include <algorithm>
#include <cmath>

#include "_common/PointUtil.h"
#include "game/play/model/fieldContext.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/runFlags.h"
#include "game/play/model/spBlock.h"
#include "game/play/model/spBlockLine.h"
#include "game/play/model/spItemBlock.h"
#include "game/play/model/spSnake.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"

using engine::Vec2;

namespace {

// Far larger than a distance in the field, so in calcWithDistance a boundary that was not hit
// loses against one that was.
constexpr float NO_HIT_DISTANCE = 9999999.0f;
// A movement step that keeps finding new boundaries stops here instead of exhausting the stack.
constexpr int MAX_STEP_DEPTH = 256;

// Neighbour pointers stay cached between steps, so besides null this rules out a block that is no
// longer attached; such a cell counts as open.
bool attachedBlock(const spBlock* block) {
    return block != nullptr && block->isAttached() && block->kind == CELL_BLOCK;
}

// Where the line through a and b meets the horizontal line y, or the vertical line x.
bool lineAtY(Vec2& out, const Vec2& a, const Vec2& b, float y) {
    return PointUtil::getInstance()->getIntersectionVec2(out, a, b, {0.0f, y}, {1.0f, y});
}
bool lineAtX(Vec2& out, const Vec2& a, const Vec2& b, float x) {
    return PointUtil::getInstance()->getIntersectionVec2(out, a, b, {x, 0.0f}, {x, 1.0f});
}
bool segmentAtX(Vec2& out, const Vec2& a, const Vec2& b, float x, const engine::Size& field) {
    return PointUtil::getInstance()->GetCrossPoint(out, a, b, {x, 0.0f}, {x, field.height});
}
bool segmentAtY(Vec2& out, const Vec2& a, const Vec2& b, float y, const engine::Size& field) {
    return PointUtil::getInstance()->GetCrossPoint(out, a, b, {0.0f, y}, {field.width, y});
}

}  // namespace

// Both components must be below the tolerance, so rounding leftovers of a split move such as
// (0.0004, -0.0007) count as used up.
bool spSnakeMoveCtl::isZero(const Vec2& v) {
    return std::fabs(v.x) < EPS && std::fabs(v.y) < EPS;
}

void spSnakeMoveCtl::setLabel(int number, bool visible) {
    labelNumber = number;
    labelVisible = visible;
}

bool spSnakeMoveCtl::init(const Vec2& pos, int tail, bool asFood) {
    position = pos;
    foodMode = asFood;
    // Food mode adds one body part but sets bodyCnt as if the whole tail were there: tail 4 gives
    // one part, label 4 and bodyCnt 5. Code that walks bodies by bodyCnt therefore has to check
    // its size.
    if (foodMode) {
        addTail();
        setLabel(tail, true);
        bodyCnt = tail + 1;
        return true;
    }
    reMake(tail);
    curLineIdx = 0;
    curCol = spBlockLine::getBlockIdx(pos.x);
    calcCurInfo(false);
    return true;
}

bool spSnakeMoveCtl::init(spSnakeMoveCtl* from) {
    if (from == nullptr) return false;
    position = from->position;
    // bodyCnt includes the head, which reMake adds again. A dead source with bodyCnt 0 still gives
    // a head alone.
    reMake(std::max(from->bodyCnt - 1, 0));
    curLineIdx = from->curLineIdx;
    curCol = spBlockLine::getBlockIdx(position.x);
    calcCurInfo(false);
    const auto& lines = spBlockLine::lines();
    // The copied row may lie below the head, so climb until the cell reaches above it, stopping
    // while one more line remains, as the cell height comes from that line. The neighbours are
    // read once afterwards.
    while (!lines.empty() && position.y >= cellRect.getMaxY() - EPS &&
           curLineIdx + 1 < lines.rbegin()->first) {
        ++curLineIdx;
        calcCurInfo(true);
    }
    calcCurInfo(false);
    return true;
}

// Parts past the end are shown again before new ones are made. makeNewBody must append to bodies,
// or the loop does not end. The added part sits on the last one until reposBody spreads them.
void spSnakeMoveCtl::addTail() {
    ++bodyCnt;
    while (static_cast<int>(bodies.size()) < bodyCnt) makeNewBody();
    // The label leaves out the head: five parts show 4.
    setLabel(bodyCnt - 1, labelVisible);
    snakeBodyPart& part = bodies[static_cast<size_t>(bodyCnt - 1)];
    part.visible = true;
    if (bodyCnt > 1) part.position = bodies[static_cast<size_t>(bodyCnt - 2)].position;
    addTailed();
}

// Counting restarts at 0, so addTail takes up the existing parts again. Queued moves are dropped
// because they belong to the old body.
void spSnakeMoveCtl::reMake(int tail) {
    bodyCnt = 0;
    pendingMoves.clear();
    for (int i = 0; i < tail + 1; ++i) addTail();
    setLabel(tail, true);
}

// With doubleOn set, a food of 3 adds 6 parts.
void spSnakeMoveCtl::eatFood(int n) {
    const int k = context_->flags && context_->flags->doubleOn ? 2 * n : n;
    for (int i = 0; i < k; ++i) addTail();
}

// A second call does nothing. The parts are hidden but kept, so reMake can show them again.
void spSnakeMoveCtl::kill() {
    if (bodyCnt < 1) return;
    for (snakeBodyPart& part : bodies) part.visible = false;
    labelVisible = false;
    bodyCnt = 0;
}

// Takes a part off by hiding the last one and pulling the head back up to 32 along its path, which
// looks as if the front was lost. The way back is queued for later moves to cover again. Returns
// whether the snake still lives.
bool spSnakeMoveCtl::removeHead(std::deque<Vec2>& pendingQueue) {
    pendingQueue.clear();
    if (bodyCnt < 1) {
        removeSkillEffect();
        return false;
    }
    // Reported before the head is pulled back, so the position is where the part was lost.
    if (gameLayer::_this) gameLayer::_this->onHeadRemoved(position, skinIdx, colorIdx);
    bodies[static_cast<size_t>(bodyCnt - 1)].visible = false;
    --bodyCnt;
    setLabel(bodyCnt - 1, bodyCnt > 0);

    float rest = 32.0f;
    // Path pieces point from the head backwards, so adding one pulls the head back and its
    // negative leads forward. With pieces of 20 and 40, the first is used whole and 12 of the 40,
    // a share of 0.3, is cut from the second, which keeps 28.
    while (rest > 0.0f && !path.empty()) {
        moveData& piece = path.back();
        if (piece.len <= rest) {
            pendingQueue.push_back({-piece.dx, -piece.dy});
            position += Vec2(piece.dx, piece.dy);
            rest -= piece.len;
            path.pop_back();
        } else {
            const Vec2 cut = Vec2(piece.dx, piece.dy) * (rest / piece.len);
            pendingQueue.push_back(-cut);
            position += cut;
            piece.dx -= cut.x;
            piece.dy -= cut.y;
            piece.len -= rest;
            rest = 0.0f;
        }
    }
    removeHeaded();
    if (bodyCnt >= 1) return true;
    removeSkillEffect();
    return false;
}

void spSnakeMoveCtl::clearCellPointers() {
    curLine = nullptr;
    cellHere = nullptr;
    blockLeft = blockRight = blockAbove = blockAboveLeft = blockAboveRight = nullptr;
    barLeft = barRight = barAboveLeft = barAboveRight = false;
}

// Refreshes the head's cell from curLineIdx and curCol. With geometryOnly the neighbour pointers
// keep their old values, so a full call has to follow before the next step.
void spSnakeMoveCtl::calcCurInfo(bool geometryOnly) {
    if (context_->decorative) {
        // A decorative snake has no rows: its cell is the whole design area, and with the
        // neighbours cleared nothing blocks it.
        cellRect = innerRect = engine::Rect({0.0f, 0.0f}, context_->designSize);
        clearCellPointers();
        return;
    }
    const auto& lines = spBlockLine::lines();
    if (lines.empty()) {
        clearCellPointers();
        return;
    }
    // Never look past the highest line that exists: the rows above are not built yet.
    const int lowest = lines.begin()->first;
    const int highest = lines.rbegin()->first;
    curLineIdx = std::clamp(curLineIdx, lowest, highest);
    while (spBlockLine::getBlockLine(curLineIdx) == nullptr && curLineIdx < highest) ++curLineIdx;
    curLine = spBlockLine::getBlockLine(curLineIdx);
    const spBlockLine* next = spBlockLine::getBlockLine(curLineIdx + 1);
    // Without a row above there is no cell height, so the previous rectangles and neighbours stay
    // in force.
    if (curLine == nullptr || next == nullptr) return;

    const int col = std::clamp(curCol, 0, 4);
    const float y = curLine->getWorldPosition().y;
    // The cell reaches up to the next row, which can be farther away than 128. A row 200 higher
    // gives a cell of 128 by 200 and an inner rectangle of 96 by 184, with 16 off both sides and
    // the top but nothing off the bottom.
    const float height = std::max(CELL, next->getWorldPosition().y - y);
    cellRect = engine::Rect(static_cast<float>(col) * CELL, y, CELL, height);
    innerRect = engine::Rect(cellRect.origin.x + MARGIN, y, CELL - 2.0f * MARGIN, height - MARGIN);
    if (geometryOnly) return;

    cellHere = curLine->getItemInstance(col);
    blockLeft = curLine->getBlockInstance(col - 1);
    blockRight = curLine->getBlockInstance(col + 1);
    blockAbove = next->getBlockInstance(col);
    blockAboveLeft = next->getBlockInstance(col - 1);
    blockAboveRight = next->getBlockInstance(col + 1);
    // A bar has the number of the column on its left, so bar col - 1 closes the left side of this
    // cell and bar col its right side.
    barLeft = curLine->isBarExists(col - 1);
    barRight = curLine->isBarExists(col);
    barAboveLeft = next->isBarExists(col - 1);
    barAboveRight = next->isBarExists(col);
}

// True means the snake is dead, either already on entry or through this move.
bool spSnakeMoveCtl::deltaMoveSnake(Vec2 move, bool clampX, bool steered) {
    if (bodyCnt < 1) return true;
    showMagnetRange();
    const float width = context_->designSize.width;
    // With a field 640 wide, a head at 620 asked to go 10 to the right gets 4 and ends at 624.
    if (clampX) {
        if (position.x + move.x < MARGIN)
            move.x = MARGIN - position.x;
        else if (position.x + move.x >= width - MARGIN)
            move.x = width - MARGIN - position.x;
    }
    // Kept because the queue below cuts move down, while a slide under a block gets the whole
    // sideways part.
    const float savedX = move.x;

    bool result = false;
    bool finished = false;
    // The request supplies the length and the queue the direction. A request of 8 against a queued
    // 32 walks a quarter of the entry and leaves 24; a request of 10 against a queued 4 walks the
    // entry and carries on with 6. Breaking a block refills the queue inside nextMoveSnake, so its
    // front is read afresh on each pass.
    while (!pendingMoves.empty()) {
        const float length = move.length();
        Vec2& front = pendingMoves.front();
        const float frontLength = front.length();
        Vec2 step;
        Vec2 leftOver;
        if (frontLength > length) {
            step = front * (length / frontLength);
            front -= step;
        } else {
            step = front;
            pendingMoves.pop_front();
            // A zero request leaves nothing over (and must not divide by its length).
            leftOver = length > 0.0f ? move * (1.0f - frontLength / length) : Vec2();
        }
        recursionDepth = 0;
        if (nextMoveSnake(step) && bodyCnt < 1) {
            result = true;
            finished = true;
            break;
        }
        move = leftOver;
        if (isZero(move)) {
            finished = true;
            break;
        }
    }
    if (!finished && !isZero(move)) {
        // Under a block a swipe slides instead of pushing up. Not when the sideways part is only
        // the formation's pull or below the tolerance, nor into a wall it cannot pass: else
        // snakes held there break the block late or never, and the run stands still.
        const bool intoWall = (move.x > 0.0f && position.x >= innerRect.getMaxX() - EPS &&
                               (barRight || attachedBlock(blockRight))) ||
                              (move.x < 0.0f && position.x <= innerRect.getMinX() + EPS &&
                               (barLeft || attachedBlock(blockLeft)));
        if (steered && attachedBlock(blockAbove) && std::fabs(move.x) >= EPS && !intoWall &&
            position.y >= innerRect.getMaxY() - EPS)
            move = {savedX, 0.0f};
        recursionDepth = 0;
        result = nextMoveSnake(move) && bodyCnt < 1;
    }
    // The steps placed no more than the first two parts; the whole body is laid out once here.
    reposBody(-1);
    return result;
}

// Cuts the move at a boundary on one axis and lets the other axis follow in proportion: a move of
// (6, 8) from y 100 with a hit at y 104 uses (3, 4).
void spSnakeMoveCtl::calcUsedDelta(const Vec2& move, const Vec2& hit, bool horizontal) {
    // A hit behind the head gives 0 and one beyond the request gives the request, so a step cannot
    // run backwards or too far.
    const auto clip = [](float want, float reach) {
        if (want > 0.0f) return std::clamp(reach, 0.0f, want);
        if (want < 0.0f) return std::clamp(reach, want, 0.0f);
        return want;
    };
    // Rounding could push the proportional part past the request, and subtracting it would then
    // turn the leftover around.
    const auto limit = [](float value, float bound) {
        return bound >= 0.0f ? std::clamp(value, 0.0f, bound) : std::clamp(value, bound, 0.0f);
    };
    if (horizontal) {
        usedDelta.x = clip(move.x, hit.x - position.x);
        usedDelta.y = move.x != 0.0f ? limit(usedDelta.x * move.y / move.x, move.y) : 0.0f;
    } else {
        usedDelta.y = clip(move.y, hit.y - position.y);
        usedDelta.x = move.y != 0.0f ? limit(usedDelta.y * move.x / move.y, move.x) : 0.0f;
    }
    stepDelta = usedDelta;
}

// Cuts the move at the nearer boundary, or takes it whole when neither is hit. A tie goes to hitV,
// the boundary in y.
void spSnakeMoveCtl::calcWithDistance(const Vec2& move, bool hasV, bool hasH, const Vec2& hitV,
                                      const Vec2& hitH) {
    const float dV = hasV ? position.distance(hitV) : NO_HIT_DISTANCE;
    const float dH = hasH ? position.distance(hitH) : NO_HIT_DISTANCE;
    if (!hasV && !hasH) {
        usedDelta = stepDelta = move;
        return;
    }
    if (dV <= dH)
        calcUsedDelta(move, hitV, false);
    else
        calcUsedDelta(move, hitH, true);
}

spSnakeMoveCtl::side spSnakeMoveCtl::sideToward(bool right) const {
    if (right)
        return {1.0f, innerRect.getMaxX(), cellRect.getMaxX(),
                attachedBlock(blockRight) || barRight,
                attachedBlock(blockAboveRight) || barAboveRight};
    return {-1.0f, innerRect.getMinX(), cellRect.getMinX(), attachedBlock(blockLeft) || barLeft,
            attachedBlock(blockAboveLeft) || barAboveLeft};
}

bool spSnakeMoveCtl::side::shortOf(float x, float edge, float margin) const {
    // Written as the two sides always compared, so that positions on a boundary fall the same way.
    return dir > 0.0f ? x < edge - margin : x - margin > edge;
}

// Chooses a case by where the head stands. Each outcome has to set both usedDelta and stepDelta,
// because nextMoveSnake reads them next and they still hold the previous step.
void spSnakeMoveCtl::stepInside(Vec2& move) {
    const Vec2 target = position + move;
    // 4. Free move.
    if (innerRect.containsPoint(target)) {
        usedDelta = stepDelta = move;
        return;
    }
    // 3. Can the head still slide inside the inner rectangle in its direction?
    const bool sideways = move.x != 0.0f;
    // For a straight climb this is the left side, but canSlide and sideX do not use it then.
    const side toward = sideToward(move.x > 0.0f);
    const bool canSlide =
        sideways ? toward.shortOf(position.x, toward.innerEdge, EPS)
                 : position.x > innerRect.getMinX() + EPS && position.x < innerRect.getMaxX() - EPS;
    const float sideX = sideways ? toward.innerEdge : 0.0f;
    if (position.y < innerRect.getMaxY() - EPS)
        stepBelowTop(move, target, canSlide, sideX);
    else if (canSlide)
        slideAtTop(move, target, sideX);
    else
        stepAgainstSide(move, target);
}

void spSnakeMoveCtl::stepBelowTop(const Vec2& move, const Vec2& target, bool canSlide,
                                  float sideX) {
    const Vec2 head = position;
    const float innerTop = innerRect.getMaxY();
    Vec2 hitV;
    Vec2 hitH;
    if (canSlide) {
        const bool hasV = lineAtY(hitV, head, target, innerTop);
        const bool hasH = lineAtX(hitH, head, target, sideX);
        calcWithDistance(move, hasV, hasH, hitV, hitH);
        return;
    }
    // At a side of the inner rectangle, facing the edge of the cell it moves to (a straight
    // climb faces the nearer half's edge).
    const engine::Rect& cell = cellRect;
    const side facing = sideToward(move.x > 0.0f || (move.x == 0.0f && head.x >= cell.getMidX()));
    const float edgeX = facing.cellEdge;
    // A wall counts once the head is in the half of the cell next to it: for a cell from 256 to
    // 384 with a wall on the right, from x 320 on.
    const bool closed = !facing.shortOf(head.x, cell.getMidX(), 0.0f) && facing.wall;
    if (!closed && cell.containsPoint(target)) {
        usedDelta = stepDelta = move;
        return;
    }
    const bool hasV = lineAtY(hitV, head, target, innerTop);
    const bool hasH = segmentAtX(hitH, head, target, edgeX, context_->designSize);
    if (!hasV && !hasH) {
        usedDelta = stepDelta = move;
    } else if (closed && hasV) {
        // Climbing along the wall, held 16 inside the cell.
        calcUsedDelta(move, hitV, false);
        // A wall at 384 puts the head at 368, one at 256 puts it at 272. usedDelta is left alone,
        // so this correction costs nothing of the request.
        stepDelta.x = edgeX + (head.x > cell.getMidX() ? -MARGIN : MARGIN) - head.x;
    } else {
        calcWithDistance(move, hasV, hasH, hitV, hitH);
    }
}

void spSnakeMoveCtl::slideAtTop(const Vec2& move, const Vec2& target, float sideX) {
    const bool aboveAttached = attachedBlock(blockAbove);
    Vec2 hitV;
    Vec2 hitH;
    const bool hasV = !aboveAttached &&
                      segmentAtY(hitV, position, target, cellRect.getMaxY(), context_->designSize);
    const bool hasH = segmentAtX(hitH, position, target, sideX, context_->designSize);
    if (hasV || hasH)
        calcWithDistance(move, hasV, hasH, hitV, hitH);
    else
        usedDelta = stepDelta = move;
    // usedDelta keeps its upward part, so that share is spent instead of being tried again.
    if (aboveAttached) stepDelta.y = 0.0f;  // slides sideways under the block
}

// Handles a head at the inner top that is also at the side it moves to, or climbs straight beside
// one. The walls of this cell and of the one above decide together.
void spSnakeMoveCtl::stepAgainstSide(const Vec2& move, const Vec2& target) {
    const Vec2 head = position;
    const bool aboveAttached = attachedBlock(blockAbove);
    float m = 0.0f;
    bool stuck = false;
    bool wallNear = false;
    if (move.x != 0.0f) {
        const side toward = sideToward(move.x > 0.0f);
        const bool inside = toward.shortOf(head.x, toward.cellEdge, 0.0f);
        stuck = inside && toward.wall;
        wallNear = inside && (toward.wall || toward.wallAbove);
        // A wall beside the cell above also holds the head 16 off the edge, since it climbs into
        // that row. Under an attached block it cannot climb, so the edge itself is the goal.
        m = wallNear && !aboveAttached ? toward.cellEdge - toward.dir * MARGIN : toward.cellEdge;
    }
    Vec2 hitV;
    Vec2 hitH;
    if (aboveAttached) {
        if (stuck || move.x == 0.0f) {
            usedDelta = move;  // used up without moving
            stepDelta = Vec2();
        } else {
            lineAtX(hitH, head, target, m);
            calcUsedDelta(move, hitH, true);
            stepDelta.y = 0.0f;
        }
    } else if (wallNear) {
        if (lineAtY(hitV, head, target, cellRect.getMaxY())) {
            calcUsedDelta(move, hitV, false);
            // The sideways share stays in usedDelta, so it is not tried against the wall again.
            stepDelta.x = 0.0f;  // straight up into the next row
        } else {
            lineAtX(hitH, head, target, m);
            calcUsedDelta(move, hitH, true);
            stepDelta.y = 0.0f;
        }
    } else {
        const bool hasV = lineAtY(hitV, head, target, cellRect.getMaxY());
        const bool hasH = lineAtX(hitH, head, target, m);
        calcWithDistance(move, hasV, hasH, hitV, hitH);
    }
}

// Returns true when a block took a part off the snake, and false when the request is used up or
// cannot go on. Callers look at bodyCnt to tell whether the snake died.
bool spSnakeMoveCtl::nextMoveSnake(Vec2& move) {
    if (isZero(move) || ++recursionDepth > MAX_STEP_DEPTH) {
        move = Vec2();
        return false;
    }
    // 2. Breaking the block above.
    if (attachedBlock(blockAbove) && move.y > 0.0f && position.y >= innerRect.getMaxY() - EPS) {
        gameLayer* layer = gameLayer::_this;
        // With the booster no part is lost: the block's whole number is scored and the move goes
        // on below. Otherwise one call costs the snake one part and scores 1.
        if (context_->flags && context_->flags->boosterOn) {
            if (layer) layer->addScore(blockAbove->number);
            blockAbove->removeSelf();
        } else {
            if (layer) layer->addScore(1);
            bool lost = false;
            if (!blockAbove->breakBlock(lost)) blockAbove = nullptr;
            // This clears the queue and fills it with the way back, so the head must cover that
            // stretch before it meets the block again. The sideways rest has to be appended
            // afterwards, or it would be cleared too.
            removeHead(pendingMoves);
            if (bodyCnt < 1) return true;
            // Being pulled back along the path can put the head in another column.
            const int col = spBlockLine::getBlockIdx(position.x);
            if (col != curCol && col >= 0) {
                curCol = col;
                calcCurInfo(false);
            }
            move.y = 0.0f;
            pendingMoves.push_back(move);
            return true;
        }
    }

    // move shrinks by usedDelta below, so a head that just reached the edge may have no sideways
    // part left and must still change column.
    const float startX = move.x;
    const engine::Rect cell = cellRect;
    stepInside(move);

    // 8. Apply.
    if (std::fabs(usedDelta.x) >= EPS || std::fabs(usedDelta.y) >= EPS) {
        stepMoveSnake(stepDelta);
        move -= usedDelta;
    }
    // 9. Column change.
    bool columnChanged = false;
    // On an edge shared by two columns the direction decides: at x 384, moving right turns column
    // 2 into 3.
    if (startX < 0.0f && position.x <= cell.getMinX() + EPS && curCol > 0) {
        --curCol;
        columnChanged = true;
    } else if (startX > 0.0f && position.x >= cell.getMaxX() - EPS && curCol <= 3) {
        ++curCol;
        columnChanged = true;
    }
    // 10. Row change, never past the highest row that has a line above it.
    const bool rowAboveExists = spBlockLine::getBlockLine(curLineIdx + 2) != nullptr;
    if (position.y >= cell.getMaxY() - EPS && rowAboveExists) {
        ++curLineIdx;
        calcCurInfo(false);
    } else if (columnChanged) {
        calcCurInfo(false);
    } else if (std::fabs(usedDelta.x) < EPS && std::fabs(usedDelta.y) < EPS) {
        // Nothing was used and the cell is the same, so another call would meet the same state.
        move = Vec2();
        return false;
    }
    return nextMoveSnake(move);
}

void spSnakeMoveCtl::stepMoveSnake(const Vec2& step) {
    const float length = step.length();
    if (length == 0.0f) return;
    if (cellHere && cellHere->isAttached() && cellHere->kind == CELL_ITEM)
        cellHere->checkEat(dynamic_cast<spSnake*>(this));
    position += step;
    const float angle = PointUtil::getInstance()->getAngle360Node(-step, Vec2());
    // Steps with exactly the same angle grow the newest piece, which keeps the path short: (0, 5)
    // and then (0, 3) leave one piece (0, -8) of length 8.
    if (!path.empty() && path.back().angle == angle) {
        moveData& newest = path.back();
        newest.dx -= step.x;
        newest.dy -= step.y;
        newest.len += length;
    } else {
        path.push_back({-step.x, -step.y, length, angle});
    }
    reposBody(2);
}

// Walks the path from the head backwards and puts a part down at each gap, in positions relative
// to the head. A limit of 0 or less means the whole body.
void spSnakeMoveCtl::reposBody(int limit) {
    const float gap = skinManager::getInstance()->getDefaultGap(skinIdx);
    const PointUtil* geometry = PointUtil::getInstance();
    const size_t spriteCount = bodies.size();
    Vec2 point;
    Vec2 previous;
    float d = 0.0f;
    int i = 0;
    // d is the distance left to the next part and carries over between pieces. With a gap of 32
    // and pieces of 50 and 30, parts land at 0 and 32 on the first; 18 remain, so the next lies 14
    // into the second.
    for (int piece = static_cast<int>(path.size()) - 1; piece >= 0; --piece) {
        const moveData& data = path[static_cast<size_t>(piece)];
        const Vec2 direction = data.len > 0.0f ? Vec2(data.dx, data.dy) / data.len : Vec2();
        float f = data.len;
        while (f >= d) {
            const Vec2 at = point + direction * d;
            // Only sprites that exist are placed; the walk goes on so the path is trimmed.
            if (static_cast<size_t>(i) < spriteCount) {
                snakeBodyPart& part = bodies[static_cast<size_t>(i)];
                part.position = at;
                part.rotation = i == 0 ? data.angle : geometry->getAngle360Node(at, previous);
            }
            previous = at;
            if (limit > 0 && i + 1 >= limit) return;
            if (position.y + at.y < -1024.0f) return;
            // Track for 19 parts beyond the body is kept for parts added later. Older pieces are
            // dropped, or the path would grow with the run.
            if (i >= bodyCnt + 19) {
                path.erase(path.begin(), path.begin() + piece);
                return;
            }
            point = at;
            f -= d;
            d = gap;
            ++i;
        }
        point += direction * f;
        d -= f;
    }
    // When the path is too short, the remaining parts stack at its oldest end, or on the head if
    // it is empty.
    for (size_t rest = static_cast<size_t>(i); rest < spriteCount; ++rest)
        bodies[rest].position = point;
}

// The start frame is noted when a flag goes from off to on, so a mark already shown does not
// restart with each move.
void spSnakeMoveCtl::showMagnetRange() {
    const bool magnet = context_->flags && context_->flags->magnetOn;
    const bool booster = context_->flags && context_->flags->boosterOn;
    if (magnet && !magnetShown) magnetSinceFrame = context_->frames();
    if (booster && !boosterShown) boosterSinceFrame = context_->frames();
    magnetShown = magnet;
    boosterShown = booster;
}

void spSnakeMoveCtl::removeSkillEffect() {
    magnetShown = false;
}

// Asks the rows within reach, upwards and then downwards. With a magnet range of 200 and the head
// at y 500, the reach is 216: rows starting above 716 end the first loop, and a row whose top is
// below 284 or below the field's bottom ends the second.
void spSnakeMoveCtl::collectMagnetFood(std::list<spSnake*>& flying) {
    if (curLine == nullptr) return;
    const float range = itemManager::getInstance()->getMagnetRange() + 16.0f;
    for (int k = curLineIdx;; ++k) {
        spBlockLine* line = spBlockLine::getBlockLine(k);
        if (!line || position.y + range < line->getWorldPosition().y) break;
        line->getMagnetFoods(flying, position, range);
    }
    for (int k = curLineIdx - 1;; --k) {
        spBlockLine* line = spBlockLine::getBlockLine(k);
        if (!line) break;
        const float top = line->getWorldPosition().y + 128.0f;
        if (top < 0.0f || top < position.y - range) break;
        line->getMagnetFoods(flying, position, range);
    }
}
