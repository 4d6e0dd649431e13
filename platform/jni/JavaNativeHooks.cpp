/*
 * Keeps one set of hooks under a mutex and hands out copies, so a hook runs without the lock held
 * and may itself install new hooks.
 */
#include "platform/jni/JavaNativeHooks.h"

#include <mutex>

#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"

namespace {
std::mutex gMutex;
JavaNativeHooks gHooks;
}  // namespace

void setJavaNativeHooks(JavaNativeHooks hooks) {
    std::lock_guard lock(gMutex);
    gHooks = std::move(hooks);
}

JavaNativeHooks javaNativeHooks() {
    std::lock_guard lock(gMutex);
    return gHooks;
}

void postToMainThread(std::function<void()> task) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(task));
}
