#pragma once

#include <cstdint>
#include <functional>

#include "host/desktop/HostOptions.h"

// Runs the application on the desktop: sets up the engine from the options, feeds scripted
// input through the view and drives the frame loop.
class DesktopHost {
public:
    // Window size in pixels when there is no window to ask.
    static constexpr float DEFAULT_FRAME_WIDTH = 720.f;
    static constexpr float DEFAULT_FRAME_HEIGHT = 1280.f;

    explicit DesktopHost(HostOptions options);

    // Exit status: 0 when the run ended normally, 1 when the application failed to launch, 2
    // when the options or the input script were bad.
    int run();
    // Called after every frame with its number (tests look at the scene through it).
    void setFrameObserver(std::function<void(uint64_t)> observer) {
        _observer = std::move(observer);
    }
    [[nodiscard]] uint64_t getFramesRun() const { return _framesRun; }

private:
    bool prepareFiles();
    bool loadLines();
    // Plays the balance runs with the built-in player and writes the report.
    int runBalance();
    void writeStates(uint64_t frame) const;

    HostOptions _options;
    std::function<void(uint64_t)> _observer;
    uint64_t _framesRun = 0;
};
