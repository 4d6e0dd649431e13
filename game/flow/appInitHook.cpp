#include "game/flow/appInitHook.h"

#include <memory>

#include "engine/base/Log.h"

namespace {

std::unique_ptr<AppDelegate>& delegateSlot() {
    static std::unique_ptr<AppDelegate> slot;
    return slot;
}

}  // namespace

AppDelegate* appInitHook(AppDelegate::Settings settings) {
    engine::logDebug("main: the library is loaded");
    // One application at a time: the old delegate goes before the new one is made.
    delegateSlot().reset();
    delegateSlot() = std::make_unique<AppDelegate>(std::move(settings));
    return delegateSlot().get();
}

AppDelegate* appDelegate() {
    return delegateSlot().get();
}

void appReleaseDelegate() {
    delegateSlot().reset();
}
