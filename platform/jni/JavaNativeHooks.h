#pragma once

#include <functional>
#include <string>

// Where the native entries that the Java layer calls hand their work. The shared layer installs
// these at start-up; the entries post each call to the engine's main thread first, so the hooks
// always run there. An empty hook drops the call.
struct JavaNativeHooks {
    std::function<void(std::string)> setInternalPath;
    std::function<void(std::string)> setExternalPath;
    std::function<void()> performDeviceOrientation;
    std::function<void()> changedNetworkState;
    // Stored directly (it arrives before anything could read it); may run on a Java thread.
    std::function<void(std::string)> apkExpansionFilePath;
};

void setJavaNativeHooks(JavaNativeHooks hooks);
[[nodiscard]] JavaNativeHooks javaNativeHooks();
// Queues `task` for the main thread (the director's scheduler).
void postToMainThread(std::function<void()> task);
