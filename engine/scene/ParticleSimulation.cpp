/*
 * Holds the living particles in one unordered vector and steps them by time. Each update first
 * emits what the elapsed time allows, then ages, moves and recolours every particle, including
 * those just emitted. Emission picks random start and end values once and stores per-second
 * deltas, so later steps only add delta times dt. The config is read live, so changes to rate,
 * limit, duration or gravity act on the next update, while values already drawn into a particle
 * stay.
 */
#include "engine/scene/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Uniform in [-1, 1].
float randomMinus1To1() {
    // The divisor is half of 4294967295: a draw of 0 gives -1, and a draw of 4294967295 gives
    // about 1.
    return static_cast<float>(effectsRandom()) / 2147483647.5f - 1.f;
}

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Each channel gets its own draw and is clamped afterwards: 0.9 with variance 0.3 and a draw of 1
// gives 1.2, stored as 1.
Color4F spread(const Color4F& c, const Color4F& var) {
    return {clamp01(c.r + var.r * randomMinus1To1()), clamp01(c.g + var.g * randomMinus1To1()),
            clamp01(c.b + var.b * randomMinus1To1()), clamp01(c.a + var.a * randomMinus1To1())};
}

}  // namespace

// `config` may be this object's own _config, as when ParticleSystem::resetSystem calls it; the
// self-assignment changes nothing and living particles are dropped.
void ParticleSimulation::reset(const ParticleConfig& config) {
    _config = config;
    _particles.clear();
    _particles.reserve(static_cast<size_t>(std::max(0, config.maxParticles)));
    restart();
}

// Living particles are kept; only the emission clock starts over.
void ParticleSimulation::restart() {
    _active = true;
    _elapsed = 0.f;
    _emitCounter = 0.f;
}

// The order and number of random draws decide what a seeded run produces, so adding or moving a
// draw changes every later particle.
void ParticleSimulation::emitOne() {
    const ParticleConfig& c = _config;
    Particle p;
    p.timeToLive = c.life + c.lifeVar * randomMinus1To1();
    // A variance larger than the lifespan can give a life of zero or less. Such a particle is
    // skipped, which also protects the division below.
    if (p.timeToLive <= 0.f) return;
    p.pos = {c.positionVar.x * randomMinus1To1(), c.positionVar.y * randomMinus1To1()};
    // Turns a total change into a per-second one: size 10 to 30 over 2 seconds gives a delta of
    // 10.
    const float inv = 1.f / p.timeToLive;
    p.color = spread(c.startColor, c.startColorVar);
    const Color4F end = spread(c.endColor, c.endColorVar);
    p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};
    p.size = std::max(0.f, c.startSize + c.startSizeVar * randomMinus1To1());
    if (c.endSize == ParticleConfig::START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.f;
    } else {
        const float endSize = std::max(0.f, c.endSize + c.endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - p.size) * inv;
    }
    p.rotation = c.startSpin + c.startSpinVar * randomMinus1To1();
    const float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
    p.deltaRotation = (endSpin - p.rotation) * inv;
    const float a = (c.angle + c.angleVar * randomMinus1To1()) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float s = c.speed + c.speedVar * randomMinus1To1();
        p.dir = {std::cos(a) * s, std::sin(a) * s};
        p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    } else {
        p.radius = c.startRadius + c.startRadiusVar * randomMinus1To1();
        const float endRadius = c.endRadius + c.endRadiusVar * randomMinus1To1();
        p.deltaRadius = (endRadius - p.radius) * inv;
        p.angle = a;
        // Holds radians per second despite its name, because update adds it straight to `angle`,
        // which is in radians too.
        p.degreesPerSecond =
            (c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
        // Replaces the position drawn from positionVar. The minus signs put the particle opposite
        // its angle: angle 0 with radius 50 starts at (-50, 0).
        p.pos = {-std::cos(a) * p.radius, -std::sin(a) * p.radius};
    }
    _particles.push_back(p);
}

void ParticleSimulation::update(float dt) {
    if (dt < 0.f || !std::isfinite(dt)) return;
    if (_active && _config.emissionRate > 0.f) {
        // Seconds per particle. At 20 per second this is 0.05, so a dt of 0.12 from a zero counter
        // emits two and carries 0.02 over.
        const float rate = 1.f / _config.emissionRate;
        // The counter stands still while the system is full, so a long full spell does not build
        // up a burst.
        if (static_cast<int>(_particles.size()) < _config.maxParticles) _emitCounter += dt;
        while (static_cast<int>(_particles.size()) < _config.maxParticles && _emitCounter > rate) {
            emitOne();
            _emitCounter -= rate;
        }
        _elapsed += dt;
        if (_config.duration != ParticleConfig::DURATION_INFINITY && _elapsed > _config.duration) {
            _active = false;
        }
    } else if (_active && _config.duration != ParticleConfig::DURATION_INFINITY) {
        _elapsed += dt;
        if (_elapsed > _config.duration) _active = false;
    }
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap and `i` stays put, so the moved one is still
            // processed in this pass. Removal is cheap but does not keep the order.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (_config.mode == ParticleConfig::Mode::Gravity) {
            const Vec2 radial = p.pos.normalized();
            // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 accel =
                radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity;
            // Velocity changes before position, so the move already uses this step's acceleration.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

}  // namespace engine
