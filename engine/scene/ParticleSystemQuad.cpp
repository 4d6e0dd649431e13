/*
 * Draws a particle simulation as textured quads. The create functions only choose which inherited
 * init runs, from a description file or from a ready config and texture. On each draw, the
 * particles in _sim are turned one by one into a quad in the node's space, coloured by the node's
 * displayed colour and opacity, and handed to the renderer in one call with the system's texture
 * and blend. Drawing reads the simulation without advancing it.
 */
#include "engine/scene/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
uint8_t byte(float v) {
    // Clamping comes before the cast because a value outside 0..255 would not fit the byte; 0.5
    // becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createWith<ParticleSystemQuad>(
        [&](ParticleSystemQuad* p) { return p->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ParticleConfig& config, Texture2D* texture) {
    return createWith<ParticleSystemQuad>(
        [&](ParticleSystemQuad* p) { return p->initWithConfig(config, texture); });
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& transform, uint32_t) {
    const auto& particles = _sim.particles();
    if (particles.empty()) return;
    // Kept between calls so its capacity is reused; it is shared by the systems drawn on this
    // thread, so it must be cleared first.
    thread_local std::vector<Quad> quads;
    quads.clear();
    quads.reserve(particles.size());
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    for (const auto& p : particles) {
        if (p.size <= 0.f) continue;
        const float h = p.size * 0.5f;
        const Color4B c{byte(p.color.r * tint.r / 255.f), byte(p.color.g * tint.g / 255.f),
                        byte(p.color.b * tint.b / 255.f), byte(p.color.a * opacity)};
        // Spin is clockwise in degrees, as node rotation.
        const float r = -p.rotation * kDegToRad;
        const float cr = std::cos(r), sr = std::sin(r);
        // The quad is centred on the origin, so this turns it about its own middle before moving
        // it to the particle's position.
        AffineTransform local{cr, sr, -sr, cr, p.pos.x, p.pos.y};
        quads.push_back(
            buildQuad(transform.concat(local), Rect(-h, -h, p.size, p.size), kFullTexture, c));
    }
    renderer.drawQuads({_texture, _sim.config().blend, nullptr}, quads.data(), quads.size());
}

}  // namespace engine
