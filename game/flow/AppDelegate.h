#pragma once

#include <string>
#include <utility>

#include "engine/app/Application.h"

// The game's application delegate: what the engine calls when launching finishes and when the
// app leaves or regains the foreground. Every start begins a run until the title exists.
class AppDelegate : public engine::Application {
public:
    // What a host may ask of a launch besides the player's own choices.
    struct Settings {
        // The built-in player steers.
        bool autoplay = false;
        // A code of the game's language table to play in; empty keeps the saved one.
        std::string language;
    };

    AppDelegate() = default;
    explicit AppDelegate(Settings settings) : _settings(std::move(settings)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    Settings _settings;
};
