#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A scheduled callback; receives the seconds since it last ran.
using SchedulerFunc = std::function<void(float)>;

// Drives everything that runs per frame: per-frame updates ordered by priority, keyed timers with
// interval, repeat count and delay, and a thread-safe queue of functions for the main thread.
// Targets are opaque pointers; the scheduler never owns or dereferences them. Anything scheduled
// or unscheduled from inside a callback takes effect safely: new entries start on the next frame,
// removed ones never run again.
class Scheduler {
public:
    // A repeat count that never runs out.
    static constexpr unsigned int REPEAT_FOREVER = 0xFFFFFFFEu;
    // Engine-internal updates (the action manager) run before every game priority.
    static constexpr int PRIORITY_SYSTEM = INT32_MIN;

    // The one the frame loop steps; nodes and the rooms below the director take it from here.
    // Never destroyed, like the director that drives it.
    static Scheduler* getShared();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One frame: per-frame updates (lowest priority first, equal priorities in the order they were
    // scheduled), then the timers (targets and keys in the order they were scheduled).
    void update(float dt);

    // Per-frame update of `target`; one per target, scheduling again replaces it.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback);
    void unscheduleUpdate(void* target);
    [[nodiscard]] bool isUpdateScheduled(const void* target) const;

    // A keyed timer. interval 0 runs every frame; repeat is the number of runs after the first
    // (REPEAT_FOREVER for endless); delay postpones the first run. Scheduling an existing key of
    // the same target replaces that timer and starts it afresh.
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    [[nodiscard]] bool isScheduled(const std::string& key, const void* target) const;

    // Removes the per-frame update and every timer of a target.
    void unscheduleAllForTarget(void* target);
    // Removes everything except the engine's system-priority updates.
    void unscheduleAll();

    // Pausing holds a target's update and timers; time does not accumulate while paused.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    // Scales the dt every callback receives (1 = real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    [[nodiscard]] float getTimeScale() const { return _timeScale; }

    // Thread-safe: queues `function` for the main thread. The director drains the queue at the
    // start of each frame; functions queued while it drains run on the following frame.
    void performFunctionInMainThread(std::function<void()> function);
    void runFunctionsInMainThread();
    void removeAllFunctionsToBePerformedInMainThread();
    [[nodiscard]] std::size_t pendingMainThreadFunctions() const;

private:
    struct UpdateEntry;
    struct Timer;
    struct TimerTarget;

    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    TimerTarget* timerTargetFor(void* target, bool paused);
    void compact();
    static bool runTimer(Timer& timer, float dt);

    std::vector<std::unique_ptr<UpdateEntry>> _updates;  // sorted by priority, then arrival
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;
    std::unordered_map<const void*, UpdateEntry*> _updateByTarget;
    std::vector<std::unique_ptr<TimerTarget>> _timerTargets;  // in order of first scheduling
    std::unordered_map<const void*, TimerTarget*> _timersByTarget;
    uint64_t _arrival = 0;
    float _timeScale = 1.f;
    bool _updating = false;
    bool _needsCompaction = false;

    mutable std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
    std::vector<std::function<void()>> _draining;
};

}  // namespace engine
