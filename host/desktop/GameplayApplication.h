#pragma once

#include "engine/base/Application.h"

// Runs the play field until the game's own start-up and title exist: every start begins a run.
class GameplayApplication : public engine::Application {
public:
    explicit GameplayApplication(bool autoplay) : _autoplay(autoplay) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    bool _autoplay;
};
