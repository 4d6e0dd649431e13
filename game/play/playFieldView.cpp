#include "game/play/playFieldView.h"

#include <algorithm>
#include <string>

#include "_common/PointUtil.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/play/gameLayer.h"
#include "game/play/playFieldEffects.h"
#include "game/play/spBar.h"
#include "game/play/spBlock.h"
#include "game/play/spBlockLine.h"
#include "game/play/spItemBlock.h"
#include "game/play/spSnake.h"
#include "game/play/spTimer.h"
#include "game/play/spTimerPanel.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"

using engine::Vec2;

namespace {

constexpr const char* SHEET = "image/img_game.plist";
constexpr const char* FONT = "fonts/PT_Caption.fnt";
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
    return type >= 1 && type <= 7 ? frames[type] : "";
}

}  // namespace

playFieldView* playFieldView::create() {
    return engine::createWith<playFieldView>();
}

bool playFieldView::init() {
    if (!engine::Node::init()) return false;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (!cache.getSpriteFrameByName("block3")) cache.addSpriteFramesWithFile(SHEET);
    effects_ = playFieldEffects::create();
    if (effects_) addChild(effects_, Z_EFFECTS);
    return true;
}

engine::Sprite* playFieldView::sprite(const std::string& frame, const Vec2& at, int z) {
    if (frame.empty()) return nullptr;
    engine::Sprite* s = nullptr;
    if (spritesUsed_ < sprites_.size()) {
        s = sprites_[spritesUsed_];
        if (spriteFrames_[spritesUsed_] != frame) {
            s->setSpriteFrame(frame);
            spriteFrames_[spritesUsed_] = frame;
        }
    } else {
        s = engine::Sprite::createWithSpriteFrameName(frame);
        if (!s) return nullptr;
        addChild(s, z);
        sprites_.push_back(s);
        spriteFrames_.push_back(frame);
    }
    ++spritesUsed_;
    s->setVisible(true);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(at);
    s->setLocalZOrder(z);
    s->setRotation(0.0f);
    s->setScale(1.0f);
    s->setColor(engine::Color3B::WHITE);
    s->setOpacity(255);
    return s;
}

engine::Label* playFieldView::number(int value, const Vec2& at, int z) {
    engine::Label* label = nullptr;
    if (labelsUsed_ < labels_.size()) {
        label = labels_[labelsUsed_];
    } else {
        label = engine::Label::createWithBMFont(FONT, std::to_string(value));
        if (!label) return nullptr;
        addChild(label, z);
        labels_.push_back(label);
        labelValues_.push_back(value);
    }
    if (labelValues_[labelsUsed_] != value) {
        label->setString(std::to_string(value));
        labelValues_[labelsUsed_] = value;
    }
    ++labelsUsed_;
    label->setVisible(true);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setLocalZOrder(z);
    return label;
}

void playFieldView::drawSnake(const spSnake& snake, const Vec2& origin, int z) {
    const skinManager* skins = skinManager::getInstance();
    // A food visual counts its number in bodyCnt but has one sprite.
    const int parts = std::min(snake.bodyCnt, static_cast<int>(snake.bodies.size()));
    for (int i = parts - 1; i >= 0; --i) {
        const snakeBodyPart& part = snake.bodies[static_cast<size_t>(i)];
        if (!part.visible) continue;
        const skinBodyLook look = skins->getBodyLook(snake.skinIdx, snake.colorIdx, i);
        const Vec2 at = origin + snake.position + part.position;
        engine::Sprite* s = sprite(look.frame, at, z + (i == 0 ? 1 : 0));
        if (!s) continue;
        s->setScale(look.scale.x, look.scale.y);
        s->setRotation(part.rotation);
        if (look.tinted) s->setColor(look.color);
        if (look.anchorBottom && i > 0) {
            // Stretched from this part up to the one before it, so the body reads as a line.
            const Vec2 previous =
                i == 1 ? Vec2() : snake.bodies[static_cast<size_t>(i - 1)].position;
            const float height = s->getContentSize().height;
            s->setAnchorPoint({0.5f, 0.0f});
            s->setRotation(PointUtil::getInstance()->getAngle360Node(part.position, previous));
            if (height > 0.0f) s->setScaleY(part.position.distance(previous) / height);
        }
        if (!look.tailFrame.empty() && i == parts - 1 && parts >= 2) {
            // The last part shows the tail picture instead of its own.
            s->setOpacity(0);
            if (engine::Sprite* tail = sprite(look.tailFrame, at, z)) {
                tail->setRotation(part.rotation);
                tail->setScale(look.scale.x, look.scale.y);
                tail->setOpacity(100);
                if (look.tinted) tail->setColor(look.color);
            }
        }
    }
    if (snake.labelVisible)
        number(snake.labelNumber, origin + snake.position + Vec2(0.0f, 40.0f), Z_NUMBERS);
    const Vec2 head = origin + snake.position;
    if (snake.magnetShown) {
        if (engine::Sprite* circle = sprite("circle_64", head, z - 1)) {
            circle->setScale(2.0f * itemManager::getInstance()->getMagnetRange() / 64.0f);
            circle->setColor({0, 255, 0});
            circle->setOpacity(32);
        }
        if (engine::Sprite* mark = sprite("magnet_mode", head, z + 2)) mark->setScale(0.5f);
    }
    if (snake.boosterShown) sprite("booster_mode", head, z + 2);
}

