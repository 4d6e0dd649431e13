/*
 * Runs one play field frame by frame: snakes climb and steer, the panels scroll down beneath them
 * and flying food chases the nearest head. update fixes the order: moves are computed for all
 * snakes at once, then carried out, then the field scrolls, then food flies, and snakes made
 * during the frame join last. `children` owns every snake and flying food, while the other lists
 * and deadSnake hold plain pointers into it, so an entry must leave its list before removeChild
 * destroys it. Effects, counters and sounds are recorded along the way for others to read.
 */
#include "game/play/model/gameLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/play/model/basePanel.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/fieldHost.h"
#include "game/play/model/spBlockLine.h"
#include "game/play/model/spSnake.h"
#include "game/play/model/spTimerPanel.h"
#include "game/progress/gameSoundEffect.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"

using engine::Vec2;

gameLayer* gameLayer::_this = nullptr;

namespace {

constexpr float PIECE = 64.0f;
constexpr float COLUMN = 128.0f;
constexpr float SIDE_MARGIN = 16.0f;
constexpr float FOOD_SPEED = 1000.0f;
constexpr float DEATH_Y = -16.0f;

Vec2 touchPoint(const Vec2& location) {
    return {gameLayer::touchStep(location.x), location.y};
}

}  // namespace

gameLayer::gameLayer() {
    _this = this;
}

gameLayer::~gameLayer() {
    // Lines go before the snakes that point into them; nothing reads them in between.
    for (auto& panel : panels) panel.reset();
    snakes.clear();
    newSnakes.clear();
    flyingFoods.clear();
    deadSnake = nullptr;
    children.clear();
    timerPanel.reset();
    // A field made later may already have taken over the pointer, and it must keep it.
    if (_this == this) _this = nullptr;
}

std::unique_ptr<gameLayer> gameLayer::create(fieldContext context) {
    auto layer = std::make_unique<gameLayer>();
    if (!layer->init(std::move(context))) return nullptr;
    return layer;
}

bool gameLayer::init(fieldContext context) {
    context_ = std::move(context);
    context_.decorative = false;
    if (!context_.flags) context_.flags = &ownFlags_;
    // The lambda keeps `this`, so the field has to stay at its address while any copy of the
    // context can still call it.
    if (!context_.frameClock) context_.frameClock = [this] { return stats.frames; };
    score = 0;
    speed = 300.0f;
    elapsed = 0.0f;
    swipeDx = 0.0f;
    timerPanel = std::make_unique<spTimerPanel>(context_.flags);
    timerPanel->position = {40.0f, 136.0f};
    flags().clear();
    makeInitBlocks();
    makeSnake();
    // A run starts with two snakes, the second made from the first. It goes straight into
    // `snakes`, as no frame is under way.
    if (!snakes.empty()) addSnake(snakes.front(), true);
    if (context_.host && context_.host->fieldTakesTutorial()) {
        tutorialShown = true;
        tutorialPosition = {context_.designSize.width * 0.5f, std::max(headLineY - 120.0f, 220.0f)};
    }
    return !snakes.empty();
}

void gameLayer::makeInitBlocks() {
    blockMaker::getInstance()->init();
    panels.clear();
    panels.resize(panelCountFor(context_.designSize.height));
    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i] = std::make_unique<basePanel>();
        panels[i]->position = {0.0f, PANEL_HEIGHT * static_cast<float>(i)};
        panels[i]->init();
    }
    const float height = context_.designSize.height;
    topLimitY = height - 16.0f - 256.0f;
    headLineY = std::max(height - 16.0f - 640.0f, 280.0f);
}

void gameLayer::makeSnake() {
    auto snake = spSnake::create(context_, true, skinManager::getInstance()->curSkinNo,
                                 {context_.designSize.width * 0.5f, 0.0f},
                                 itemManager::getInstance()->getInitTailSize(), false);
    if (snake) snakes.push_back(addChild(std::move(snake)));
}

