#pragma once

#include <atomic>
#include <mutex>

// Base of the worker threads that run blocking transfers off the main thread. The thread is
// detached; an object started with start() deletes itself when RunThread() returns, so its
// creator must not touch it after start().
class baseThread {
public:
    baseThread() = default;
    virtual ~baseThread();
    baseThread(const baseThread&) = delete;
    baseThread& operator=(const baseThread&) = delete;

    // Runs RunThread() on a new thread; the object deletes itself afterwards. False (and one
    // log line) when a thread is already running or none could be made; the object then
    // stays with the caller.
    bool start(bool unused = false);
    // The same, but the object stays alive for its owner, who may delete it once IsKilled().
    bool startNotKill(bool unused = false);
    // True while no thread runs: before the start and once RunThread() has returned.
    [[nodiscard]] bool IsKilled() const { return !running_.load(std::memory_order_acquire); }

    // Guards the derived class's data shared with the thread.
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

protected:
    virtual void RunThread() = 0;

private:
    bool launch(bool deleteWhenDone);
    static void threadMain(baseThread* self);

    std::atomic<bool> running_{false};
    std::mutex mutex_;
    bool deleteWhenDone_ = false;
};
