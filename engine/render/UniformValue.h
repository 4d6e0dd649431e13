#pragma once

#include <array>
#include <cstdint>

namespace engine {

class Texture2D;

// One uniform's value as a program or a node sets it. Equal values draw alike, so two draws
// whose values compare equal may share a batch.
struct UniformValue {
    enum class Type : uint8_t { Float, Vec2, Vec3, Vec4, Int, Texture };

    Type type = Type::Float;
    std::array<float, 4> f{};
    int i = 0;                     // the Int's value, or a Texture's unit
    Texture2D* texture = nullptr;  // not retained; the setter keeps it alive while it draws

    bool operator==(const UniformValue&) const = default;
};

}  // namespace engine