void playFieldView::sync(const gameLayer& field) {
    spritesUsed_ = 0;
    labelsUsed_ = 0;
    for (const auto& [index, line] : spBlockLine::lines()) {
        const Vec2 origin = line->getWorldPosition();
        for (int col = 0; col < 5; ++col) {
            const spCellBase* cell = line->getCellInstance(col);
            if (!cell || !cell->isAttached()) continue;
            const Vec2 at = origin + cell->position;
            if (cell->kind == spCellBase::KIND_BLOCK) {
                const auto* block = static_cast<const spBlock*>(cell);
                if (engine::Sprite* s = sprite("block3", at, Z_LINES)) {
                    s->setColor(block->getColor());
                    s->setScale(block->bumpScaleAfter(field.stats.frames - block->bumpFrame));
                }
                number(block->number, at, Z_LINES + 1);
            } else if (cell->kind == spCellBase::KIND_ITEM) {
                const auto* item = static_cast<const spItemBlock*>(cell);
                if (item->isFood() && item->food) {
                    drawSnake(*item->food, at, Z_LINES);  // its label shows the food's number
                } else if (engine::Sprite* s = sprite(itemFrame(item->itemType), at, Z_LINES)) {
                    s->setScale(item->itemType == 6 ? 0.65f : 0.5f);
                }
            }
        }
        for (const auto& bar : line->barNodes) {
            if (!bar) continue;
            const Vec2 at = origin + bar->position + Vec2(0.0f, bar->height * 0.5f);
            if (engine::Sprite* s = sprite("bar_8_40", at, Z_LINES)) {
                const engine::Size size = s->getContentSize();
                if (size.width > 0.0f && size.height > 0.0f)
                    s->setScale(8.0f / size.width, bar->height / size.height);
            }
        }
    }
    for (const spSnake* snake : field.snakes) drawSnake(*snake, {}, Z_SNAKES);
    for (const spSnake* snake : field.newSnakes) drawSnake(*snake, {}, Z_SNAKES);
    for (const spSnake* food : field.flyingFoods) drawSnake(*food, {}, Z_FLYING);
    // Running timed items, in a row at the bottom left.
    if (const spTimerPanel* panel = field.getTimerPanel()) {
        for (const spTimer* timer : panel->timers) {
            if (engine::Sprite* icon = sprite(itemFrame(timer->itemKind),
                                              panel->position + timer->position, Z_NUMBERS))
                icon->setScale(0.6f);
        }
    }
    // The score at the top right corner, 10 in from both edges.
    const engine::Size win = GameManager::getInstance()->winSize;
    if (engine::Label* score = number(static_cast<int>(field.score),
                                      {win.width - 10.0f, win.height - 10.0f}, Z_NUMBERS))
        score->setAnchorPoint({1.0f, 1.0f});

    if (effects_) effects_->sync(field);

    for (size_t i = spritesUsed_; i < sprites_.size(); ++i) sprites_[i]->setVisible(false);
    for (size_t i = labelsUsed_; i < labels_.size(); ++i) labels_[i]->setVisible(false);
}
