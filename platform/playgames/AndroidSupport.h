#pragma once

#include <jni.h>

#include <optional>

namespace gpg {

// The activity lifecycle as the Java layer forwards it, kept for the games service: the stage
// the app's activity is in and what the last activity result carried. The entries arrive on
// Java's threads; every call is thread-safe.
class AndroidSupport {
public:
    enum class Stage { None, Created, Started, Resumed, Paused, Stopped, Destroyed };
    struct ActivityResult {
        int requestCode = 0;
        int resultCode = 0;
        bool hasData = false;
    };
    struct State {
        Stage stage = Stage::None;
        // Whether the activity was re-created from a saved state, and how often it saved one.
        bool restored = false;
        int savedStates = 0;
        std::optional<ActivityResult> lastResult;
    };

    static void OnActivityCreated(JNIEnv* env, jobject activity, jobject savedInstanceState);
    static void OnActivityStarted(JNIEnv* env, jobject activity);
    static void OnActivityResumed(JNIEnv* env, jobject activity);
    static void OnActivityPaused(JNIEnv* env, jobject activity);
    static void OnActivityStopped(JNIEnv* env, jobject activity);
    static void OnActivitySaveInstanceState(JNIEnv* env, jobject activity, jobject outState);
    static void OnActivityDestroyed(JNIEnv* env, jobject activity);
    static void OnActivityResult(JNIEnv* env, jobject activity, jint requestCode, jint resultCode,
                                 jobject data);

    [[nodiscard]] static State state();
};

}  // namespace gpg
