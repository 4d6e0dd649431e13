#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// The geometry strings of sheet plists: "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Nullopt when the
// text does not hold exactly that many numbers in that shape.
struct PlistGeometry {
    [[nodiscard]] static std::optional<Vec2> parsePoint(std::string_view text);
    [[nodiscard]] static std::optional<Size> parseSize(std::string_view text);
    [[nodiscard]] static std::optional<Rect> parseRect(std::string_view text);
};

}  // namespace engine
