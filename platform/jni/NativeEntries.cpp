// The native methods of com.pemtik.pemtikSDK.AppHelperEx. They arrive on Java threads and hand
// their work to the main thread before anything touches game state; the activity's lifecycle
// goes straight to Play Games, which keeps it thread-safe as the vendor's hooks do.
#include <jni.h>

#include "platform/jni/JavaNativeHooks.h"
#include "platform/jni/JniBridge.h"
#include "platform/playgames/AndroidSupport.h"

namespace {

// Converts the path on the calling thread, because both env and the jstring are valid only there
// and only until the entry returns. The queued task carries its own UTF-8 copy.
void postPath(JNIEnv* env, jstring path, bool internal) {
    std::string text = JniBridge::toUtf8(env, path);
    postToMainThread([text = std::move(text), internal] {
        // Looked up when the task runs, not when it is queued, so hooks installed in between still
        // get the path. The local copy also keeps the chosen hook alive during the call.
        const auto hooks = javaNativeHooks();
        const auto& hook = internal ? hooks.setInternalPath : hooks.setExternalPath;
        if (hook) hook(text);
    });
}

}  // namespace

// Builds the exported symbol by which the JVM finds a native method: Java_, the package and class
// with underscores, then the method name. Renaming the Java class or package breaks the lookup
// unless this changes too.
#define ZK_ENTRY(NAME) JNIEXPORT void JNICALL Java_com_pemtik_pemtikSDK_AppHelperEx_##NAME

extern "C" {

ZK_ENTRY(nativeSetInternalPath)(JNIEnv* env, jclass, jstring path) {
    postPath(env, path, true);
}

ZK_ENTRY(nativeSetExternalPath)(JNIEnv* env, jclass, jstring path) {
    postPath(env, path, false);
}

ZK_ENTRY(nativePerformDeviceOrientation)(JNIEnv*, jclass, jint) {
    postToMainThread([] {
        // The hook is copied out of the temporary struct; a reference to the member would dangle
        // once the condition is evaluated.
        if (const auto hook = javaNativeHooks().performDeviceOrientation) hook();
    });
}

// No state comes with the call, so the hook learns only that something changed.
ZK_ENTRY(nativeChangedNetworkState)(JNIEnv*, jclass) {
    postToMainThread([] {
        if (const auto hook = javaNativeHooks().changedNetworkState) hook();
    });
}

ZK_ENTRY(nativeApkExpansionFilePath)(JNIEnv* env, jclass, jstring path) {
    // Runs at once on the calling thread, so a hook put here must not count on being on the main
    // thread. Without a hook the path is not even converted.
    if (const auto hook = javaNativeHooks().apkExpansionFilePath)
        hook(JniBridge::toUtf8(env, path));
}

// This and the entries below pass env and the object references on within the same call. Queueing
// them as the paths are queued would need global references, since local ones end with the entry.
ZK_ENTRY(nativeGpgsOnActivityCreated)(JNIEnv* env, jclass, jobject activity, jobject saved) {
    gpg::AndroidSupport::OnActivityCreated(env, activity, saved);
}
ZK_ENTRY(nativeGpgsOnActivityStarted)(JNIEnv* env, jclass, jobject activity) {
    gpg::AndroidSupport::OnActivityStarted(env, activity);
}
ZK_ENTRY(nativeGpgsOnActivityResumed)(JNIEnv* env, jclass, jobject activity) {
    gpg::AndroidSupport::OnActivityResumed(env, activity);
}
ZK_ENTRY(nativeGpgsOnActivityPaused)(JNIEnv* env, jclass, jobject activity) {
    gpg::AndroidSupport::OnActivityPaused(env, activity);
}
ZK_ENTRY(nativeGpgsOnActivityStopped)(JNIEnv* env, jclass, jobject activity) {
    gpg::AndroidSupport::OnActivityStopped(env, activity);
}
ZK_ENTRY(nativeGpgsOnActivitySaveInstanceState)
(JNIEnv* env, jclass, jobject activity, jobject outState) {
    gpg::AndroidSupport::OnActivitySaveInstanceState(env, activity, outState);
}
ZK_ENTRY(nativeGpgsOnActivityDestroyed)(JNIEnv* env, jclass, jobject activity) {
    gpg::AndroidSupport::OnActivityDestroyed(env, activity);
}
ZK_ENTRY(nativeGpgsOnActivityResult)
(JNIEnv* env, jclass, jobject activity, jint requestCode, jint resultCode, jobject data) {
    gpg::AndroidSupport::OnActivityResult(env, activity, requestCode, resultCode, data);
}

}  // extern "C"
