#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/UniformValue.h"

namespace engine {

class Texture2D;

// Uniform values by name: a program's defaults, or what one node draws with on top of them.
// Kept sorted by name, so two sets compare equal exactly when they hold the same values.
class UniformValues {
public:
    using Entry = std::pair<std::string, UniformValue>;

    void setFloat(const std::string& name, float v);
    void setVec2(const std::string& name, float x, float y);
    void setVec3(const std::string& name, float x, float y, float z);
    void setVec4(const std::string& name, float x, float y, float z, float w);
    void setInt(const std::string& name, int v);
    // Unit 0 is the node's own texture: units outside 1..7 become 1 (logged). Not retained.
    void setTexture(const std::string& name, Texture2D* texture, int unit);
    void set(const std::string& name, const UniformValue& value);

    // False when there was no such name.
    bool remove(const std::string& name);
    void clear() { _entries.clear(); }

    [[nodiscard]] const UniformValue* find(const std::string& name) const;
    [[nodiscard]] bool empty() const { return _entries.empty(); }
    [[nodiscard]] size_t size() const { return _entries.size(); }
    [[nodiscard]] const std::vector<Entry>& entries() const { return _entries; }

    bool operator==(const UniformValues&) const = default;

private:
    std::vector<Entry> _entries;  // sorted by name, names unique
};

}  // namespace engine
