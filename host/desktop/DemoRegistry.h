#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The demo scenes the host can show with --demo NAME, one per engine feature family. Each
// family registers its scenes; they double as smoke tests and screenshots.
class DemoRegistry {
public:
    using Factory = std::function<engine::Scene*()>;

    // Null for an unknown name or a scene that failed to build.
    [[nodiscard]] static engine::Scene* create(const std::string& name);
    [[nodiscard]] static std::vector<std::string> names();
    [[nodiscard]] static std::string namesJoined();
};