// The limit counts waiting snakes too. Unless `now` is set, the new snake waits in newSnakes:
// moveSnakes indexes a vector sized before the frame's moves, and a snake appended to `snakes`
// during that loop would read past its end.
void gameLayer::addSnake(spSnake* from, bool now) {
    if (from == nullptr || snakes.size() + newSnakes.size() > MAX_SNAKES - 1) return;
    auto snake = spSnake::create(from);
    if (!snake) return;
    spSnake* added = addChild(std::move(snake));
    (now ? snakes : newSnakes).push_back(added);
}

spSnake* gameLayer::addChild(std::unique_ptr<spSnake> snake) {
    children.push_back(std::move(snake));
    return children.back().get();
}

// Destroys the snake or food, so the pointer is dead afterwards; the caller takes it out of its
// list first.
void gameLayer::removeChild(spSnake* snake) {
    if (deadSnake == snake) deadSnake = nullptr;
    children.remove_if([snake](const std::unique_ptr<spSnake>& s) { return s.get() == snake; });
}

// Takes ownership only; the food is not entered in flyingFoods here.
spSnake* gameLayer::adoptFlyingFood(std::unique_ptr<spSnake> food) {
    if (!food) return nullptr;
    return addChild(std::move(food));
}

// The newest finger takes over. If finger 1 lands while finger 0 is down, later moves and the lift
// of finger 0 are ignored by their id.
bool gameLayer::onTouchBegan(int id, const Vec2& location) {
    touching = true;
    touchId = id;
    lastTouchPos = touchPoint(location);
    return true;
}

void gameLayer::onTouchMoved(int id, const Vec2& location) {
    if (id != touchId) return;
    const Vec2 at = touchPoint(location);
    const float dx = at.x - lastTouchPos.x;
    if (dx == 0.0f) return;
    tutorialShown = false;
    // Moves add up until the next frame uses them, so several touch events between two frames lose
    // nothing.
    swipeDx += dx;
    lastTouchPos = at;
}

void gameLayer::onTouchEnded(int id, const Vec2& /*location*/) {
    if (id != touchId) return;
    touchId = -1;
    touching = false;
}

// Ranks the snakes from left to right in xOrder without reordering the list itself. Heads at x
// 300, 100 and 200 get ranks 2, 0 and 1, and the result is 200, midway between the outermost two.
float gameLayer::calcSnakeXOrder(std::list<spSnake*>& list) {
    std::vector<spSnake*> order(list.begin(), list.end());
    if (order.empty()) return 0.0f;
    if (order.size() == 1) {
        order[0]->xOrder = 0;
    } else {
        for (size_t i = 0; i < order.size(); ++i)
            for (size_t j = i + 1; j < order.size(); ++j)
                if (order[i]->position.x > order[j]->position.x) std::swap(order[i], order[j]);
        for (size_t i = 0; i < order.size(); ++i) order[i]->xOrder = static_cast<int>(i);
    }
    return (order.front()->position.x + order.back()->position.x) * 0.5f;
}

// With a host the field does not pause itself: as long as `paused` stays false and no snake is
// left, each further update asks again.
void gameLayer::requestGameOver() {
    // A player who never swiped would find the swipe hint under the game over's own texts.
    tutorialShown = false;
    if (context_.host)
        context_.host->fieldGameOver(*this);
    else
        gamePause();
}

void gameLayer::update(float dt) {
    if (paused) return;
    ++stats.frames;
    // Effects last until the next unpaused frame, so a reader has to pick them up in between.
    effects.clear();
    // 1.
    if (snakes.empty()) {
        requestGameOver();
        return;
    }
    const float dist = climbOfFrame(dt);
    // Reset here because scrollField may leave it untouched, and flyFoods reads it in every frame
    // that gets that far.
    scrollDy = 0.0f;
    const std::vector<Vec2> moves = formationMoves(dist, dt);
    const headSpan heads = moveSnakes(moves);
    scrollField(dist, heads);
    // 6.
    swipeDx = 0.0f;
    // 7. A snake waiting in newSnakes keeps the run going.
    if (snakes.empty() && newSnakes.empty()) {
        requestGameOver();
        return;
    }
    flyFoods(dt);
    // 9.
    for (spSnake* snake : newSnakes) snakes.push_back(snake);
    newSnakes.clear();

    if (timerPanel) timerPanel->update(dt);
}

