#pragma once

#include <string>
#include <utility>

#include "engine/app/Application.h"

// Runs the play field until the game's own start-up and title exist: every start begins a run.
class GameplayApplication : public engine::Application {
public:
    // `language`: a code of the game's language table to play in; empty keeps the saved one.
    GameplayApplication(bool autoplay, std::string language)
        : _autoplay(autoplay), _language(std::move(language)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    bool _autoplay;
    std::string _language;
};
