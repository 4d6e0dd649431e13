#include "engine/base/WorkInFlight.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<WorkInFlight*> counters;  // guarded by mutex

    int totalLocked() const {
        int sum = 0;
        for (const WorkInFlight* c : counters) sum += std::max(0, c->count());
        return sum;
    }
};

// Never destroyed: counters that are statics of other files may go after it at exit.
Registry& registry() {
    static Registry& r = *new Registry;
    return r;
}

}  // namespace

WorkInFlight::WorkInFlight(const char* name) : _name(name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.counters.push_back(this);
}

WorkInFlight::~WorkInFlight() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.counters.erase(std::remove(r.counters.begin(), r.counters.end(), this), r.counters.end());
    r.idle.notify_all();
}

void WorkInFlight::begin(int n) {
    _count.fetch_add(n);
}

void WorkInFlight::end(int n) {
    if (_count.fetch_sub(n) - n > 0) return;
    // Taking the lock before notifying: a waiter between its check and its sleep holds it, so
    // the wake-up cannot fall in that gap.
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.idle.notify_all();
}

int WorkInFlight::total() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.totalLocked();
}

bool WorkInFlight::waitUntilIdle(std::chrono::milliseconds cap, std::string* busy) {
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    if (r.idle.wait_for(lock, cap, [&r] { return r.totalLocked() == 0; })) return true;
    if (busy) {
        busy->clear();
        for (const WorkInFlight* c : r.counters) {
            if (c->count() <= 0) continue;
            if (!busy->empty()) *busy += ", ";
            *busy += std::string(c->name()) + ": " + std::to_string(c->count());
        }
    }
    return false;
}

}  // namespace engine
