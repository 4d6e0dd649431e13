/*
 * Draws one frame of play from scratch on each sync, with no lasting link between a cell and its
 * sprite. The pass opens the pool, then asks for sprites and labels for block lines, snakes,
 * flying foods, running timers and the score, and closes the pool so that what was not asked for
 * is hidden. Timer rings and one-shot effects live outside the pool and are kept up to date
 * separately. The field is only read; what is remembered of it between passes is its address and
 * frame count, which tell when a new run began.
 */
#include "game/play/playFieldView.h"

#include <algorithm>
#include <string>

#include "engine/base/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/play/gameLayer.h"
#include "game/play/playFieldEffects.h"
#include "game/play/snakeSprites.h"
#include "game/play/spBar.h"
#include "game/play/spBlock.h"
#include "game/play/spBlockLine.h"
#include "game/play/spItemBlock.h"
#include "game/play/spSnake.h"
#include "game/play/spTimer.h"
#include "game/play/spTimerPanel.h"

using engine::Vec2;

namespace {

constexpr const char* SHEET = "image/img_game.plist";
// A line uses three levels from here: 200 for the block, 201 for its gloss and 202 for its number.
// Timer rings take Z_NUMBERS + 1, so they cover the item pictures.
constexpr int Z_LINES = 200;
constexpr int Z_SNAKES = 220;
constexpr int Z_FLYING = 250;
constexpr int Z_EFFECTS = 260;
constexpr int Z_NUMBERS = 300;

const char* itemFrame(int type) {
    static const char* const frames[8] = {"",
                                          "item_magnet",
                                          "item_snake",
                                          "item_bomb",
                                          "item_allfood",
                                          "item_booster",
                                          "item_jewel2",
                                          "item_x2"};
    // The table has eight entries, so the range check keeps values such as -1 or 8 from reading
    // outside it. Type 3 gives "item_bomb".
    return type >= 1 && type <= 7 ? frames[type] : "";
}

}  // namespace

// The pool only stores the pointer here; it adds children to this node later, when sync first asks
// for them.
playFieldView::playFieldView() : pool_(this) {}

playFieldView* playFieldView::create() {
    return engine::createWith<playFieldView>();
}

bool playFieldView::init() {
    if (!engine::Node::init()) return false;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    // One frame stands for the whole sheet: if "block3" is already cached, the plist is not loaded
    // again.
    if (!cache.getSpriteFrameByName("block3")) cache.addSpriteFramesWithFile(SHEET);
    effects_ = playFieldEffects::create();
    if (effects_) addChild(effects_, Z_EFFECTS);
    return true;
}

// Rings are made on demand and kept for later timers. A call adds at most one, so `index` may be
// no greater than rings_.size(); sync counts up from 0 to keep to that.
void playFieldView::showRing(size_t index, const spTimer& timer, const Vec2& at) {
    if (index >= rings_.size()) {
        engine::Sprite* gauge = engine::Sprite::createWithSpriteFrameName("timer_guage");
        engine::ProgressTimer* ring = gauge ? engine::ProgressTimer::create(gauge) : nullptr;
        if (!ring) return;
        ring->setType(engine::ProgressTimer::Type::RADIAL);
        ring->setScale(0.6f * 1.2f);  // over the item picture, which is at 0.6
        addChild(ring, Z_NUMBERS + 1);
        rings_.push_back(ring);
    }
    engine::ProgressTimer* ring = rings_[index];
    // Red holds unless the kind is 1 (magnet) or 5 (booster), the same numbering as in itemFrame.
    engine::Color3B colour{255, 0, 0};  // x2
    if (timer.itemKind == 1) colour = {0, 255, 0};
    if (timer.itemKind == 5) colour = {0, 0, 255};
    ring->getSprite()->setColor(colour);
    ring->setPercentage(timer.ringPercent());
    ring->setPosition(at);
    ring->setVisible(true);
}

