#pragma once

#include "game/flow/AppDelegate.h"

// The library's entry, called by the Java layer when it loads the library (and by the desktop
// host in its place): creates the application delegate and keeps it for the process. A second
// call replaces the first delegate.
AppDelegate* appInitHook(AppDelegate::Settings settings = {});
// The delegate kept by the hook, or null.
AppDelegate* appDelegate();
// Lets go of the delegate (the host's end; a test's tear-down).
void appReleaseDelegate();
