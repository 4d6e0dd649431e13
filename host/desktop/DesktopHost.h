#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "game/flow/TSceneType.h"
#include "host/desktop/FrameReport.h"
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
    // How long a scripted run waits before one frame for the answers in flight.
    void setAnswerWaitCap(std::chrono::milliseconds cap) { _answerWaitCap = cap; }
    static constexpr std::chrono::milliseconds DEFAULT_ANSWER_WAIT_CAP{20000};

private:
    bool prepareFiles();
    bool loadLines();
    // Plays the balance runs with the built-in player and writes the report.
    int runBalance();
    void writeStates(uint64_t frame);
    // A scripted run taps at fixed frames, so before each frame it waits until every answer the
    // services owe has reached the main thread's queue: however busy the machine, an answer
    // lands on the frame it would on an idle one. After one wait runs out the run stops waiting.
    void waitForAnswers(uint64_t frame);
    // Logs once when the title is first drawn, with how much of the way there the intro's
    // designed waits took (the start-up benchmark reads it).
    void noteStartUpTiming(uint64_t frame, TSceneType sceneBefore,
                           std::chrono::steady_clock::time_point frameStart);

    HostOptions _options;
    std::function<void(uint64_t)> _observer;
    uint64_t _framesRun = 0;
    std::chrono::milliseconds _answerWaitCap = DEFAULT_ANSWER_WAIT_CAP;
    bool _waitForAnswers = false;
    bool _titleTimed = false;
    bool _outputFailed = false;  // a --state-at or --screenshot-at file was not written
    double _introWaitMs = 0.0;
    FrameReport _frameReport;
};
