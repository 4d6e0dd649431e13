#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The desktop host's command line.
struct HostOptions {
    bool help = false;
    // Logic only: no renderer at all.
    bool noRender = false;
    // Stop after this many frames; without it the host runs in real time until asked to stop.
    std::optional<uint64_t> frames;
    // Installs the seeded random source.
    std::optional<uint32_t> seed;
    // The writable folder; empty keeps the default.
    std::string dataDir;
    // A separate services server; empty runs one embedded on a free loopback port.
    std::string servicesUrl;
    // Scripted input (see usage()).
    std::string inputFile;
    // Draw offscreen through EGL even when a display exists.
    bool headless = false;
    // Frame size in pixels (window or offscreen); 0 keeps the default.
    int width = 0;
    int height = 0;
    // Screenshots written at the end of the given frames.
    struct Screenshot {
        uint64_t frame = 0;
        std::string file;
    };
    std::vector<Screenshot> screenshots;
    // A demo scene of one engine feature ("input" is the input demo); empty plays the game.
    std::string demo;
    // Play in this language (a code of the game's table: en, ja, ko, es, pt, ru, de, fr, it,
    // zh, or auto), as if the player had picked it; empty keeps the saved choice.
    std::string language;
    // Block lines handed out first in every run.
    std::string linesFile;
    // Start a run at once (every start does so until the title screen exists).
    bool startRun = false;
    // The built-in player steers.
    bool autoplay = false;
    // JSON snapshots of the game after these frames.
    struct StateAt {
        uint64_t frame = 0;
        std::string file;
    };
    std::vector<StateAt> stateAt;
    // Balance runs: play this many runs with the built-in player and write the report.
    std::optional<int> runs;
    std::string reportFile;
    // One line a frame (times, pixels filled, draw calls, scene) written here at the end.
    std::string frameReportFile;

    // Fills `out` from the arguments after the program name. On failure returns false and sets
    // `error` to one line naming the bad argument.
    static bool parse(const std::vector<std::string>& args, HostOptions& out, std::string& error);
    static std::string usage();
};
