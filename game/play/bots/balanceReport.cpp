/*
 * Plays a series of games with the built-in player as fast as the machine allows, then turns the
 * collected figures into a JSON report. The balance table supplies each run's field and is told
 * when a run and the whole series end; the loop steps the player and the field with a fixed frame
 * time until the field pauses or the frame limit is reached. Game time is therefore counted in
 * frames, while the wall clock serves only progress lines and the speed figure. The report lists
 * the runs one by one and sums them up as quantiles.
 */
#include "game/play/bots/balanceReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "game/play/bots/autoPlayer.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spSnake.h"
#include "game/progress/spItemType.h"

namespace {

// Fixed step, so a run's course does not depend on how fast the machine is.
constexpr float FRAME = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

// Interpolates between the two nearest sorted values. For {10, 20, 30, 40} and q 0.9 the place is
// 0.9 * 3 = 2.7, giving 30 + 10 * 0.7 = 37. The list is taken by value because it is sorted here.
// An empty list gives 0.
double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto low = static_cast<size_t>(at);
    // At q 1, or with a single value, low is already the last index; the limit keeps high inside
    // the list.
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

std::vector<balanceRun> playBalanceRuns(balanceTable& table, const balanceOptions& options,
                                        double* framesPerSecond) {
    std::vector<balanceRun> runs;
    const auto start = Clock::now();
    auto lastReport = start;
    uint64_t totalFrames = 0;
    for (int i = 0; i < options.runs; ++i) {
        // Reseeded before the field is fetched, so run i starts from seed + i however many random
        // numbers the earlier runs drew. With seed 100, the run at i 3 uses 103.
        engine::installSeededRandom(options.seed + static_cast<uint32_t>(i));
        gameLayer* field = table.nextRun();
        // A table with no further run ends the series early; the result then holds fewer runs than
        // were asked for, and runsDone is still called.
        if (field == nullptr) break;
        autoPlayer player(field);
        balanceRun run;
        while (!field->paused && run.frames < options.maxFramesPerRun) {
            // The player acts before the update, so its touches take effect in the same frame.
            player.step();
            field->update(FRAME);
            ++run.frames;
            // The highest index is kept over all frames, because the snake that reached it may be
            // gone by the end.
            for (const spSnake* snake : field->snakes)
                run.linesClimbed = std::max(run.linesClimbed, snake->curLineIdx);
            // The clock is looked at once in 1024 frames to keep the loop quick, and a line is
            // sent at most once a second.
            if (options.progress && (run.frames & 1023) == 0) {
                const auto now = Clock::now();
                if (seconds(now - lastReport) >= 1.0) {
                    lastReport = now;
                    const double elapsed = seconds(now - start);
                    const double fps = static_cast<double>(totalFrames + run.frames) / elapsed;
                    // The current run counts as half done, which also avoids dividing by zero in
                    // the first one. At i 2 after 10 s that is 10 / 2.5 = 4 s a run, so with 10
                    // runs the line says 4 * 8 = 32 s left.
                    const double perRun = elapsed / (static_cast<double>(i) + 0.5);
                    char line[160];
                    std::snprintf(
                        line, sizeof line, "runs %d of %d, %.0f frames/s, about %.0f s left", i,
                        options.runs, fps, perRun * static_cast<double>(options.runs - i));
                    options.progress(line);
                }
            }
        }
        // The figures are copied out before runEnded, after which this loop no longer touches the
        // field.
        run.score = field->score;
        run.playSeconds = static_cast<double>(run.frames) * FRAME;
        run.blocksBroken = field->stats.blocksBroken;
        run.foodEaten = field->stats.foodEaten;
        run.itemsTaken = field->stats.itemsTaken;
        run.snakesLost = field->stats.snakesLost;
        // Difficulty lives in the shared blockMaker and not in the field, so it is read before the
        // next run can change it.
        run.difficulty = blockMaker::getInstance()->difficulty;
        run.liveRefs = engine::Ref::liveCount();
        totalFrames += run.frames;
        table.runEnded(run.score);
        runs.push_back(run);
    }
    table.runsDone();
    const double elapsed = seconds(Clock::now() - start);
    // The pointer is optional. The zero guard keeps infinity out of the report, which rapidjson's
    // writer refuses by default.
    if (framesPerSecond)
        *framesPerSecond = elapsed > 0.0 ? static_cast<double>(totalFrames) / elapsed : 0.0;
    if (options.progress) {
        char line[120];
        std::snprintf(line, sizeof line, "runs %zu of %d done, %llu frames, %lld live objects",
                      runs.size(), options.runs, static_cast<unsigned long long>(totalFrames),
                      static_cast<long long>(engine::Ref::liveCount()));
        options.progress(line);
    }
    return runs;
}

std::string balanceReportJson(const std::vector<balanceRun>& runs, double framesPerSecond) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("runCount");
    w.Uint64(runs.size());
    w.Key("framesPerSecond");
    w.Double(framesPerSecond);
    w.Key("runs");
    w.StartArray();
    for (const balanceRun& r : runs) {
        w.StartObject();
        w.Key("score");
        w.Uint64(r.score);
        w.Key("playSeconds");
        w.Double(r.playSeconds);
        w.Key("linesClimbed");
        w.Int(r.linesClimbed);
        w.Key("blocksBroken");
        w.Uint64(r.blocksBroken);
        w.Key("foodEaten");
        w.Uint64(r.foodEaten);
        w.Key("itemsTaken");
        w.StartObject();
        // Starts at 1, so type 0 is left out. ITEM_INFO is indexed by the same type number and
        // needs an entry for each counter.
        for (size_t t = 1; t < r.itemsTaken.size(); ++t) {
            w.Key(ITEM_INFO[t].reportName);
            w.Uint64(r.itemsTaken[t]);
        }
        w.EndObject();
        w.Key("snakesLost");
        w.Uint64(r.snakesLost);
        w.Key("difficulty");
        w.Int(r.difficulty);
        w.Key("liveRefs");
        w.Int64(r.liveRefs);
        w.EndObject();
    }
    w.EndArray();

    // Each row pairs a report key with a getter that turns the figure into a double, so one loop
    // can handle them all. A new figure needs only a new row.
    const struct {
        const char* name;
        double (*get)(const balanceRun&);
    } figures[] = {
        {"score", [](const balanceRun& r) { return static_cast<double>(r.score); }},
        {"playSeconds", [](const balanceRun& r) { return r.playSeconds; }},
        {"linesClimbed", [](const balanceRun& r) { return static_cast<double>(r.linesClimbed); }},
        {"blocksBroken", [](const balanceRun& r) { return static_cast<double>(r.blocksBroken); }},
        {"foodEaten", [](const balanceRun& r) { return static_cast<double>(r.foodEaten); }},
        {"snakesLost", [](const balanceRun& r) { return static_cast<double>(r.snakesLost); }},
        {"difficulty", [](const balanceRun& r) { return static_cast<double>(r.difficulty); }},
    };
    w.Key("distributions");
    w.StartObject();
    for (const auto& f : figures) {
        std::vector<double> values;
        values.reserve(runs.size());
        for (const balanceRun& r : runs) values.push_back(f.get(r));
        w.Key(f.name);
        w.StartObject();
        w.Key("median");
        // quantile sorts its own copy, so `values` can be used for all three calls. With no runs
        // each figure is 0.
        w.Double(quantile(values, 0.5));
        w.Key("p10");
        w.Double(quantile(values, 0.1));
        w.Key("p90");
        w.Double(quantile(values, 0.9));
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}
