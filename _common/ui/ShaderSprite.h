#pragma once

#include <string>

#include "_common/ui/ShaderEffect.h"
#include "engine/scene/Sprite.h"

// A sprite drawn through one of the toolkit's effects. White fades from full white to none
// over its first argument (in seconds, while the sprite's update runs); the shine brightens
// the sprite briefly at random intervals of 1 to 5 s.
class ShaderSprite : public engine::Sprite {
public:
    enum class ShaderType {
        NotUse = 0,
        Grayscale = 1,
        White = 2,
        GaussianBlur = 3,
        Halftone = 4,
        Pixellate = 5,
        Polkadot = 6,
        Sepia = 7,
        Sketch = 8,
        Vignette = 9,
        Trapezoid = 10,
        RoadTrapezoid = 11,
        WaterWave = 12,
        ShinyEffect = 13,
    };
    static constexpr const char* kCachePrefix = "ShaderType::";

    static ShaderSprite* create();
    static ShaderSprite* create(const std::string& fileName);
    static ShaderSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static ShaderSprite* createWithSpriteFrameName(const std::string& name);

    [[nodiscard]] static ShaderEffect effectOf(ShaderType type);

    virtual void setShader(ShaderType type, float arg1, float arg2, float arg3);
    virtual void setShaderArgValue(float arg1, float arg2, float arg3);
    void makeRandomShinyEffect();

    [[nodiscard]] ShaderType getShaderType() const { return _type; }
    [[nodiscard]] float getWhiteCountdown() const { return _whiteCountdown; }
    [[nodiscard]] bool isShineOn() const { return _shineOn; }
    [[nodiscard]] float getShinePeriod() const { return _shinePeriod; }

    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

private:
    static float random01();

    ShaderType _type = ShaderType::NotUse;
    float _args[3] = {0.f, 0.f, 0.f};
    float _whiteCountdown = 0.f;
    float _shineClock = 0.f;
    float _shinePeriod = 0.f;
    bool _shineOn = false;
    uint64_t _framesDrawn = 0;
};
