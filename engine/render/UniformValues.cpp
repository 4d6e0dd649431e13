/*
 * Keeps named uniform values in one vector sorted by name, so lookups are binary searches and two
 * sets can be compared entry by entry. The typed setters build a value and pass it to set(), which
 * alone adds entries and so upholds the order and the uniqueness of names.
 */
#include "engine/render/UniformValues.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Unused components must be zero because equality compares all four: a Vec2 of 1, 2 is stored as
// 1, 2, 0, 0.
UniformValue floats(UniformValue::Type type, float x, float y, float z, float w) {
    UniformValue v;
    v.type = type;
    v.f = {x, y, z, w};
    return v;
}
}  // namespace

void UniformValues::set(const std::string& name, const UniformValue& value) {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), name,
                               [](const Entry& e, const std::string& n) { return e.first < n; });
    if (it != _entries.end() && it->first == name) {
        it->second = value;
        return;
    }
    // The search stopped at the first name not less than the new one, so inserting there keeps the
    // order: "b" goes between "a" and "c".
    _entries.insert(it, {name, value});
}

void UniformValues::setFloat(const std::string& name, float v) {
    set(name, floats(UniformValue::Type::Float, v, 0.f, 0.f, 0.f));
}
void UniformValues::setVec2(const std::string& name, float x, float y) {
    set(name, floats(UniformValue::Type::Vec2, x, y, 0.f, 0.f));
}
void UniformValues::setVec3(const std::string& name, float x, float y, float z) {
    set(name, floats(UniformValue::Type::Vec3, x, y, z, 0.f));
}
void UniformValues::setVec4(const std::string& name, float x, float y, float z, float w) {
    set(name, floats(UniformValue::Type::Vec4, x, y, z, w));
}
void UniformValues::setInt(const std::string& name, int v) {
    UniformValue u;
    u.type = UniformValue::Type::Int;
    u.i = v;
    set(name, u);
}
void UniformValues::setTexture(const std::string& name, Texture2D* texture, int unit) {
    if (unit < 1 || unit > 7) {
        logWarning("shader: texture unit %d for %s is outside 1..7; using 1", unit, name.c_str());
        unit = 1;
    }
    UniformValue u;
    u.type = UniformValue::Type::Texture;
    u.i = unit;
    u.texture = texture;
    set(name, u);
}

bool UniformValues::remove(const std::string& name) {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), name,
                               [](const Entry& e, const std::string& n) { return e.first < n; });
    if (it == _entries.end() || it->first != name) return false;
    _entries.erase(it);
    return true;
}

// The pointer leads into the vector, so a later set(), remove() or clear() may invalidate it.
const UniformValue* UniformValues::find(const std::string& name) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), name,
                               [](const Entry& e, const std::string& n) { return e.first < n; });
    return it != _entries.end() && it->first == name ? &it->second : nullptr;
}

}  // namespace engine
