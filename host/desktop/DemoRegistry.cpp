/*
 * Keeps one table from scene name to builder function, which both lookup and the listings read, so
 * a scene added there is creatable and listed at once.
 */
#include "host/desktop/DemoRegistry.h"

#include <map>

#include "host/desktop/demos/UiDemoScenes.h"

namespace {

// Built on the first call and constant afterwards. The map sorts its keys, so listings read
// buttons, effects, labels, list, not the order of insertion.
const std::map<std::string, DemoRegistry::Factory>& factories() {
    static const std::map<std::string, DemoRegistry::Factory> table = [] {
        std::map<std::string, DemoRegistry::Factory> t;
        t["list"] = &UiDemoScenes::createList;
        t["buttons"] = &UiDemoScenes::createButtons;
        t["labels"] = &UiDemoScenes::createLabels;
        t["effects"] = &UiDemoScenes::createEffects;
        return t;
    }();
    return table;
}

}  // namespace

engine::Scene* DemoRegistry::create(const std::string& name) {
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

std::vector<std::string> DemoRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories()) out.push_back(name);
    return out;
}

std::string DemoRegistry::namesJoined() {
    std::string out;
    for (const std::string& n : names()) out += (out.empty() ? "" : ", ") + n;
    return out;
}