// Speed grows by 1.6 per second from 300 and reaches its cap of 700 after 250 seconds; at 60
// seconds it is 396. The booster doubles the distance but not `speed`.
float gameLayer::climbOfFrame(float dt) {
    elapsed += dt;
    speed = static_cast<float>(std::min(300.0 + static_cast<double>(elapsed) * 1.6, 700.0));
    float dist = speed * dt;
    if (flags().boosterOn) dist *= 2.0f;
    return dist;
}

// Returns one move per snake in list order. A swipe shifts all alike; otherwise each is drawn to a
// slot, 128 apart and inside the side margins. On a field 640 wide, heads at 100 and 300 have
// their centre at 200 and slots at 136 and 264. Needs at least one snake, because the pull is
// divided by their number.
std::vector<Vec2> gameLayer::formationMoves(float dist, float dt) {
    const size_t n = snakes.size();
    std::vector<Vec2> moves(n);
    if (n == 1) {
        moves[0] = {swipeDx, dist};
        return moves;
    }
    if (swipeDx != 0.0f) {
        for (Vec2& m : moves) m.x = swipeDx;
    } else {
        const float width = context_.designSize.width;
        const float cx = calcSnakeXOrder(snakes);
        const float w = static_cast<float>(n - 1) * COLUMN;
        float left = cx - w * 0.5f;
        if (left < SIDE_MARGIN)
            left = SIDE_MARGIN;
        else if (cx + w * 0.5f > width - SIDE_MARGIN)
            left = width - SIDE_MARGIN - w;
        size_t i = 0;
        for (spSnake* snake : snakes) {
            const float targetX = left + static_cast<float>(snake->xOrder) * COLUMN;
            moves[i++].x =
                std::fabs(dist / static_cast<float>(n)) * (targetX - snake->position.x) * dt;
        }
    }
    // Heads above the head line climb slower and those below it faster, which brings the group
    // level.
    const auto climb = [&](float y) {
        if (y > headLineY) return dist * 0.7f;
        if (y < headLineY) return dist / 0.7f;
        return dist;
    };
    float ymax = 0.0f;
    bool first = true;
    for (spSnake* snake : snakes) {
        ymax = first ? snake->position.y : std::max(ymax, snake->position.y);
        first = false;
    }
    // No snake may pass the point the leader reaches. With dist 7 and the head line at 480, heads
    // at 482 and 478 would climb 4.9 and 10; the second is held to 8.9, so both end at 486.9.
    const float lead = ymax + climb(ymax);
    size_t i = 0;
    for (spSnake* snake : snakes) {
        const float y = snake->position.y;
        moves[i++].y = std::min(climb(y), lead - y);
    }
    return moves;
}

