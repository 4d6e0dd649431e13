/*
 * Redraws the whole field from the model on every sync: cells and bars line by line, then snakes,
 * timers, score, tutorial and effects. Pooled sprites and labels are asked for between begin and
 * end, and those not asked for disappear. Bars, rings and the tutorial label are kept outside the
 * pool, so their leftovers are hidden by hand. sync reads the field as it stands, so it belongs
 * after the field's own update; clear takes the picture down when there is no field.
 */
#include "game/play/view/playFieldView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "_common/LocalizeManager.h"
#include "_common/ui/LabelEx.h"
#include "engine/app/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spBar.h"
#include "game/play/model/spBlock.h"
#include "game/play/model/spBlockLine.h"
#include "game/play/model/spItemBlock.h"
#include "game/play/model/spSnake.h"
#include "game/play/model/spTimer.h"
#include "game/play/model/spTimerPanel.h"
#include "game/play/view/fieldScreen.h"
#include "game/play/view/playFieldEffects.h"
#include "game/play/view/snakeSprites.h"
#include "game/progress/spItemType.h"

using engine::Vec2;

namespace {

constexpr const char* SHEET = "image/img_game.plist";
constexpr int Z_LINES = 200;
constexpr int Z_SNAKES = 220;
// Food in flight passes over the snakes but stays under the numbers.
constexpr int Z_FLYING = 250;
constexpr int Z_NUMBERS = 300;
// Bursts, the death animation, "+1" and the bomb play over everything of the field but its hint.
constexpr int Z_EFFECTS = 900;
constexpr int Z_TUTORIAL = 1000;

}  // namespace

playFieldView::playFieldView() : pool_(this) {}

playFieldView* playFieldView::create(const fieldScreen& screen) {
    return engine::createWith<playFieldView>(screen);
}

bool playFieldView::init(const fieldScreen& screen) {
    if (!engine::Node::init()) return false;
    // Only the address is kept, and sync reads the design size through it on every call, so the
    // screen must outlive the view.
    screen_ = &screen;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    // One frame of the sheet stands for all of it: if "block3" is known, the sheet is not loaded
    // again.
    if (!cache.getSpriteFrameByName("block3")) cache.addSpriteFramesWithFile(SHEET);
    effects_ = playFieldEffects::create();
    if (effects_) addChild(effects_, Z_EFFECTS);
    return true;
}

// Bars are reused by index and not tied to a wall, so size and place are set anew on each call.
// sync counts the index up from 0, and the list grows when a frame needs more bars than before.
void playFieldView::showBar(size_t index, const Vec2& at, float height) {
    if (index >= bars_.size()) {
        // Stretched between its round caps, so a bar that joins the one below stays smooth.
        engine::Scale9Sprite* bar =
            engine::Scale9Sprite::createWithSpriteFrameName("bar_8_40", {3.0f, 19.0f, 2.0f, 2.0f});
        if (!bar) return;
        // Anchored at the bottom centre, so `at` is the foot of the bar and the height grows
        // upwards.
        bar->setAnchorPoint({0.5f, 0.0f});
        addChild(bar, Z_LINES);
        bars_.push_back(bar);
    }
    engine::Scale9Sprite* bar = bars_[index];
    bar->setContentSize({8.0f, height});
    bar->setPosition(at);
    bar->setVisible(true);
}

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
    // A ring belongs to a place in the row, not to a timer. When the first timer leaves the list,
    // the second takes over ring 0, so the colour has to be set again every frame.
    engine::ProgressTimer* ring = rings_[index];
    engine::Color3B colour{255, 0, 0};  // x2
    if (timer.itemKind == ITEM_MAGNET) colour = {0, 255, 0};
    if (timer.itemKind == ITEM_BOOSTER) colour = {0, 0, 255};
    ring->getSprite()->setColor(colour);
    ring->setPercentage(timer.ringPercent());
    ring->setPosition(at);
    ring->setVisible(true);
}

