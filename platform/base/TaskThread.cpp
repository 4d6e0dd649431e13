#include "platform/base/TaskThread.h"

TaskThread::TaskThread() : _thread([this] { loop(); }) {}

TaskThread::~TaskThread() {
    {
        std::lock_guard lock(_mutex);
        _quit = true;
        _tasks.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void TaskThread::post(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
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
        lock.lock();
        _busy = false;
        if (_tasks.empty()) _idle.notify_all();
    }
}