gameLayer::headSpan gameLayer::moveSnakes(const std::vector<Vec2>& moves) {
    headSpan heads;
    // With several snakes and no swipe the sideways part is the formation's pull.
    const bool steered = snakes.size() < 2 || swipeDx != 0.0f;
    size_t index = 0;
    // No sideways move goes further than across the field, however far the finger went: the
    // pieces below then stay few, and a huge move cannot stall the frame.
    const float across = context_.designSize.width;
    for (auto it = snakes.begin(); it != snakes.end(); ++index) {
        spSnake* snake = *it;
        if (flags().magnetOn) snake->collectMagnetFood(flyingFoods);
        Vec2 rest = moves[index];
        rest.x = std::isfinite(rest.x) ? std::clamp(rest.x, -across, across) : 0.0f;
        // A long move is made in pieces of at most 64, half a column, so the snake meets what lies
        // on its way and stops when it dies. A length of 150 becomes 64, 64 and 22. The small
        // threshold keeps rounding leftovers from costing another piece.
        while (rest.length() > 0.001f && snake->isAlive()) {
            const float length = rest.length();
            const Vec2 piece = length > PIECE ? rest * (PIECE / length) : rest;
            snake->deltaMoveSnake(piece, true, steered);
            rest -= piece;
        }
        if (!snake->isAlive()) {
            // Erased before removeDeadSnake, which tells from the empty lists whether this was the
            // last snake. The loop header still advances `index`, so the next snake gets its own
            // move.
            it = snakes.erase(it);
            removeDeadSnake(snake);
            continue;
        }
        heads.low = std::min(heads.low, snake->position.y);
        heads.high = std::max(heads.high, snake->position.y);
        ++it;
    }
    return heads;
}

// Scrolls when the middle of the heads is above the head line, further if the highest would pass
// the top limit, but by no more than 1.3 times the climb. With lines at 480 and 864, heads at 100
// and 900 ask for -20, then -36; a climb of 10 holds it to -13.
void gameLayer::scrollField(float dist, const headSpan& heads) {
    // Snakes made this frame scroll with the others.
    const float mid = snakes.empty() ? 1000.0f : (heads.high + heads.low) * 0.5f;
    if (mid > headLineY) scrollDy = headLineY - mid;
    if (scrollDy >= 0.0f) return;
    if (heads.high + scrollDy > topLimitY) scrollDy = topLimitY - heads.high;
    if (dist * 1.3f < -scrollDy) scrollDy = -1.3f * dist;
    if (scrollDy > 0.0f) scrollDy = 0.0f;
    const bool recycled = moveDownBasePanel(scrollDy);
    if (recycled && deadSnake) deadSnake->clearCellPointers();
    for (std::list<spSnake*>* group : {&snakes, &newSnakes}) {
        for (auto it = group->begin(); it != group->end();) {
            spSnake* snake = *it;
            snake->position.y += scrollDy;
            if (snake->position.y < DEATH_Y) {
                it = group->erase(it);
                removeDeadSnake(snake);
                continue;
            }
            // After a panel was refilled its cells are new, so the full lookup is needed;
            // otherwise the geometry is enough.
            snake->calcCurInfo(!recycled);
            ++it;
        }
    }
}

// The snake must already be out of its list. The last one survives in deadSnake for gameContinue;
// any other is destroyed here, so the caller must not touch it again.
void gameLayer::removeDeadSnake(spSnake* snake) {
    effects.push_back({fieldEffect::SNAKE_KILLED, snake->position});
    ++stats.snakesLost;
    playEffect(SFX_SNAKE_KILLED);  // for every snake, however many die in one frame
    if (snakes.empty() && newSnakes.empty()) {
        // Emptied (a snake that fell off the bottom still has its parts) and kept for a continue.
        snake->kill();
        snake->clearCellPointers();
        deadSnake = snake;
    } else {
        removeChild(snake);
    }
}

void gameLayer::flyFoods(float dt) {
    if (flyingFoods.empty()) return;
    bool eaten = false;
    for (auto it = flyingFoods.begin(); it != flyingFoods.end();) {
        spSnake* food = *it;
        Vec2 pos = food->position + Vec2(0.0f, scrollDy);
        spSnake* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (spSnake* snake : snakes) {
            const float d = snake->position.distance(pos);
            if (d < best) {
                best = d;
                nearest = snake;
            }
        }
        // Happens when the last snake died but a new one is still waiting: the food just scrolls
        // along with the field.
        if (nearest == nullptr) {
            food->position = pos;
            ++it;
            continue;
        }
        const Vec2 head = nearest->position;
        // Food below the head gets the scroll back, or the sinking field would hold it off. Food
        // at 400 with a scroll of -10 and the head at 500 starts from 400 again, not 390; it is
        // never lifted past the head.
        if (pos.y < head.y) pos.y = std::min(pos.y - scrollDy, head.y);
        const float step = dt * FOOD_SPEED;
        if (pos.distance(head) > step) {
            food->position = pos + (head - pos).normalized() * step;
            ++it;
        } else {
            const int parts = food->bodyCnt - 1;
            nearest->eatFood(parts);
            onFoodEaten(parts);
            // The part count is read and the list entry erased before removeChild frees the food.
            // The sound waits until after the loop, so several foods eaten in one frame give one
            // sound.
            it = flyingFoods.erase(it);
            removeChild(food);
            eaten = true;
        }
    }
    if (eaten) playEffect(SFX_FOOD);
}

