#pragma once

#include <string>

#include "engine/app/Application.h"

// The application the host runs until the game's own delegate exists: shows the demo scene, or
// one engine feature's demo by name.
class DemoApplication : public engine::Application {
public:
    explicit DemoApplication(std::string demo = {}) : _demo(std::move(demo)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string _demo;
};
