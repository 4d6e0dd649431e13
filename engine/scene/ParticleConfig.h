#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/BlendFunc.h"

namespace engine {

class Value;

// A particle system's description, as particle files store it (the common designer keys).
// Angles in degrees, times in seconds, sizes and distances in design units, colours 0..1.
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };
    static constexpr float DURATION_INFINITY = -1.f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.f;

    int maxParticles = 0;
    float duration = DURATION_INFINITY;
    Mode mode = Mode::Gravity;
    float emissionRate = 0.f;
    float angle = 0.f, angleVar = 0.f;
    float life = 1.f, lifeVar = 0.f;
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar = 0.f;
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;
    Vec2 sourcePosition;
    Vec2 positionVar;
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    // Radius mode: particles start at startRadius and move to endRadius while turning.
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = 0.f, endRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
    // Texture: a file relative to the description's folder, or embedded gzip+base64 PNG data.
    std::string textureFileName;
    std::string textureImageData;

    // False with one log line (naming `source`) when the dictionary is not a usable description.
    bool initWithDictionary(const Value& dict, const std::string& source);
};

}  // namespace engine
