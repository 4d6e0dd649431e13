/*
 * Reads strings such as "{{1,2},{30,40}}" by flattening them into a list of floats, which the
 * three parse functions copy into a point, a size or a rectangle in written order. Unbalanced
 * braces, a bad number or a wrong count gives nullopt.
 */
#include "engine/render/PlistGeometry.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

namespace {

// Numbers in order, provided the braces balance and commas separate them.
std::optional<std::vector<float>> numbers(std::string_view text, size_t expected) {
    std::vector<float> out;
    int depth = 0;
    std::string token;
    auto take = [&]() -> bool {
        // An empty token is normal: in "{{1,2},{3,4}}" the first closing brace has already taken
        // the 2 when the comma after it arrives.
        if (token.empty()) return true;
        char* end = nullptr;
        const float v = std::strtof(token.c_str(), &end);
        // Refuses trailing characters, as in "12px", and values that are infinite or not a number.
        if (end != token.c_str() + token.size() || !std::isfinite(v)) return false;
        out.push_back(v);
        token.clear();
        return true;
    };
    for (char c : text) {
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // The depth check also rejects "}{", whose braces cancel out in the total.
            if (!take() || --depth < 0) return std::nullopt;
        } else if (c == ',') {
            if (!take()) return std::nullopt;
        } else if (c == ' ' || c == '\t') {
            continue;
        } else {
            token += c;
        }
    }
    if (depth != 0 || !take() || out.size() != expected) return std::nullopt;
    return out;
}

}  // namespace

std::optional<Vec2> PlistGeometry::parsePoint(std::string_view text) {
    auto n = numbers(text, 2);
    if (!n) return std::nullopt;
    return Vec2{(*n)[0], (*n)[1]};
}

std::optional<Size> PlistGeometry::parseSize(std::string_view text) {
    auto n = numbers(text, 2);
    if (!n) return std::nullopt;
    return Size{(*n)[0], (*n)[1]};
}

std::optional<Rect> PlistGeometry::parseRect(std::string_view text) {
    auto n = numbers(text, 4);
    if (!n) return std::nullopt;
    return Rect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

}  // namespace engine
