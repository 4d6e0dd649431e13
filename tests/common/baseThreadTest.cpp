#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "_common/baseThread.h"

namespace {

bool waitFor(const std::function<bool()>& done) {
    // Generous: a machine busy with other suites can starve the worker for a while.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class CountingThread : public baseThread {
public:
    explicit CountingThread(std::atomic<int>* destroyed, std::atomic<bool>* release = nullptr)
        : destroyed_(destroyed), release_(release) {}
    ~CountingThread() override { ++*destroyed_; }
    std::atomic<int> runs{0};

protected:
    void RunThread() override {
        while (release_ != nullptr && !release_->load()) std::this_thread::yield();
        ++runs;
    }

private:
    std::atomic<int>* destroyed_;
    std::atomic<bool>* release_;
};

TEST(baseThread, OwnedThreadReportsKilledAfterItsWork) {
    std::atomic<int> destroyed{0};
    std::atomic<bool> release{false};
    auto* worker = new CountingThread(&destroyed, &release);
    EXPECT_TRUE(worker->IsKilled());  // before start
    ASSERT_TRUE(worker->startNotKill(false));
    EXPECT_FALSE(worker->IsKilled());
    EXPECT_FALSE(worker->startNotKill(false));  // one thread at a time
    release = true;
    ASSERT_TRUE(waitFor([&] { return worker->IsKilled(); }));
    EXPECT_EQ(worker->runs.load(), 1);
    EXPECT_EQ(destroyed.load(), 0);
    // It can run again once finished.
    ASSERT_TRUE(worker->startNotKill(false));
    ASSERT_TRUE(waitFor([&] { return worker->IsKilled(); }));
    EXPECT_EQ(worker->runs.load(), 2);
    delete worker;
    EXPECT_EQ(destroyed.load(), 1);
}

TEST(baseThread, StartedThreadsDeleteThemselves) {
    // Many short threads that finish at once: start() must never touch the object after the
    // thread may have deleted it (the sanitizer build catches a use after free here).
    std::atomic<int> destroyed{0};
    constexpr int kThreads = 200;
    for (int i = 0; i < kThreads; ++i) {
        ASSERT_TRUE((new CountingThread(&destroyed))->start(true));
    }
    ASSERT_TRUE(waitFor([&] { return destroyed.load() == kThreads; }));
}

class LockingThread : public baseThread {
public:
    int shared = 0;

protected:
    void RunThread() override {
        for (int i = 0; i < 10000; ++i) {
            lock();
            ++shared;
            unlock();
        }
    }
};

TEST(baseThread, LockGuardsSharedData) {
    LockingThread worker;
    ASSERT_TRUE(worker.startNotKill());
    for (int i = 0; i < 10000; ++i) {
        worker.lock();
        ++worker.shared;
        worker.unlock();
    }
    ASSERT_TRUE(waitFor([&] { return worker.IsKilled(); }));
    worker.lock();
    EXPECT_EQ(worker.shared, 20000);
    worker.unlock();
}

}  // namespace
