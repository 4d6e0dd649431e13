#pragma once

#include <string>

#include "engine/scene/ParticleSystem.h"

namespace engine {

// A particle system drawn as one textured, tinted, spinning quad per particle.
class ParticleSystemQuad : public ParticleSystem {
public:
    ParticleSystemQuad() = default;

    // Null with one log line when the file is missing or malformed.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ParticleConfig& config, Texture2D* texture);

    void draw(Renderer& renderer, const AffineTransform& transform, uint32_t flags) override;
};

}  // namespace engine
