#pragma once

#include "engine/base/Application.h"

// The application the host runs until the game's own delegate exists: shows the demo scene.
class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
