#pragma once

#include <string>

#include "_common/ui/ShaderEffect.h"
#include "engine/ui/ImageView.h"

// An image widget drawn through one of the toolkit's effects.
class ImageViewEx : public engine::ui::ImageView {
public:
    enum class ShaderType {
        NotUse = 0,
        Grayscale = 1,
        GaussianBlur = 2,
        Halftone = 3,
        Pixellate = 4,
        Polkadot = 5,
        Sepia = 6,
        Sketch = 7,
        Vignette = 8,
        Trapezoid = 9,
        RoadTrapezoid = 10,
    };

    static ImageViewEx* create();
    static ImageViewEx* create(const std::string& imageFileName,
                               TextureResType type = TextureResType::LOCAL);

    [[nodiscard]] static ShaderEffect effectOf(ShaderType type);
    // The effect goes on the picture's sprite; 9-slice pictures draw without effects.
    void setShader(ShaderType type, float arg1, float arg2, float arg3);
    [[nodiscard]] ShaderType getShaderType() const { return _type; }

private:
    ShaderType _type = ShaderType::NotUse;
};
