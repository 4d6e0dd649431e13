/*
 * Hands out nodes by position: the nth sprite request of a frame gets the nth sprite, whatever it
 * showed before, and a new node is made only when the list runs out. Each label type has a list
 * and a count of its own. The order is begin(), requests, end() and, if wanted, trim(); the counts
 * stay valid after end() for trim() and the statistics.
 */
#include "game/play/view/spritePool.h"

#include "engine/scene/Sprite.h"

void spritePool::begin() {
    spritesUsed_ = 0;
    for (labels& kind : labels_) kind.used = 0;
}

void spritePool::end() {
    for (size_t i = spritesUsed_; i < sprites_.size(); ++i) sprites_[i]->setVisible(false);
    for (labels& kind : labels_)
        for (size_t i = kind.used; i < kind.nodes.size(); ++i) kind.nodes[i]->setVisible(false);
}

void spritePool::trim() {
    for (size_t i = spritesUsed_; i < sprites_.size(); ++i) parent_->removeChild(sprites_[i], true);
    // The frame names run parallel to the sprites, so both lists must shrink together.
    sprites_.resize(spritesUsed_);
    spriteFrames_.resize(spritesUsed_);
    for (labels& kind : labels_) {
        for (size_t i = kind.used; i < kind.nodes.size(); ++i)
            parent_->removeChild(kind.nodes[i], true);
        kind.nodes.resize(kind.used);
        kind.values.resize(kind.used);
    }
}

size_t spritePool::labelsShown() const {
    size_t shown = 0;
    for (const labels& kind : labels_) shown += kind.used;
    return shown;
}

engine::Sprite* spritePool::sprite(const std::string& frame, const engine::Vec2& at, int z) {
    if (frame.empty()) return nullptr;
    engine::Sprite* s = nullptr;
    if (spritesUsed_ < sprites_.size()) {
        s = sprites_[spritesUsed_];
        // The picture is switched only when the name differs, so a slot that shows the same thing
        // frame after frame keeps it untouched.
        if (spriteFrames_[spritesUsed_] != frame) {
            s->setSpriteFrame(frame);
            spriteFrames_[spritesUsed_] = frame;
        }
    } else {
        s = engine::Sprite::createWithSpriteFrameName(frame);
        // Returns before the count moves on, so the next request tries this same slot.
        if (!s) return nullptr;
        parent_->addChild(s, z);
        sprites_.push_back(s);
        spriteFrames_.push_back(frame);
    }
    ++spritesUsed_;
    s->setVisible(true);
    // The slot may have served something quite different, such as a tinted, stretched or additive
    // sprite, so every property that callers change is put back here.
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(at);
    s->setLocalZOrder(z);
    s->setRotation(0.0f);
    s->setScale(1.0f);
    s->setColor(engine::Color3B::WHITE);
    s->setOpacity(255);
    s->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    return s;
}

uiFontLabel* spritePool::number(unsigned long long value, const engine::Vec2& at, int z,
                                TFONTTYPE type) {
    // The remainder keeps the index within the five lists.
    labels& kind = labels_[static_cast<size_t>(type) % labels_.size()];
    uiFontLabel* label = nullptr;
    if (kind.used < kind.nodes.size()) {
        label = kind.nodes[kind.used];
        if (kind.values[kind.used] != value) {
            label->setNumber(value, false);
            kind.values[kind.used] = value;
        }
    } else {
        label = uiFontLabel::create(type);
        if (!label) return nullptr;
        label->setNumber(value, false);
        parent_->addChild(label, z);
        kind.nodes.push_back(label);
        kind.values.push_back(value);
    }
    ++kind.used;
    label->setVisible(true);
    label->setScale(1.0f);  // the font type's own size
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setLocalZOrder(z);
    return label;
}
