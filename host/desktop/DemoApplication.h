#pragma once

#include <string>

#include "engine/app/Application.h"

// The application the host runs for a demo: one engine feature's demo scene by name.
class DemoApplication : public engine::Application {
public:
    // `language`: a code of the game's table for the texts demos show; empty keeps English.
    explicit DemoApplication(std::string demo, std::string language = {})
        : _demo(std::move(demo)), _language(std::move(language)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string _demo;
    std::string _language;
};
