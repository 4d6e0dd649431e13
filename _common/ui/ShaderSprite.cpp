/*
 * Draws a sprite through an effect's program and keeps that program's uniform values current.
 * setShader() selects the program and stores the arguments, update() runs down the white fade, and
 * visit() writes the time-driven values just before the sprite draws. The shine has its own entry
 * point and a clock that advances in visit(), by the director's frame time.
 */
#include "_common/ui/ShaderSprite.h"

#include <algorithm>

#include "_common/ui/ShaderEffectSources.h"
#include "_common/ui/ShaderProgramFor.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/render/GLProgram.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

ShaderSprite* ShaderSprite::create() {
    return engine::createWith<ShaderSprite>([](ShaderSprite* s) { return s->init(); });
}

ShaderSprite* ShaderSprite::create(const std::string& fileName) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(fileName);
    if (!texture) return nullptr;  // the cache has logged why
    return engine::createWith<ShaderSprite>([texture](ShaderSprite* s) {
        return s->initWithTexture(texture, {{0.f, 0.f}, texture->getContentSize()});
    });
}

ShaderSprite* ShaderSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    // Lets createWithSpriteFrameName() pass on its lookup result unchecked.
    if (!frame) return nullptr;
    return engine::createWith<ShaderSprite>(
        [frame](ShaderSprite* s) { return s->initWithSpriteFrame(frame); });
}

ShaderSprite* ShaderSprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

ShaderEffect ShaderSprite::effectOf(ShaderType type) {
    // The cast checks only the range, so both enums must keep the same order up to ShinyEffect. 13
    // maps to ShinyEffect, while 14 or -1 gives NotUse.
    const int v = static_cast<int>(type);
    // The first fourteen effects share their numbering with this class.
    return v >= 0 && v <= static_cast<int>(ShaderEffect::ShinyEffect) ? static_cast<ShaderEffect>(v)
                                                                      : ShaderEffect::NotUse;
}

float ShaderSprite::random01() {
    // The mask keeps 31 bits and the divisor is 2^31, so the result runs from 0 to 1. The end
    // value 1 is possible because the largest integers round up to 2^31 as floats.
    return static_cast<float>(engine::effectsRandom() & 0x7fffffffu) / 2147483648.f;
}

void ShaderSprite::setShader(ShaderType type, float arg1, float arg2, float arg3) {
    _type = type;
    setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    setOpacityModifyRGB(false);
    engine::GLProgram* program = shaderProgramFor(kCachePrefix, effectOf(type));
    setGLProgram(program);
    // The values are this sprite's own: others drawing with the same effect keep theirs. Set
    // whether or not the program uses them, so every renderer batches this sprite alike.
    engine::UniformValues& values = getUniformValues();
    // Drops what the previous effect left behind, so it has to come before the texture size and
    // the arguments are written.
    values.clear();
    if (program && getTexture()) {
        values.setVec2("textureSize", static_cast<float>(getTexture()->getPixelsWide()),
                       static_cast<float>(getTexture()->getPixelsHigh()));
    }
    if (type == ShaderType::White) _whiteCountdown = arg1;
    setShaderArgValue(arg1, arg2, arg3);
}

// For White the first argument is the fade's length, and changing it here does not restart the
// countdown: with 1 s left, a length of 2 shows 0.5 and a length of 4 shows 0.25.
void ShaderSprite::setShaderArgValue(float arg1, float arg2, float arg3) {
    _args[0] = arg1;
    _args[1] = arg2;
    _args[2] = arg3;
    // The arguments are remembered even without a program; only the uniform values are skipped.
    if (!getGLProgram()) return;
    engine::UniformValues& values = getUniformValues();
    values.setFloat("arg1", _args[0]);
    values.setFloat("arg2", _args[1]);
    values.setFloat("arg3", _args[2]);
}

void ShaderSprite::makeRandomShinyEffect() {
    _type = ShaderType::ShinyEffect;
    // A random value of 0.25 gives a period of 2 s.
    _shinePeriod = 1.f + 4.f * random01();
    setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    setGLProgram(shaderProgramFor(kCachePrefix, ShaderEffect::ShinyEffect));
    // Sprites started together shine at different times.
    _shineClock = _shinePeriod * random01();
    _shineOn = true;
    if (getGLProgram()) getUniformValues().setFloat("timePI", _shineClock);
}

void ShaderSprite::update(float dt) {
    // The fade moves only while update() is called, and this class does not schedule it itself.
    // The clamp keeps the strength from going negative after the end.
    if (_type == ShaderType::White) _whiteCountdown = std::max(0.f, _whiteCountdown - dt);
}

void ShaderSprite::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
                         uint32_t parentFlags) {
    // The values are copied when the sprite draws, so they are brought up to date first.
    if (getGLProgram()) {
        engine::Director* director = engine::Director::getInstance();
        engine::UniformValues& values = getUniformValues();
        if (_shineOn) {
            _shineClock += director->getDeltaTime();
            // Each restart draws a new period, so the gaps between shines vary.
            if (_shineClock > _shinePeriod) {
                _shinePeriod = 1.f + 4.f * random01();
                _shineClock = 0.f;
            }
            values.setFloat("timePI", _shineClock);
        }
        if (_type == ShaderType::White) {
            // A fade time of 0 means no white at all, not a division by zero.
            values.setFloat("arg1", _args[0] > 0.f ? _whiteCountdown / _args[0] : 0.f);
        }
        if (_type == ShaderType::WaterWave) {
            // The time wraps after 1000 counted visits: at 1/60 s per frame it climbs to 16.65 and
            // returns to 0. It follows the nominal frame interval, not the measured one.
            values.setFloat("time_loop", director->getAnimationInterval() *
                                             static_cast<float>(_framesDrawn % 1000));
        }
        // Counts visits with any program set and is not reset by setShader(), so a wave may begin
        // partway through its loop.
        ++_framesDrawn;
    }
    Sprite::visit(renderer, parentTransform, parentFlags);
}
