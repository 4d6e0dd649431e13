#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace testsupport {

// Stands in for the scheduler's main-thread queue: any thread posts, the test's own thread
// runs the functions when it pumps.
class MainQueue {
public:
    void post(std::function<void()> task) {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }

    int drain() {
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard lock(_mutex);
            ready.swap(_tasks);
        }
        for (auto& task : ready) task();
        return static_cast<int>(ready.size());
    }

    // Drops what is queued without running it, as a cleared scheduler queue does.
    int discard() {
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(_mutex);
            dropped.swap(_tasks);
        }
        return static_cast<int>(dropped.size());
    }

    std::size_t size() {
        std::lock_guard lock(_mutex);
        return _tasks.size();
    }

    // Pumps until `done` holds or the time is up; returns `done()`.
    template <typename Pred>
    bool pumpUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::mutex _mutex;
    std::deque<std::function<void()>> _tasks;
};

}  // namespace testsupport