float gameLayer::touchStep(float x) {
    return std::round(x * TOUCH_STEPS) / TOUCH_STEPS;
}

// The lowest panel may sink to PANEL_RECYCLE_Y before it moves up, so the stack must still reach
// the top of the screen from there. Floor plus one makes it strictly higher than that reach.
size_t gameLayer::panelCountFor(float screenHeight) {
    const float reach = screenHeight - PANEL_RECYCLE_Y;  // from the lowest panel's bottom
    return std::max<size_t>(3, static_cast<size_t>(std::floor(reach / PANEL_HEIGHT)) + 1);
}

bool gameLayer::moveDownBasePanel(float dy) {
    bool recycled = false;
    for (auto& panel : panels) {
        panel->position.y += dy;
        if (panel->position.y < PANEL_RECYCLE_Y) {
            // Moving up by the height of the whole stack keeps the spacing exact, overshoot
            // included. The vector is not reordered, so panels[0] need not be the lowest.
            panel->position.y += PANEL_HEIGHT * static_cast<float>(panels.size());
            panel->makeBlocksAndItem();
            recycled = true;
        }
    }
    return recycled;
}

void gameLayer::addScore(int n) {
    // Sign-extended as the cells ask, but held inside the range instead of wrapping.
    const long long delta = n;
    if (delta < 0) {
        const auto down = static_cast<unsigned long long>(-delta);
        score = score > down ? score - down : 0;
    } else {
        const auto up = static_cast<unsigned long long>(delta);
        score = score > std::numeric_limits<unsigned long long>::max() - up
                    ? std::numeric_limits<unsigned long long>::max()
                    : score + up;
    }
}

// Walks up from the bomb's line and then down from the one beneath it, so its own line is hit
// once. With pos.y 500 and range 200 it stops above at the first line starting over 700 and below
// at the first whose top is under 300, or where a line is missing. The points are added in one go.
void gameLayer::bomeFire(spBlockLine* line, const Vec2& pos) {
    if (line == nullptr) return;
    const float range = itemManager::getInstance()->getBombRange();
    line->showBombRange(pos, range);
    fieldEffect blast{fieldEffect::BOMB, pos};
    blast.range = range;
    blast.lineIdx = line->lineIdx;
    effects.push_back(blast);
    int total = 0;
    for (int k = line->lineIdx;; ++k) {
        spBlockLine* at = spBlockLine::getBlockLine(k);
        if (!at || pos.y + range < at->getWorldPosition().y) break;
        total += at->bombFire(pos, range);
    }
    for (int k = line->lineIdx - 1;; --k) {
        spBlockLine* at = spBlockLine::getBlockLine(k);
        if (!at) break;
        const float top = at->getWorldPosition().y + 128.0f;
        if (top < 0.0f || top < pos.y - range) break;
        total += at->bombFire(pos, range);
    }
    addScore(total);
}

void gameLayer::changeAllFood(spBlockLine* line) {
    if (line == nullptr) return;
    const int first = line->lineIdx;
    for (int k = first; k <= first + 5; ++k)
        if (spBlockLine* at = spBlockLine::getBlockLine(k)) at->changeAllFood();
    // Cells have changed, so the snakes need the full lookup and not just the geometry.
    refreshSnakeCells(false);
}

