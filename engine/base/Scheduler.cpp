/*
 * Runs per-frame callbacks and keyed timers, and holds a queue of functions for the main thread.
 * Vectors own the entries and fix the order they run in, while two hash maps find them by target.
 * Removal only marks an entry dead; compact() frees it, at once when no walk is running, otherwise
 * at the end of update(), so references held by the walk stay valid. Only the function queue is
 * locked, so everything else must be used from one thread.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Float frame steps summed in double still land a hair short of decimal intervals; this much
// slack keeps "every 0.5 s at 1/60" firing on frame 30, not 31.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler* Scheduler::getShared() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Scheduler* shared = new Scheduler();
    return shared;
}

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    uint64_t arrival = 0;
    SchedulerFunc callback;
    bool paused = false;
    bool dead = false;
};

struct Scheduler::Timer {
    std::string key;
    SchedulerFunc callback;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned int repeat = 0;
    unsigned int timesRun = 0;
    bool useDelay = false;
    bool dead = false;
};

struct Scheduler::TimerTarget {
    void* target = nullptr;
    bool paused = false;
    bool dead = false;
    std::vector<std::unique_ptr<Timer>> timers;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // upper_bound puts a new entry behind those of equal priority: with priorities 0, 0, 5 in the
    // list, another 0 goes in at index 2.
    auto pos =
        std::upper_bound(_updates.begin(), _updates.end(), entry, [](const auto& a, const auto& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->arrival < b->arrival;
        });
    _updates.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback) {
    // The old entry dies first, so a target has at most one live update. The replacement gets a
    // new arrival number and so runs after others of its priority.
    unscheduleUpdate(target);
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->arrival = _arrival++;
    entry->callback = std::move(callback);
    entry->paused = paused;
    // The raw pointer stays valid when the unique_ptr moves between vectors, since the entry
    // itself does not move.
    _updateByTarget[target] = entry.get();
    // Inserting during the walk would shift the elements update() is indexing, so that one could
    // run twice.
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = _updateByTarget.find(target);
    if (it == _updateByTarget.end()) return;
    it->second->dead = true;
    _updateByTarget.erase(it);
    _needsCompaction = true;
    if (!_updating) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return _updateByTarget.count(target) != 0;
}

Scheduler::TimerTarget* Scheduler::timerTargetFor(void* target, bool paused) {
    auto it = _timersByTarget.find(target);
    // An existing record keeps its paused state; the paused argument counts only when the record
    // is created.
    if (it != _timersByTarget.end()) return it->second;
    auto element = std::make_unique<TimerTarget>();
    element->target = target;
    element->paused = paused;
    TimerTarget* raw = element.get();
    _timerTargets.push_back(std::move(element));
    _timersByTarget[target] = raw;
    return raw;
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) return;
    TimerTarget* element = timerTargetFor(target, paused);
    // A replaced timer is marked dead and the new one appended, so it now runs after the target's
    // other timers.
    for (auto& timer : element->timers) {
        if (!timer->dead && timer->key == key) {
            timer->dead = true;
            _needsCompaction = true;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->useDelay = delay > 0.f;
    timer->repeat = repeat;
    element->timers.push_back(std::move(timer));
    // Compacting must wait until the new timer is in the list: a target whose only timer was just
    // replaced would otherwise look empty and be freed with element still pointing at it.
    if (!_updating) compact();
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = _timersByTarget.find(target);
    if (it == _timersByTarget.end()) return;
    for (auto& timer : it->second->timers) {
        if (!timer->dead && timer->key == key) {
            timer->dead = true;
            _needsCompaction = true;
        }
    }
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = _timersByTarget.find(target);
    if (it == _timersByTarget.end()) return false;
    return std::any_of(it->second->timers.begin(), it->second->timers.end(),
                       [&](const auto& t) { return !t->dead && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    // Looked up only after unscheduleUpdate(), whose compact() may erase from this map.
    auto it = _timersByTarget.find(target);
    if (it == _timersByTarget.end()) return;
    for (auto& timer : it->second->timers) timer->dead = true;
    _needsCompaction = true;
    if (!_updating) compact();
}

void Scheduler::unscheduleAll() {
    for (auto it = _updateByTarget.begin(); it != _updateByTarget.end();) {
        if (it->second->priority == PRIORITY_SYSTEM) {
            ++it;
            continue;
        }
        it->second->dead = true;
        it = _updateByTarget.erase(it);
    }
    // Timers carry no priority, so all of them go, including those of targets whose system update
    // is kept.
    for (auto& element : _timerTargets) {
        for (auto& timer : element->timers) timer->dead = true;
    }
    _needsCompaction = true;
    if (!_updating) compact();
}

void Scheduler::pauseTarget(void* target) {
    if (auto it = _updateByTarget.find(target); it != _updateByTarget.end()) {
        it->second->paused = true;
    }
    if (auto it = _timersByTarget.find(target); it != _timersByTarget.end()) {
        it->second->paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    if (auto it = _updateByTarget.find(target); it != _updateByTarget.end()) {
        it->second->paused = false;
    }
    if (auto it = _timersByTarget.find(target); it != _timersByTarget.end()) {
        it->second->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    // The two flags can differ when update and timers were scheduled with different paused
    // arguments; the timers' flag then decides.
    if (auto it = _timersByTarget.find(target); it != _timersByTarget.end()) {
        return it->second->paused;
    }
    if (auto it = _updateByTarget.find(target); it != _updateByTarget.end()) {
        return it->second->paused;
    }
    return false;
}

// Returns true when the timer has used up its runs or was removed by its own callback; update()
// then marks it dead.
bool Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    auto fire = [&timer](double seconds) {
        // Safe to call in place: replacing or removing this timer only marks it dead, and dead
        // timers are freed after the frame's walk.
        timer.callback(static_cast<float>(seconds));
        ++timer.timesRun;
        // repeat counts the runs after the first: with repeat 2 the third run makes timesRun 3,
        // which exceeds 2 and ends the timer.
        return timer.dead || (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat);
    };
    if (timer.useDelay) {
        if (timer.elapsed + kTimeSlack < timer.delay) return false;
        timer.useDelay = false;
        const double ran = timer.elapsed;
        // Time past the delay counts towards the first interval: with delay 1 and elapsed 1.25 the
        // callback receives 1.25 and 0.25 is carried on.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        if (fire(ran)) return true;
        // Without this return a timer of interval 0 would fire a second time in the same frame
        // below.
        if (timer.interval <= 0.0) return false;
    }
    if (timer.interval <= 0.0) {
        const double ran = timer.elapsed;
        timer.elapsed = 0.0;
        return fire(ran);
    }
    // A long frame is caught up in several calls: interval 0.1 and elapsed 0.35 fire three times
    // with 0.1 each and leave about 0.05. The clamp to zero matters when the slack lets a run
    // happen slightly early.
    while (timer.elapsed + kTimeSlack >= timer.interval) {
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        if (fire(timer.interval)) return true;
    }
    return false;
}

void Scheduler::update(float dt) {
    // At scale 0 the per-frame updates still run, with a dt of 0.
    dt *= _timeScale;
    _updating = true;

    // Entries appended while we run wait for the next frame, so iterate up to today's size.
    const std::size_t updateCount = _updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& entry = *_updates[i];
        if (entry.dead || entry.paused) continue;
        entry.callback(dt);  // entries are only freed after the walk
    }

    const std::size_t targetCount = _timerTargets.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        TimerTarget& element = *_timerTargets[i];
        if (element.paused) continue;
        // Fixed before this target's timers run, so one that they add to it waits for the next
        // update(). Indexing also survives the vector growing.
        const std::size_t timerCount = element.timers.size();
        for (std::size_t j = 0; j < timerCount; ++j) {
            Timer& timer = *element.timers[j];
            if (timer.dead) continue;
            if (runTimer(timer, dt)) {
                timer.dead = true;
                _needsCompaction = true;
            }
            // A callback may have paused its own target, whose remaining timers must then not
            // advance.
            if (element.paused) break;
        }
    }

    _updating = false;
    compact();
}

void Scheduler::compact() {
    // Handled before the early return, because a new pending entry alone does not set
    // _needsCompaction. Entries that died while waiting are dropped by the clear().
    if (!_pendingUpdates.empty()) {
        for (auto& entry : _pendingUpdates) {
            if (!entry->dead) insertUpdate(std::move(entry));
        }
        _pendingUpdates.clear();
    }
    if (!_needsCompaction) return;
    _needsCompaction = false;
    std::erase_if(_updates, [](const auto& e) { return e->dead; });
    for (auto& element : _timerTargets) {
        std::erase_if(element->timers, [](const auto& t) { return t->dead; });
        if (element->timers.empty()) {
            element->dead = true;
            // The map entry goes before the record is freed, or it would dangle. The paused flag
            // is lost with the record.
            _timersByTarget.erase(element->target);
        }
    }
    std::erase_if(_timerTargets, [](const auto& e) { return e->dead; });
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    // Calling an empty std::function throws, so it is never queued.
    if (!function) return;
    std::lock_guard lock(_queueMutex);
    _queue.push_back(std::move(function));
}

void Scheduler::runFunctionsInMainThread() {
    {
        std::lock_guard lock(_queueMutex);
        if (_queue.empty()) return;
        _draining.swap(_queue);
    }
    // Run outside the lock: a function may queue another one (it runs next frame).
    for (auto& function : _draining) function();
    _draining.clear();
}

// Functions already swapped into _draining are not affected and still run.
void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
    std::lock_guard lock(_queueMutex);
    _queue.clear();
}

std::size_t Scheduler::pendingMainThreadFunctions() const {
    std::lock_guard lock(_queueMutex);
    return _queue.size();
}

}  // namespace engine
