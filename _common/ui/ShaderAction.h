#pragma once

#include "_common/ui/ShaderEffect.h"
#include "engine/actions/ActionInterval.h"

// Animates the strength ("arg1") of an effect on a sprite over the duration.
class ShaderAction : public engine::ActionInterval {
public:
    enum class Type {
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
        WaterWave = 11,
        Noise = 12,
        Emboss = 13,
        Swirl = 14,
        Pinch = 15,
    };
    static constexpr const char* kCachePrefix = "Type::";

    static ShaderAction* create(Type type, float duration, float from, float to);
    bool init(Type type, float duration, float from, float to);

    [[nodiscard]] static ShaderEffect effectOf(Type type);
    // The fragment of the effect; the plain sprite fragment for NotUse and unknown types.
    [[nodiscard]] static const char* getFragShaderSource(Type type);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    [[nodiscard]] ShaderAction* clone() const override;
    // From and to swapped.
    [[nodiscard]] ShaderAction* reverse() const override;

private:
    Type _type = Type::NotUse;
    float _from = 0.f;
    float _to = 0.f;
};
