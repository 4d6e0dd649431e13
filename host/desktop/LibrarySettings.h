#pragma once

// Settings for the shared libraries the host opens later; made before any thread starts, since
// they go through the environment.
void applyLibrarySettings();
