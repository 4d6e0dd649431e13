#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace engine {

// Counts work that other threads do for the main thread, from the moment it is asked for until
// its answer has been posted to the main thread's queue (or the work was dropped). Each room
// keeps one counter for its own workers; a scripted run waits on all of them before each frame,
// so an answer lands on the same frame however busy the machine is. Work that hands over to
// another counted worker begins there before it ends here, so the total never reads zero in
// between.
class WorkInFlight {
public:
    // `name` (a literal) says whose work it is when a wait runs out. Registered until destroyed.
    explicit WorkInFlight(const char* name);
    ~WorkInFlight();
    WorkInFlight(const WorkInFlight&) = delete;
    WorkInFlight& operator=(const WorkInFlight&) = delete;

    void begin(int n = 1);
    void end(int n = 1);
    [[nodiscard]] int count() const { return _count.load(); }
    [[nodiscard]] const char* name() const { return _name; }

    // Blocks until every counter reads zero or `cap` has passed. False when the cap ran out;
    // `busy` then names the counters still counting ("http transfers: 1").
    static bool waitUntilIdle(std::chrono::milliseconds cap, std::string* busy = nullptr);
    [[nodiscard]] static int total();

private:
    const char* _name;
    std::atomic<int> _count{0};
};

}  // namespace engine
