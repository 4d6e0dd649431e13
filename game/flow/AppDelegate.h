#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/app/Application.h"

// The game's application delegate: what the engine calls when launching finishes and when the
// app leaves or regains the foreground. A launch shows the intro, which hands over to the main
// scene and the title.
class AppDelegate : public engine::Application {
public:
    // What a host may ask of a launch besides the player's own choices (tests and bots).
    struct Settings {
        // The built-in player steers during runs and taps through the title and alerts.
        bool autoplay = false;
        // A code of the game's language table to play in; empty keeps the saved one.
        std::string language;
        // No intro waits and no title: a run starts at once.
        bool startRun = false;
    };

    AppDelegate() = default;
    explicit AppDelegate(Settings settings) : _settings(std::move(settings)) {}
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    [[nodiscard]] const Settings& getSettings() const { return _settings; }

private:
    // The records are up: the host's language choice is applied over the saved one.
    void applyLanguage();
    bool startRunAtOnce();
    // The built-in player's taps outside runs.
    void stepAutoplay();

    Settings _settings;
    uint64_t _screenFrames = 0;  // frames the current title or alert has been up
    const void* _lastSeen = nullptr;
};
