#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSimulation.h"

namespace engine {

class Texture2D;
class Value;

// A particle emitter node. Particles live in the node's space (they move with it). A system
// with a finite duration stops emitting when it runs out; with auto-remove on, it leaves its
// parent once its last particle died. Runs while the node is in a running scene.
class ParticleSystem : public Node {
public:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    // Reads a particle description file (found through the search paths); textures it names
    // are relative to its folder. False with one log line when missing or malformed.
    bool initWithFile(const std::string& plistFile);
    // `dirname` is prefixed to the texture file name ("" or ending in "/").
    virtual bool initWithDictionary(const Value& dict, const std::string& dirname);
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

    void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const { return _texture; }
    void setBlendFunc(const BlendFunc& blend) { _sim.config().blend = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return _sim.config().blend; }
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    void setDuration(float seconds) { _sim.config().duration = seconds; }
    [[nodiscard]] float getDuration() const { return _sim.config().duration; }
    void setEmissionRate(float perSecond) { _sim.config().emissionRate = perSecond; }
    [[nodiscard]] float getEmissionRate() const { return _sim.config().emissionRate; }
    void setTotalParticles(int count);
    [[nodiscard]] int getTotalParticles() const { return _sim.config().maxParticles; }
    void setStartColor(const Color4F& c) { _sim.config().startColor = c; }
    void setEndColor(const Color4F& c) { _sim.config().endColor = c; }
    void setStartSize(float s) { _sim.config().startSize = s; }
    void setEndSize(float s) { _sim.config().endSize = s; }
    void setGravity(const Vec2& g) { _sim.config().gravity = g; }
    void setPosVar(const Vec2& v) { _sim.config().positionVar = v; }
    [[nodiscard]] const ParticleConfig& getConfig() const { return _sim.config(); }

    [[nodiscard]] size_t getParticleCount() const { return _sim.particles().size(); }
    [[nodiscard]] bool isActive() const { return _sim.isActive(); }
    void stopSystem() { _sim.stop(); }
    void resetSystem() { _sim.reset(_sim.config()); }
    // The particles as they are now.
    [[nodiscard]] const ParticleSimulation& getSimulation() const { return _sim; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    ParticleSimulation _sim;
    Texture2D* _texture = nullptr;  // retained
    bool _autoRemoveOnFinish = false;
};

}  // namespace engine
