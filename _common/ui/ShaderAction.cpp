/*
 * Runs a shader effect on a sprite as a timed action. startWithTarget() finds the sprite, gives it
 * the effect's program and fixed values, and update() then writes the current strength into that
 * sprite's own uniform values. The program comes from a shared cache, so whatever differs between
 * sprites has to live in those uniform values.
 */
#include "_common/ui/ShaderAction.h"

#include "_common/ui/ShaderEffectSources.h"
#include "_common/ui/ShaderProgramFor.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace {

// Sprites draw with a program of their own; for other targets the first sprite child
// (an image widget's renderer) takes the effect.
engine::Sprite* spriteOf(engine::Node* target) {
    // The target itself wins over its children; of the children, only direct ones are searched, in
    // list order.
    if (auto* s = dynamic_cast<engine::Sprite*>(target)) return s;
    if (!target) return nullptr;
    for (engine::Node* child : target->getChildren()) {
        if (auto* s = dynamic_cast<engine::Sprite*>(child)) return s;
    }
    return nullptr;
}

}  // namespace

ShaderAction* ShaderAction::create(Type type, float duration, float from, float to) {
    return engine::createWith<ShaderAction>(type, duration, from, to);
}

bool ShaderAction::init(Type type, float duration, float from, float to) {
    _type = type;
    _from = from;
    _to = to;
    return initWithDuration(duration);
}

// Mapped case by case because the numbers differ: WaterWave is 11 here but 12 in ShaderEffect,
// where 11 is RoadTrapezoid. A plain cast would pick the wrong effect.
ShaderEffect ShaderAction::effectOf(Type type) {
    switch (type) {
        case Type::Grayscale:
            return ShaderEffect::Grayscale;
        case Type::White:
            return ShaderEffect::White;
        case Type::GaussianBlur:
            return ShaderEffect::GaussianBlur;
        case Type::Halftone:
            return ShaderEffect::Halftone;
        case Type::Pixellate:
            return ShaderEffect::Pixellate;
        case Type::Polkadot:
            return ShaderEffect::Polkadot;
        case Type::Sepia:
            return ShaderEffect::Sepia;
        case Type::Sketch:
            return ShaderEffect::Sketch;
        case Type::Vignette:
            return ShaderEffect::Vignette;
        case Type::Trapezoid:
            return ShaderEffect::Trapezoid;
        case Type::WaterWave:
            return ShaderEffect::WaterWave;
        case Type::Noise:
            return ShaderEffect::Noise;
        case Type::Emboss:
            return ShaderEffect::Emboss;
        case Type::Swirl:
            return ShaderEffect::Swirl;
        case Type::Pinch:
            return ShaderEffect::Pinch;
        case Type::NotUse:
            break;
    }
    return ShaderEffect::NotUse;
}

const char* ShaderAction::getFragShaderSource(Type type) {
    return ShaderEffectSources::fragment(effectOf(type));
}

void ShaderAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    engine::Sprite* sprite = spriteOf(target);
    if (!sprite) {
        engine::logWarning("shader action: the target shows no sprite; nothing to animate");
        return;
    }
    // NotUse also gets a program here, one built from the plain sprite fragment.
    engine::GLProgram* program = shaderProgramFor(kCachePrefix, effectOf(_type));
    sprite->setGLProgram(program);
    sprite->setOpacityModifyRGB(false);
    sprite->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // The target's own values: other sprites animated through the same effect keep theirs.
    if (program && sprite->getTexture()) {
        // Measured once at the start; update() does not refresh it if the sprite changes its
        // texture while the action runs.
        sprite->getUniformValues().setVec2(
            "textureSize", static_cast<float>(sprite->getTexture()->getPixelsWide()),
            static_cast<float>(sprite->getTexture()->getPixelsHigh()));
    }
}

void ShaderAction::update(float t) {
    // NotUse has no strength to animate.
    if (_type == Type::NotUse) return;
    // Looked up again on each update rather than stored, so no pointer to a child is held between
    // frames.
    engine::Sprite* sprite = spriteOf(_target);
    if (!sprite || !sprite->getGLProgram()) return;
    engine::UniformValues& values = sprite->getUniformValues();
    // Linear in t: from 0.2 to 1.0 at t = 0.25 gives 0.4.
    values.setFloat("arg1", _from + (_to - _from) * t);
    // Noise needs a moving clock to change its pattern, taken as frames times frame interval: 120
    // frames at 1/60 s give 2 seconds.
    if (_type == Type::Noise) {
        const engine::Director* d = engine::Director::getInstance();
        values.setFloat("engineTime",
                        static_cast<float>(d->getTotalFrames()) * d->getAnimationInterval());
    }
}

// Copies the settings only; the copy gets its target when it is started.
ShaderAction* ShaderAction::clone() const {
    return create(_type, _duration, _from, _to);
}

ShaderAction* ShaderAction::reverse() const {
    return create(_type, _duration, _to, _from);
}