void playFieldView::sync(const gameLayer& field) {
    pool_.begin();
    // Read once, so that the snakes and foods of this pass are all drawn with the same frame
    // count.
    const uint64_t now = engine::Director::getInstance()->getTotalFrames();
    const auto sprite = [this](const std::string& frame, const Vec2& at, int z) {
        return pool_.sprite(frame, at, z);
    };
    for (const auto& [index, line] : spBlockLine::lines()) {
        const Vec2 origin = line->getWorldPosition();
        for (int col = 0; col < 5; ++col) {
            const spCellBase* cell = line->getCellInstance(col);
            if (!cell || !cell->isAttached()) continue;
            // Cell positions are relative to their line, so the line's world position is added.
            const Vec2 at = origin + cell->position;
            if (cell->kind == spCellBase::KIND_BLOCK) {
                const auto* block = static_cast<const spBlock*>(cell);
                if (engine::Sprite* s = sprite("block3", at, Z_LINES)) {
                    s->setColor(block->getColor());
                    // The bump's age is counted in the field's own frames, not in the director's
                    // count held by `now`. A block bumped at frame 100 and drawn at frame 104 has
                    // an age of 4.
                    s->setScale(block->bumpScaleAfter(field.stats.frames - block->bumpFrame));
                }
                if (engine::Sprite* gloss = sprite("block_over", at, Z_LINES + 1)) {
                    // The gloss follows the block's bump at 1.1 times its scale, so the two swell
                    // together.
                    gloss->setScale(1.1f *
                                    block->bumpScaleAfter(field.stats.frames - block->bumpFrame));
                    gloss->setOpacity(220);
                }
                // A negative number is shown as 0; without the clamp it would wrap in the cast to
                // unsigned.
                pool_.number(static_cast<unsigned>(std::max(block->number, 0)), at, Z_LINES + 2,
                             FONT_TYPE_1);
            } else if (cell->kind == spCellBase::KIND_ITEM) {
                const auto* item = static_cast<const spItemBlock*>(cell);
                // Food is drawn as a snake at the cell's place. Other items, and a food item that
                // holds no snake, get a single picture chosen by type.
                if (item->isFood() && item->food) {
                    drawSnakeSprites(pool_, *item->food, at, Z_LINES, Z_NUMBERS,
                                     now);  // its label shows the food's number
                } else if (engine::Sprite* s = sprite(itemFrame(item->itemType), at, Z_LINES)) {
                    s->setScale(item->itemType == 6 ? 0.65f : 0.5f);
                }
            }
        }
        for (const auto& bar : line->barNodes) {
            if (!bar) continue;
            // The bar's position is its lower end, while pooled sprites are centred, hence the
            // shift by half the height: a bar 40 high at y 100 is drawn at y 120.
            const Vec2 at = origin + bar->position + Vec2(0.0f, bar->height * 0.5f);
            if (engine::Sprite* s = sprite("bar_8_40", at, Z_LINES)) {
                const engine::Size size = s->getContentSize();
                // Stretches the picture to 8 wide and the bar's own height; a picture 40 high for
                // a bar of 100 is scaled by 2.5 vertically. The check avoids dividing by zero.
                if (size.width > 0.0f && size.height > 0.0f)
                    s->setScale(8.0f / size.width, bar->height / size.height);
            }
        }
    }
    for (const spSnake* snake : field.snakes)
        drawSnakeSprites(pool_, *snake, {}, Z_SNAKES, Z_NUMBERS, now);
    for (const spSnake* snake : field.newSnakes)
        drawSnakeSprites(pool_, *snake, {}, Z_SNAKES, Z_NUMBERS, now);
    for (const spSnake* food : field.flyingFoods)
        drawSnakeSprites(pool_, *food, {}, Z_FLYING, Z_NUMBERS, now);
    // Running timed items, in a row at the bottom left.
    if (const spTimerPanel* panel = field.getTimerPanel()) {
        size_t ring = 0;
        for (const spTimer* timer : panel->timers) {
            const Vec2 at = panel->position + timer->position;
            if (engine::Sprite* icon = sprite(itemFrame(timer->itemKind), at, Z_NUMBERS))
                icon->setScale(0.6f);
            showRing(ring++, *timer, at);
        }
        // The pool does not know the rings, so end() cannot hide them. With three rings made and
        // one timer running, rings 1 and 2 are hidden here.
        for (; ring < rings_.size(); ++ring) rings_[ring]->setVisible(false);
    }
    // The score at the top right corner, 10 in from both edges.
    const engine::Size win = GameManager::getInstance()->winSize;
    // The pool hands labels out centred. Moving the anchor to the top right corner afterwards
    // makes a longer score grow to the left and keeps the margin.
    if (uiFontLabel* score = pool_.number(field.score, {win.width - 10.0f, win.height - 10.0f},
                                          Z_NUMBERS, FONT_TYPE_3))
        score->setAnchorPoint({1.0f, 1.0f});

    if (effects_) effects_->sync(field);

    // Must follow the last request of the pass: end() and trim() both treat everything beyond the
    // used counts as surplus.
    pool_.end();
    // A new run (a new field may well take the old one's address, but starts its count anew).
    if (&field != shownField_ || field.stats.frames < shownFrames_) pool_.trim();
    shownField_ = &field;
    shownFrames_ = field.stats.frames;
}
