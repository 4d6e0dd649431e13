#pragma once

#include <string>

#include "engine/base/Application.h"

// The application the host runs until the game's own delegate exists: shows the demo scene.
class DemoApplication : public engine::Application {
public:
    // An empty name shows the default demo scene; others come from the demo registry.
    explicit DemoApplication(std::string demoName = {}) : _demoName(std::move(demoName)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string _demoName;
};
