#include "engine/base/ThreadPriority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace {

int niceOf(pid_t tid) {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
}

// A worker that gives way lowers itself only: the main thread keeps its priority.
TEST(ThreadPriority, AWorkerGivesWayAndTheCallerKeepsItsPriority) {
    const int before = niceOf(gettid());
    int worker = 0;
    std::thread([&] {
        engine::lowerThisThreadPriority();
        worker = niceOf(gettid());
    }).join();
    EXPECT_EQ(worker, std::min(before + 10, 19));
    EXPECT_EQ(niceOf(gettid()), before);
}

}  // namespace