// Called by sync between the pool's begin and end, since the arrow and hand are pooled. The label
// is kept from frame to frame instead.
void playFieldView::showTutorial(const gameLayer& field) {
    const Vec2 at = field.tutorialPosition;
    engine::Sprite* arrow = pool_.sprite("tutorial_arrow", at, Z_TUTORIAL);
    if (!arrow) return;
    // The hand sweeps 50 right, 100 left and 50 right again every 1.2 s.
    const float t = std::fmod(static_cast<float>(field.stats.frames) / 60.0f, 1.2f);
    // The phase comes from the field's frame count at 60 to the second, so the hand stands still
    // when the field does. Frame 27 is 0.45 s: 50 - 100 * 0.15 / 0.6 = 25 to the right. The three
    // pieces meet at 50, -50 and 0, so the hand never jumps.
    float dx = 0.0f;
    if (t < 0.3f)
        dx = 50.0f * t / 0.3f;
    else if (t < 0.9f)
        dx = 50.0f - 100.0f * (t - 0.3f) / 0.6f;
    else
        dx = -50.0f + 50.0f * (t - 0.9f) / 0.3f;
    if (engine::Sprite* hand = pool_.sprite("tutorial_hand", at + Vec2(dx, -15.0f), Z_TUTORIAL + 1))
        hand->setAnchorPoint({0.5f, 1.0f});

    const std::string text = LocalizeManager::getInstance()->getString("TEXT_SWIPE");
    // The label is built again only when the text differs, as after a change of language. If
    // creating it fails, the null pointer makes the next frame try again.
    if (!tutorialLabel_ || tutorialText_ != text) {
        if (tutorialLabel_) removeChild(tutorialLabel_, true);
        tutorialLabel_ =
            engine::Label::createWithSystemFont(text, SYSTEM_FONT_BOLD, screen_->fontSize(36));
        tutorialText_ = text;
        if (!tutorialLabel_) return;
        tutorialLabel_->setAnchorPoint({0.5f, 0.0f});
        addChild(tutorialLabel_, Z_TUTORIAL + 1);
    }
    // Anchored at its bottom centre, the text stands 15 above the arrow's point while the hand
    // hangs from 15 below it.
    tutorialLabel_->setPosition(at + Vec2(0.0f, 15.0f));
}

