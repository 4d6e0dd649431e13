#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/progress/spItemType.h"

class gameLayer;

// Runs played by the built-in player, and the figures a designer tunes difficulty with.
struct balanceRun {
    uint64_t score = 0;
    double playSeconds = 0.0;
    int linesClimbed = 0;
    uint64_t blocksBroken = 0;
    uint64_t foodEaten = 0;
    std::array<uint64_t, ITEM_TYPE_COUNT> itemsTaken{};
    uint64_t snakesLost = 0;
    int difficulty = 0;
    uint64_t frames = 0;
    // Engine objects alive when the run ended: a figure that keeps growing from run to run is
    // a leak.
    int64_t liveRefs = 0;
};

struct balanceOptions {
    int runs = 1;
    uint32_t seed = 1;                        // run i plays with seed + i
    uint64_t maxFramesPerRun = 60 * 60 * 20;  // a run still going after 20 minutes ends there
    // Called about once a second with a line of progress.
    std::function<void(const std::string&)> progress;
};

// Where balance runs are played, one after another.
class balanceTable {
public:
    virtual ~balanceTable() = default;

    // A fresh field for the next run; null when none can be made (no more runs).
    virtual gameLayer* nextRun() = 0;
    // The run just played ended with `score`.
    virtual void runEnded(uint64_t score) = 0;
    // Every run is played.
    virtual void runsDone() = 0;
};

// Plays the runs one after another on the fields the table hands out.
std::vector<balanceRun> playBalanceRuns(balanceTable& table, const balanceOptions& options,
                                        double* framesPerSecond);

// The report: every run, then median, p10 and p90 of each figure.
std::string balanceReportJson(const std::vector<balanceRun>& runs, double framesPerSecond);

// The q-quantile (0..1) of values, by linear interpolation; 0 for none.
double quantile(std::vector<double> values, double q);
