#include "platform/base/TaskThread.h"

#include "engine/base/WorkInFlight.h"

namespace {

// Every stand-in's tasks, from post until they have run: their answers are posted to the main
// thread from inside them.
engine::WorkInFlight& tasks() {
    // Never destroyed: a worker may still finish while the process exits.
    static engine::WorkInFlight& counter = *new engine::WorkInFlight("service stand-in tasks");
    return counter;
}

}  // namespace

TaskThread::TaskThread() : _thread([this] { loop(); }) {}

TaskThread::~TaskThread() {
    {
        std::lock_guard lock(_mutex);
        _quit = true;
        tasks().end(static_cast<int>(_tasks.size()));
        _tasks.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void TaskThread::post(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        tasks().begin();
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void TaskThread::waitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _tasks.empty() && !_busy; });
}

void TaskThread::loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _quit || !_tasks.empty(); });
        if (_quit) return;
        auto task = std::move(_tasks.front());
        _tasks.pop_front();
        _busy = true;
        lock.unlock();
        task();
        task = nullptr;  // what it held goes before it counts as done
        tasks().end();
        lock.lock();
        _busy = false;
        if (_tasks.empty()) _idle.notify_all();
    }
}
