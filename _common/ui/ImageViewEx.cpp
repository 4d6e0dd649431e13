/*
 * Draws an image widget's picture through a shader effect by acting on the sprite inside it.
 * setShader() maps the widget's own effect type to the shared ShaderEffect, fetches the program
 * and stores the values for it on the sprite. Programs are requested under ShaderSprite's cache
 * prefix, while the values belong to the sprite, so two images can use one effect with a different
 * arg1.
 */
#include "_common/ui/ImageViewEx.h"

#include "_common/ui/ShaderProgramFor.h"
#include "_common/ui/ShaderSprite.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

ImageViewEx* ImageViewEx::create() {
    return engine::createWith<ImageViewEx>();
}

ImageViewEx* ImageViewEx::create(const std::string& imageFileName, TextureResType type) {
    return engine::createWith<ImageViewEx>(
        [&](ImageViewEx* v) { return v->init() && v->loadTexture(imageFileName, type); });
}

ShaderEffect ImageViewEx::effectOf(ShaderType type) {
    switch (type) {
        case ShaderType::Grayscale:
            return ShaderEffect::Grayscale;
        case ShaderType::GaussianBlur:
            return ShaderEffect::GaussianBlur;
        case ShaderType::Halftone:
            return ShaderEffect::Halftone;
        case ShaderType::Pixellate:
            return ShaderEffect::Pixellate;
        case ShaderType::Polkadot:
            return ShaderEffect::Polkadot;
        case ShaderType::Sepia:
            return ShaderEffect::Sepia;
        case ShaderType::Sketch:
            return ShaderEffect::Sketch;
        case ShaderType::Vignette:
            return ShaderEffect::Vignette;
        case ShaderType::Trapezoid:
            return ShaderEffect::Trapezoid;
        case ShaderType::RoadTrapezoid:
            return ShaderEffect::RoadTrapezoid;
        // NotUse and a value outside the enum both end at the return below.
        case ShaderType::NotUse:
            break;
    }
    return ShaderEffect::NotUse;
}

void ImageViewEx::setShader(ShaderType type, float arg1, float, float) {
    _type = type;
    if (isScale9Enabled()) {
        engine::logWarning("image view: effects draw on plain pictures only; 9-slice stays plain");
    }
    engine::Sprite* sprite = getSpriteRenderer();
    sprite->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    engine::GLProgram* program = shaderProgramFor(ShaderSprite::kCachePrefix, effectOf(type));
    sprite->setGLProgram(program);
    // The picture's own values: other images with the same effect keep theirs.
    engine::UniformValues& values = sprite->getUniformValues();
    // Values left from an earlier effect must not reach the new one, and without a program the
    // sprite is left with none.
    values.clear();
    if (!program) return;
    // The size is in pixels and is read at this moment, so the picture should be loaded before the
    // effect is set.
    if (engine::Texture2D* t = sprite->getTexture()) {
        values.setVec2("textureSize", static_cast<float>(t->getPixelsWide()),
                       static_cast<float>(t->getPixelsHigh()));
    }
    values.setFloat("arg1", arg1);
}
