/*
 * Hands out sprites and labels by order of request: the nth request after begin() gets the nth
 * pooled object, whatever it showed before. Objects are created only when a frame needs more than
 * exist. end() hides the surplus and trim() removes it, both judging by the used counts, which
 * stay valid until the next begin().
 */
#include "game/play/spritePool.h"

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace {
constexpr const char* FONT = "fonts/PT_Caption.fnt";
}

void spritePool::begin() {
    spritesUsed_ = 0;
    labelsUsed_ = 0;
}

void spritePool::end() {
    for (size_t i = spritesUsed_; i < sprites_.size(); ++i) sprites_[i]->setVisible(false);
    for (size_t i = labelsUsed_; i < labels_.size(); ++i) labels_[i]->setVisible(false);
}

void spritePool::trim() {
    // The surplus leaves the parent before the vectors shrink, as the pointers are read from them.
    // Each name or value vector is cut to the same length as its object vector, because they share
    // indices.
    for (size_t i = spritesUsed_; i < sprites_.size(); ++i) parent_->removeChild(sprites_[i], true);
    for (size_t i = labelsUsed_; i < labels_.size(); ++i) parent_->removeChild(labels_[i], true);
    sprites_.resize(spritesUsed_);
    spriteFrames_.resize(spritesUsed_);
    labels_.resize(labelsUsed_);
    labelValues_.resize(labelsUsed_);
}

engine::Sprite* spritePool::sprite(const std::string& frame, const engine::Vec2& at, int z) {
    if (frame.empty()) return nullptr;
    engine::Sprite* s = nullptr;
    if (spritesUsed_ < sprites_.size()) {
        s = sprites_[spritesUsed_];
        // The stored name avoids setting a frame that the slot already shows.
        if (spriteFrames_[spritesUsed_] != frame) {
            s->setSpriteFrame(frame);
            spriteFrames_[spritesUsed_] = frame;
        }
    } else {
        s = engine::Sprite::createWithSpriteFrameName(frame);
        // The used count has not moved yet, so the next request tries the same slot.
        if (!s) return nullptr;
        parent_->addChild(s, z);
        sprites_.push_back(s);
        spriteFrames_.push_back(frame);
    }
    ++spritesUsed_;
    // The last user of this slot may have tinted, scaled or faded the sprite, so all of this is
    // reset on every request. Callers must apply their own changes after the call.
    s->setVisible(true);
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

engine::Label* spritePool::number(int value, const engine::Vec2& at, int z) {
    engine::Label* label = nullptr;
    if (labelsUsed_ < labels_.size()) {
        label = labels_[labelsUsed_];
    } else {
        label = engine::Label::createWithBMFont(FONT, std::to_string(value));
        if (!label) return nullptr;
        parent_->addChild(label, z);
        labels_.push_back(label);
        labelValues_.push_back(value);
    }
    // A label just created already has its value stored, so its text is not set twice.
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
