#include "_common/baseThread.h"

#include <system_error>
#include <thread>

#include "engine/base/Log.h"

baseThread::~baseThread() {
    if (running_.load(std::memory_order_acquire)) {
        engine::logError("baseThread: destroyed while its thread still runs");
    }
}

bool baseThread::start(bool /*unused*/) {
    return launch(true);
}

bool baseThread::startNotKill(bool /*unused*/) {
    return launch(false);
}

bool baseThread::launch(bool deleteWhenDone) {
    if (running_.exchange(true, std::memory_order_acq_rel)) {
        engine::logWarning("baseThread: already running; start ignored");
        return false;
    }
    deleteWhenDone_ = deleteWhenDone;
    try {
        // From here on the object may already be gone (a self-deleting thread can finish
        // before the constructor returns): only the local handle is touched.
        std::thread(&baseThread::threadMain, this).detach();
    } catch (const std::system_error& e) {
        running_.store(false, std::memory_order_release);
        engine::logError("baseThread: could not start a thread: %s", e.what());
        return false;
    }
    return true;
}

void baseThread::threadMain(baseThread* self) {
    self->RunThread();
    // Read before clearing the flag: once IsKilled() is true an owner may delete the object.
    const bool deleteWhenDone = self->deleteWhenDone_;
    self->running_.store(false, std::memory_order_release);
    if (deleteWhenDone) delete self;
}
