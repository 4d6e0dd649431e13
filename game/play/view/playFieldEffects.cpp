/*
 * Turns the effects a field recorded in its last frame into short-lived child nodes: particle
 * bursts, a kill animation, a "+1" label and a bomb circle. sync starts the new ones and then
 * moves the blasts, which are also listed in blasts_ because they must follow their lines. It has
 * to run once for each frame of the field, since every call shows all of the field's effects
 * again.
 */
#include "game/play/view/playFieldEffects.h"

#include <string>

#include "_common/ui/ParticleSystemQuadEx.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/play/model/fieldEffect.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spBlockLine.h"
#include "game/play/view/spKillAnimation.h"

using engine::Vec2;

namespace {

constexpr int Z_KILL = 230;
constexpr int Z_TOP = 1000;

}  // namespace

playFieldEffects* playFieldEffects::create() {
    return engine::createWith<playFieldEffects>();
}

// Balances the retain that bombPicture took for each blast still listed.
playFieldEffects::~playFieldEffects() {
    for (blast& b : blasts_) b.node->release();
}

void playFieldEffects::sync(const gameLayer& field) {
    for (const fieldEffect& effect : field.effects) show(effect);
    // A blast follows its line down the screen; once it removed itself it is let go.
    for (auto it = blasts_.begin(); it != blasts_.end();) {
        // Having no parent is the sign that RemoveSelf has run. The node can still be asked
        // because the list holds its own reference.
        if (it->node->getParent() == nullptr) {
            it->node->release();
            it = blasts_.erase(it);
            continue;
        }
        // When the line is gone the blast stays where it was last put and plays to its end there.
        if (const spBlockLine* line = spBlockLine::getBlockLine(it->lineIdx))
            it->node->setPosition(line->getWorldPosition() + it->local);
        ++it;
    }
}

// Drops the list's references first; the nodes live on as children until removeAllChildren takes
// them. The list must be emptied too, or the next sync would touch released nodes.
void playFieldEffects::clear() {
    for (blast& b : blasts_) b.node->release();
    blasts_.clear();
    removeAllChildren();
}

void playFieldEffects::show(const fieldEffect& effect) {
    switch (effect.kind) {
        case fieldEffect::BLOCK_BREAK:
            burst(BLOCK_BREAK_FILE, effect.position, effect, false);
            break;
        case fieldEffect::HEAD_REMOVED:
            burst(HEAD_REMOVED_FILE, effect.position, effect, true);
            break;
        case fieldEffect::SNAKE_KILLED:
            killAnimation(effect.position);
            break;
        case fieldEffect::JEWEL:
            jewelLabel(effect.position);
            break;
        case fieldEffect::BOMB:
            bombPicture(effect);
            break;
    }
}

void playFieldEffects::burst(const char* file, const Vec2& at, const fieldEffect& effect,
                             bool tinted) {
    ParticleSystemQuadEx* particles = ParticleSystemQuadEx::create(file);
    if (!particles) return;
    if (tinted) {
        // The snake's colour; the file's own fading is kept.
        const engine::ParticleConfig& config = particles->getConfig();
        // Only the alphas come from the file, so a burst that fades from 1 to 0 still does so in
        // the snake's colour.
        engine::Color4F start = effect.color;
        engine::Color4F end = effect.color;
        start.a = config.startColor.a;
        end.a = config.endColor.a;
        particles->setStartColor(start);
        particles->setEndColor(end);
    }
    // Without this a finished burst would stay a child and still be counted by playing().
    particles->setAutoRemoveOnFinish(true);
    particles->setScale(2.0f);
    particles->setPosition(at);
    addChild(particles, Z_TOP);
}

void playFieldEffects::killAnimation(const Vec2& at) {
    if (spKillAnimation* animation = spKillAnimation::create(at)) addChild(animation, Z_KILL);
}

void playFieldEffects::jewelLabel(const Vec2& at) {
    uiFontLabel* label = uiFontLabel::create(FONT_TYPE_3);
    if (!label) return;
    label->setString("+1");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScale(0.8f);
    label->setPosition(at);
    addChild(label, Z_TOP);
    // Rises 50 units in half a second from where the jewel was, without following the line.
    label->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, {0.0f, 50.0f}),
                                              engine::RemoveSelf::create()));
}

void playFieldEffects::bombPicture(const fieldEffect& effect) {
    engine::Sprite* circle = engine::Sprite::createWithSpriteFrameName("circle_64");
    if (!circle) return;
    circle->setColor({255, 0, 0});
    circle->setOpacity(128);
    circle->setScale(0.0f);
    if (engine::Sprite* centre = engine::Sprite::createWithSpriteFrameName("white_circle")) {
        const engine::Size size = circle->getContentSize();
        // The centre is a child of the circle, so it is placed in the circle's own coordinates and
        // grows with it, at a quarter of its scale.
        centre->setPosition(size.width * 0.5f, size.height * 0.5f);
        centre->setScale(0.25f);
        centre->setColor({255, 0, 0});
        centre->setOpacity(128);
        circle->addChild(centre, 10);
    }
    const spBlockLine* line = spBlockLine::getBlockLine(effect.lineIdx);
    const Vec2 origin = line ? line->getWorldPosition() : Vec2();
    circle->setPosition(effect.position);
    addChild(circle, Z_TOP);
    // The list's own reference: RemoveSelf drops the parent's, and sync must still be able to read
    // the node afterwards.
    circle->retain();
    // With the line at (0, 300) and the bomb at (120, 340), local is (120, 40); once the line is
    // at 290, sync puts the blast at (120, 330).
    blasts_.push_back({circle, effect.lineIdx, effect.position - origin});
    // A range of 160 ends at scale 2 * 160 / 64 = 5, which makes a picture 64 wide 320 wide, twice
    // the range.
    circle->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 2.0f * effect.range / 64.0f),
                                 engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
}
