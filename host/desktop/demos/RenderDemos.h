#pragma once

#include <span>
#include <string>

namespace engine {
class Scene;
}

// The demo scenes, one engine feature each, in the order the help lists them.
struct DemoEntry {
    const char* name;
    engine::Scene* (*create)();
};
std::span<const DemoEntry> demoTable();

// The demo scene of that name; null for an unknown name.
engine::Scene* createRenderDemo(const std::string& name);
