#pragma once

// Every effect the toolkit's shader classes draw with. Each class numbers its own subset
// (ShaderSprite::ShaderType, ImageViewEx::ShaderType, ShaderAction::Type) and maps onto these.
enum class ShaderEffect {
    NotUse,
    Grayscale,
    White,
    GaussianBlur,
    Halftone,
    Pixellate,
    Polkadot,
    Sepia,
    Sketch,
    Vignette,
    Trapezoid,
    RoadTrapezoid,
    WaterWave,
    ShinyEffect,
    Noise,
    Emboss,
    Swirl,
    Pinch,
};

inline constexpr int kShaderEffectCount = static_cast<int>(ShaderEffect::Pinch) + 1;
