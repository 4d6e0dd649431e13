#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/ParticleConfig.h"

namespace engine {

// Emits and moves particles by a ParticleConfig; positions are relative to the emitter.
// Random spreads draw from the engine's system random source, so seeded runs repeat.
class ParticleSimulation {
public:
    struct Particle {
        Vec2 pos;
        Vec2 dir;  // gravity mode: velocity
        Color4F color;
        Color4F deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
    };

    void reset(const ParticleConfig& config);
    // Advances by dt seconds: emits while active, ages, moves and drops dead particles.
    void update(float dt);
    // Stops emitting; living particles run out.
    void stop() { _active = false; }
    // Starts emitting again from the beginning of the duration.
    void restart();

    [[nodiscard]] bool isActive() const { return _active; }
    // Emission is over and no particle is left.
    [[nodiscard]] bool isFinished() const { return !_active && _particles.empty(); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return _particles; }
    [[nodiscard]] const ParticleConfig& config() const { return _config; }
    ParticleConfig& config() { return _config; }

private:
    void emitOne();

    ParticleConfig _config;
    std::vector<Particle> _particles;
    float _elapsed = 0.f;
    float _emitCounter = 0.f;
    bool _active = false;
};

}  // namespace engine
