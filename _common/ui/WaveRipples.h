#pragma once

#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchAllAtOnce;
class GLProgram;
class RenderTexture;
class Sprite;
}  // namespace engine

// Water ripples over a sprite: a height field at half resolution (at most 320 wide) is stepped
// every frame and bends the sprite's picture into an output texture.
class WaveRipples : public engine::Node {
public:
    static WaveRipples* createWithSprite(engine::Sprite* sprite);
    bool initWithSprite(engine::Sprite* sprite);
    ~WaveRipples() override;

    // Starts a ripple at a point of the sprite (its own units).
    void fireWaveAt(const engine::Vec2& point);
    // Ripples wherever fingers touch or move.
    void enableTouchWave(bool enabled);
    // Runs the simulation and shows the output (both off at creation).
    void setRunning(bool running);
    [[nodiscard]] bool isRunning() const { return _running; }
    void setWaveStrength(float strength) { _strength = strength; }

    [[nodiscard]] const engine::Size& getHeightFieldSize() const { return _fieldSize; }
    [[nodiscard]] float getRatio() const { return _ratio; }
    [[nodiscard]] const engine::Vec2& getRippleOrigin() const { return _origin; }
    [[nodiscard]] bool isRippleRequested() const { return _request; }
    [[nodiscard]] engine::Sprite* getOutputSprite() const { return _output; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    void stepHeightField();
    void applyRipples();

    engine::Sprite* _source = nullptr;                              // retained
    engine::RenderTexture* _current = nullptr;                      // child
    engine::RenderTexture* _previous = nullptr;                     // child
    engine::RenderTexture* _outputTexture = nullptr;                // child
    engine::Sprite* _output = nullptr;                              // child
    engine::GLProgram* _fieldProgram = nullptr;                     // retained
    engine::GLProgram* _rippleProgram = nullptr;                    // retained
    engine::EventListenerTouchAllAtOnce* _touchListener = nullptr;  // retained while on
    engine::Size _sourceSize;
    engine::Size _fieldSize;
    float _ratio = 1.f;
    engine::Vec2 _origin;
    bool _request = false;
    float _strength = 1.f;
    float _clock = 0.f;
    bool _running = false;
};
