#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One worker thread that runs posted tasks in order: the thread on which a stand-in delivers
// its results, as the vendor's service would. Tasks still queued at destruction are dropped;
// the running one is waited for. A posted task counts as work in flight (WorkInFlight) until it
// has run.
class TaskThread {
public:
    TaskThread();
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    void post(std::function<void()> task);
    // Blocks until every task posted so far has run (tests).
    void waitIdle();
    [[nodiscard]] bool isWorkerThread() const {
        return std::this_thread::get_id() == _thread.get_id();
    }

private:
    void loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _tasks;
    bool _busy = false;
    bool _quit = false;
    std::thread _thread;
};