void gameLayer::refreshSnakeCells(bool geometryOnly) {
    for (spSnake* snake : snakes) snake->calcCurInfo(geometryOnly);
    for (spSnake* snake : newSnakes) snake->calcCurInfo(geometryOnly);
    if (deadSnake) deadSnake->clearCellPointers();
}

void gameLayer::addJewel(const Vec2& pos) {
    if (context_.host) context_.host->fieldJewelTaken();
    effects.push_back({fieldEffect::JEWEL, pos});
}

void gameLayer::gamePause() {
    paused = true;
    if (timerPanel) timerPanel->pause();
}

void gameLayer::gameContinue() {
    blockMaker* maker = blockMaker::getInstance();
    // Truncated to a whole number: 333 becomes 233. `elapsed` shrinks likewise further down, so
    // 100 seconds become 70 and the speed falls from 460 to 412 in the next frame.
    maker->difficulty = static_cast<int>(maker->difficulty * 0.7);
    touching = false;
    touchId = -1;
    swipeDx = 0.0f;
    elapsed *= 0.7f;
    flags().continueUsed = true;

    if (deadSnake) {
        deadSnake->reMake(itemManager::getInstance()->getInitTailSize());
        // `children` owned the dead snake all along, so it only has to return to the list.
        snakes.push_back(deadSnake);
        deadSnake = nullptr;
    } else {
        makeSnake();
    }
    if (!snakes.empty()) addSnake(snakes.front(), true);

    // Clear the lines below the highest one that starts on screen.
    const float height = context_.designSize.height;
    const auto worldY = [](int k) { return spBlockLine::getBlockLine(k)->getWorldPosition().y; };
    int k = panels[0]->panelLines[0] ? panels[0]->panelLines[0]->lineIdx : 0;
    if (spBlockLine::getBlockLine(k)) {
        while (spBlockLine::getBlockLine(k + 1) && worldY(k) < height) ++k;
        while (spBlockLine::getBlockLine(k - 1) && worldY(k) >= height) --k;
        for (const auto& [idx, at] : spBlockLine::lines())
            if (idx < k) at->releaseBlocksAndItem();
    }
    // Must follow the clearing, as snakes may still refer to released cells, and precede the star,
    // which is placed by the refreshed curLineIdx.
    refreshSnakeCells(false);
    if (!snakes.empty() && snakes.front()->curLineIdx >= 0) {
        // No star when its line is not built yet.
        if (spBlockLine* star = spBlockLine::getBlockLine(snakes.front()->curLineIdx + 4))
            star->makeStarItem();
    }
    paused = false;
    if (timerPanel) timerPanel->resume();
}

void gameLayer::onBlockBroken(const Vec2& worldPos) {
    ++stats.blocksBroken;
    effects.push_back({fieldEffect::BLOCK_BREAK, worldPos});
    playEffect(SFX_BREAK_BLOCK);
}

void gameLayer::onHeadRemoved(const Vec2& worldPos, int skin, int variant) {
    ++stats.headsLost;
    fieldEffect burst{fieldEffect::HEAD_REMOVED, worldPos};
    burst.color = skinManager::getInstance()->getRmColor(skin, variant);
    effects.push_back(burst);
    playEffect(SFX_HEAD_REMOVED);
}

void gameLayer::onFoodEaten(int parts) {
    // The guard also keeps a negative count from turning into a huge unsigned number.
    if (parts > 0) stats.foodEaten += static_cast<uint64_t>(parts);
}

void gameLayer::onItemTaken(int type) {
    if (type >= 0 && type < static_cast<int>(stats.itemsTaken.size()))
        ++stats.itemsTaken[static_cast<size_t>(type)];
}

void gameLayer::playEffect(int soundId) {
    // Counted even when no player is set, so a silent field still reports its sounds.
    ++effectsPlayed[soundId];
    if (soundPlayer) soundPlayer(soundId);
}
