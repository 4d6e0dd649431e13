/*
 * Keeps one process-wide record behind a mutex: the lifecycle entries write it and state() returns
 * a copy. Creation resets the record, while later stage changes touch only the stage, so the save
 * count and the last result survive pausing, stopping and destruction until the next creation.
 */
#include "platform/playgames/AndroidSupport.h"

#include <mutex>

namespace gpg {

namespace {

std::mutex gMutex;
AndroidSupport::State gState;

void enter(AndroidSupport::Stage stage) {
    std::lock_guard lock(gMutex);
    gState.stage = stage;
}

}  // namespace

void AndroidSupport::OnActivityCreated(JNIEnv*, jobject, jobject savedInstanceState) {
    std::lock_guard lock(gMutex);
    // A new activity: nothing of the previous one's results carries over.
    gState = State{};
    gState.stage = Stage::Created;
    gState.restored = savedInstanceState != nullptr;
}

void AndroidSupport::OnActivityStarted(JNIEnv*, jobject) {
    enter(Stage::Started);
}

void AndroidSupport::OnActivityResumed(JNIEnv*, jobject) {
    enter(Stage::Resumed);
}

void AndroidSupport::OnActivityPaused(JNIEnv*, jobject) {
    enter(Stage::Paused);
}

void AndroidSupport::OnActivityStopped(JNIEnv*, jobject) {
    enter(Stage::Stopped);
}

void AndroidSupport::OnActivitySaveInstanceState(JNIEnv*, jobject, jobject) {
    std::lock_guard lock(gMutex);
    ++gState.savedStates;
}

void AndroidSupport::OnActivityDestroyed(JNIEnv*, jobject) {
    enter(Stage::Destroyed);
}

void AndroidSupport::OnActivityResult(JNIEnv*, jobject, jint requestCode, jint resultCode,
                                      jobject data) {
    std::lock_guard lock(gMutex);
    // A new result replaces the one before. Of the data object only its presence is kept, so no
    // Java reference is held after the call.
    gState.lastResult = ActivityResult{requestCode, resultCode, data != nullptr};
}

AndroidSupport::State AndroidSupport::state() {
    std::lock_guard lock(gMutex);
    return gState;
}

}  // namespace gpg