void playFieldView::sync(const gameLayer& field) {
    pool_.begin();
    const uint64_t now = engine::Director::getInstance()->getTotalFrames();
    const auto sprite = [this](const std::string& frame, const Vec2& at, int z) {
        return pool_.sprite(frame, at, z);
    };
    // Bars of neighbouring lines that touch are drawn as one, so a long wall has no joint.
    struct BarSpan {
        float x, bottom, top;
    };
    // Collected over all lines first, because a wall can only be joined once the bars of its
    // neighbours are known.
    std::vector<BarSpan> spans;
    for (const auto& [index, line] : spBlockLine::lines()) {
        const Vec2 origin = line->getWorldPosition();
        for (int col = 0; col < 5; ++col) {
            const spCellBase* cell = line->getCellInstance(col);
            // A column may be empty, and a cell that is no longer attached is not drawn.
            if (!cell || !cell->isAttached()) continue;
            const Vec2 at = origin + cell->position;
            if (cell->kind == CELL_BLOCK) {
                // The cast relies on kind alone, so kind must match the cell's real class.
                const auto* block = static_cast<const spBlock*>(cell);
                // The gloss and the number sit on the block and bump with it.
                const float bump = block->bumpScaleAfter(field.stats.frames - block->bumpFrame);
                if (engine::Sprite* s = sprite("block3", at, Z_LINES)) {
                    s->setColor(block->getColor());
                    s->setScale(bump);
                }
                if (engine::Sprite* gloss = sprite("block_over", at, Z_LINES + 1)) {
                    gloss->setScale(1.1f * bump);
                    gloss->setOpacity(220);
                }
                // Clamped before the cast: a number of -1 would otherwise turn into a huge
                // unsigned value.
                if (uiFontLabel* label =
                        pool_.number(static_cast<unsigned>(std::max(block->number, 0)), at,
                                     Z_LINES + 2, FONT_TYPE_1))
                    label->setScale(bump);
            } else if (cell->kind == CELL_ITEM) {
                const auto* item = static_cast<const spItemBlock*>(cell);
                // Food is drawn as the small snake it holds, offset to its cell. A food cell
                // without one falls through to the plain item picture.
                if (item->isFood() && item->food) {
                    drawSnakeSprites(pool_, *item->food, at, Z_LINES, Z_NUMBERS,
                                     now);  // its label shows the food's number
                } else if (engine::Sprite* s = sprite(itemFrame(item->itemType), at, Z_LINES)) {
                    s->setScale(item->itemType == ITEM_JEWEL ? 0.65f : 0.5f);
                }
            }
        }
        for (const auto& bar : line->barNodes) {
            if (!bar) continue;
            const Vec2 at = origin + bar->position;
            spans.push_back({at.x, at.y, at.y + bar->height});
        }
    }
    // Puts bars of the same x next to each other from the bottom up, so the loop below need only
    // compare each bar with the one before. The comparison is exact, because a tolerance here
    // would not give the consistent order std::sort requires.
    std::sort(spans.begin(), spans.end(), [](const BarSpan& a, const BarSpan& b) {
        return a.x != b.x ? a.x < b.x : a.bottom < b.bottom;
    });
    size_t barsUsed = 0;
    for (size_t i = 0; i < spans.size();) {
        BarSpan joined = spans[i++];
        // Spans 0 to 128, 128 to 256 and 400 to 528 at one x become two bars: 0 to 256 and 400 to
        // 528. Gaps of up to 1 unit are closed as well.
        while (i < spans.size() && std::fabs(spans[i].x - joined.x) < 0.5f &&
               spans[i].bottom <= joined.top + 1.0f) {
            // The maximum matters when a bar lies wholly inside the joined one: the top must not
            // come down.
            joined.top = std::max(joined.top, spans[i++].top);
        }
        showBar(barsUsed++, {joined.x, joined.bottom}, joined.top - joined.bottom);
    }
    // Bars are not pooled, so those left over from a fuller frame must be hidden here.
    for (size_t i = barsUsed; i < bars_.size(); ++i) bars_[i]->setVisible(false);
    // These snakes are drawn with no offset, unlike the food in cells, which is shifted to its
    // cell.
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
        // The counter now equals the number of running timers, so the rings from there on belong
        // to none.
        for (; ring < rings_.size(); ++ring) rings_[ring]->setVisible(false);
    }
    // The score at the top right corner, 10 in from both edges.
    const engine::Size win = screen_->designSize();
    // Anchored at its top right corner, so a longer score grows to the left and stays on screen.
    // The anchor is set on each frame because the label comes from the pool.
    if (uiFontLabel* score = pool_.number(field.score, {win.width - 10.0f, win.height - 10.0f},
                                          Z_NUMBERS, FONT_TYPE_3))
        score->setAnchorPoint({1.0f, 1.0f});

    if (field.tutorialShown) showTutorial(field);
    // The arrow and hand vanish by not being asked for; the label is outside the pool and needs to
    // be switched off.
    if (tutorialLabel_) tutorialLabel_->setVisible(field.tutorialShown);
    if (effects_) effects_->sync(field);

    // Must come before trim, which gives back what this frame left unused.
    pool_.end();
    // A new run (a new field may well take the old one's address, but starts its count anew).
    if (&field != shownField_ || field.stats.frames < shownFrames_) pool_.trim();
    shownField_ = &field;
    // If the last field stopped at frame 5000 and this one is at frame 1, the count has gone back,
    // which marks a new run even at the same address.
    shownFrames_ = field.stats.frames;
}

// An empty begin and end leaves nothing in use, so trim gives back all the pooled sprites and
// labels. Bars, rings and the tutorial label are only hidden and serve the next field.
void playFieldView::clear() {
    pool_.begin();
    pool_.end();
    pool_.trim();
    for (engine::Scale9Sprite* bar : bars_) bar->setVisible(false);
    for (engine::ProgressTimer* ring : rings_) ring->setVisible(false);
    if (tutorialLabel_) tutorialLabel_->setVisible(false);
    if (effects_) effects_->clear();
    // With no field remembered, the next sync takes whatever it gets for a new run.
    shownField_ = nullptr;
    shownFrames_ = 0;
}
