#pragma once

#include <functional>

// The page's saves: the data folder lives in the browser's IndexedDB (Emscripten's IDBFS),
// loaded once before the game starts and stored again after every write the file writers
// report, so a reload or a closed tab finds what the desktop would find on its disk. A store
// that cannot be read leaves an empty folder: the game's defaults, as for a new player.
namespace webStorage {

// The folder the game writes to ("/data/").
inline constexpr const char* kDataFolder = "/data/";

// Mounts the folder, loads it and then calls `ready` (on the main thread).
void mount(std::function<void()> ready);
// Stores the folder now if anything was written since the last time (main thread).
void flush();

}  // namespace webStorage
