/*
 * Fills a ParticleConfig from a parsed dictionary, reading each numeric field through one helper
 * that puts a default in place of a missing or non-finite number. Checks that can reject the
 * description run first: the value must be a map, maxParticles must be in range and emitterType
 * must be known. After those nothing fails, and bad blend factors only cause a warning and a
 * fallback. ParticleSystem runs this on a local config and hands it to the simulation only on
 * success.
 */
#include "engine/scene/ParticleConfig.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/Value.h"

namespace engine {

namespace {

// `def` serves three cases: the key is absent, asFloat falls back to it, or the result is NaN or
// infinite. Later range checks and arithmetic can therefore rely on finite input.
float number(const Value& d, const char* key, float def) {
    const Value* v = d.find(key);
    if (!v) return def;
    const float f = v->asFloat(def);
    return std::isfinite(f) ? f : def;
}

// Builds four keys from the prefix, so "startColor" reads "startColorRed" through
// "startColorAlpha". Each channel falls back separately, and a file may give only some of them.
Color4F color(const Value& d, const char* prefix, Color4F def) {
    const std::string p = prefix;
    return {number(d, (p + "Red").c_str(), def.r), number(d, (p + "Green").c_str(), def.g),
            number(d, (p + "Blue").c_str(), def.b), number(d, (p + "Alpha").c_str(), def.a)};
}

}  // namespace

// Fields are written as they are read, so a rejected emitterType leaves maxParticles and duration
// already changed. Discard the object when this returns false.
bool ParticleConfig::initWithDictionary(const Value& d, const std::string& source) {
    if (d.getType() != Value::Type::Map) {
        logError("particles: %s is not a particle description", source.c_str());
        return false;
    }
    // The default of -1 makes a missing key fail the same range check as a bad value. The upper
    // limit bounds the memory that the simulation reserves.
    const float maxCount = number(d, "maxParticles", -1.f);
    if (maxCount < 1.f || maxCount > 100000.f) {
        logError("particles: %s has no usable maxParticles", source.c_str());
        return false;
    }
    maxParticles = static_cast<int>(maxCount);
    duration = number(d, "duration", DURATION_INFINITY);
    const int type = static_cast<int>(number(d, "emitterType", 0.f));
    if (type != 0 && type != 1) {
        logError("particles: %s has emitterType %d (0 or 1 expected)", source.c_str(), type);
        return false;
    }
    mode = type == 0 ? Mode::Gravity : Mode::Radius;
    angle = number(d, "angle", 0.f);
    angleVar = number(d, "angleVariance", 0.f);
    life = number(d, "particleLifespan", 1.f);
    lifeVar = number(d, "particleLifespanVariance", 0.f);
    startSize = number(d, "startParticleSize", 0.f);
    startSizeVar = number(d, "startParticleSizeVariance", 0.f);
    // Without this key the particle keeps its starting size, since the default is the marker that
    // emitOne compares against.
    endSize = number(d, "finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    endSizeVar = number(d, "finishParticleSizeVariance", 0.f);
    startSpin = number(d, "rotationStart", 0.f);
    startSpinVar = number(d, "rotationStartVariance", 0.f);
    endSpin = number(d, "rotationEnd", 0.f);
    endSpinVar = number(d, "rotationEndVariance", 0.f);
    sourcePosition = {number(d, "sourcePositionx", 0.f), number(d, "sourcePositiony", 0.f)};
    positionVar = {number(d, "sourcePositionVariancex", 0.f),
                   number(d, "sourcePositionVariancey", 0.f)};
    startColor = color(d, "startColor", {1, 1, 1, 1});
    startColorVar = color(d, "startColorVariance", {0, 0, 0, 0});
    endColor = color(d, "finishColor", {1, 1, 1, 0});
    endColorVar = color(d, "finishColorVariance", {0, 0, 0, 0});
    const auto src = static_cast<uint32_t>(number(d, "blendFuncSource", BlendFunc::SRC_ALPHA));
    const auto dst =
        static_cast<uint32_t>(number(d, "blendFuncDestination", BlendFunc::ONE_MINUS_SRC_ALPHA));
    // The factors are accepted or replaced as a pair, so one invalid value also discards the
    // other.
    if (BlendFunc::isValidFactor(src) && BlendFunc::isValidFactor(dst)) {
        blend = {src, dst};
    } else {
        logWarning("particles: %s has blend factors %u/%u; using normal alpha blending",
                   source.c_str(), src, dst);
        blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
    gravity = {number(d, "gravityx", 0.f), number(d, "gravityy", 0.f)};
    speed = number(d, "speed", 0.f);
    speedVar = number(d, "speedVariance", 0.f);
    radialAccel = number(d, "radialAcceleration", 0.f);
    radialAccelVar = number(d, "radialAccelVariance", 0.f);
    tangentialAccel = number(d, "tangentialAcceleration", 0.f);
    tangentialAccelVar = number(d, "tangentialAccelVariance", 0.f);
    startRadius = number(d, "maxRadius", 0.f);
    startRadiusVar = number(d, "maxRadiusVariance", 0.f);
    endRadius = number(d, "minRadius", 0.f);
    endRadiusVar = number(d, "minRadiusVariance", 0.f);
    rotatePerSecond = number(d, "rotatePerSecond", 0.f);
    rotatePerSecondVar = number(d, "rotatePerSecondVariance", 0.f);
    // The default rate keeps about maxParticles alive: 200 particles living 4 seconds give 50 per
    // second. A lifespan of zero or less counts as 1 second here, which avoids dividing by zero,
    // but `life` itself stays as read.
    const float lifeForRate = life > 0.f ? life : 1.f;
    emissionRate = number(d, "emissionRate", static_cast<float>(maxParticles) / lifeForRate);
    if (emissionRate < 0.f) emissionRate = 0.f;
    textureFileName = d["textureFileName"].asString();
    textureImageData = d["textureImageData"].asString();
    return true;
}

}  // namespace engine
