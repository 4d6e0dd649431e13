// The native methods of com.pemtik.pemtikSDK.AppHelperEx. They arrive on Java threads and hand
// their work to the main thread before anything touches game state.
#include <jni.h>

#include "platform/jni/JavaNativeHooks.h"
#include "platform/jni/JniBridge.h"

namespace {

// The text is converted before posting because `env` belongs to the calling thread and `path` is
// valid only until the entry returns.
void postPath(JNIEnv* env, jstring path, bool internal) {
    std::string text = JniBridge::toUtf8(env, path);
    postToMainThread([text = std::move(text), internal] {
        // Fetched when the task runs, so hooks installed after the Java call still receive it. The
        // local copy also keeps `hook` valid while it executes.
        const auto hooks = javaNativeHooks();
        const auto& hook = internal ? hooks.setInternalPath : hooks.setExternalPath;
        if (hook) hook(text);
    });
}

// The task owns a copy of the name, and the name is all that the hook receives.
void postActivity(const char* name) {
    postToMainThread([event = std::string(name)] {
        if (const auto hook = javaNativeHooks().gpgsActivityEvent) hook(event);
    });
}

}  // namespace

// Builds the exported symbol by which the JVM finds a native method: package, class and method
// joined by underscores. Renaming an entry, or moving it out of the extern "C" block, breaks that
// lookup.
#define ZK_ENTRY(NAME) JNIEXPORT void JNICALL Java_com_pemtik_pemtikSDK_AppHelperEx_##NAME

extern "C" {

ZK_ENTRY(nativeSetInternalPath)(JNIEnv* env, jclass, jstring path) {
    postPath(env, path, true);
}

ZK_ENTRY(nativeSetExternalPath)(JNIEnv* env, jclass, jstring path) {
    postPath(env, path, false);
}

// The integer argument is not passed on; the hook takes none.
ZK_ENTRY(nativePerformDeviceOrientation)(JNIEnv*, jclass, jint) {
    postToMainThread([] {
        if (const auto hook = javaNativeHooks().performDeviceOrientation) hook();
    });
}

ZK_ENTRY(nativeChangedNetworkState)(JNIEnv*, jclass) {
    postToMainThread([] {
        if (const auto hook = javaNativeHooks().changedNetworkState) hook();
    });
}

// Nothing is posted here: the hook runs on the calling thread and has finished when Java's call
// returns. A path that arrives before a hook is installed is dropped.
ZK_ENTRY(nativeApkExpansionFilePath)(JNIEnv* env, jclass, jstring path) {
    if (const auto hook = javaNativeHooks().apkExpansionFilePath)
        hook(JniBridge::toUtf8(env, path));
}

ZK_ENTRY(nativeGpgsOnActivityCreated)(JNIEnv*, jclass, jobject, jobject) {
    postActivity("OnActivityCreated");
}
ZK_ENTRY(nativeGpgsOnActivityStarted)(JNIEnv*, jclass, jobject) {
    postActivity("OnActivityStarted");
}
ZK_ENTRY(nativeGpgsOnActivityResumed)(JNIEnv*, jclass, jobject) {
    postActivity("OnActivityResumed");
}
ZK_ENTRY(nativeGpgsOnActivityPaused)(JNIEnv*, jclass, jobject) {
    postActivity("OnActivityPaused");
}
ZK_ENTRY(nativeGpgsOnActivityStopped)(JNIEnv*, jclass, jobject) {
    postActivity("OnActivityStopped");
}
ZK_ENTRY(nativeGpgsOnActivitySaveInstanceState)(JNIEnv*, jclass, jobject, jobject) {
    postActivity("OnActivitySaveInstanceState");
}
ZK_ENTRY(nativeGpgsOnActivityDestroyed)(JNIEnv*, jclass, jobject) {
    postActivity("OnActivityDestroyed");
}
// The two integers and both objects are left behind; the hook learns only that the event happened.
ZK_ENTRY(nativeGpgsOnActivityResult)(JNIEnv*, jclass, jobject, jint, jint, jobject) {
    postActivity("OnActivityResult");
}

}  // extern "C"
