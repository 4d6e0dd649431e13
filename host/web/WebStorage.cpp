#include "host/web/WebStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <atomic>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileWriter.h"

// clang-format off
EM_JS(void, zk_storage_mount, (const char* folder), {
    let dir = UTF8ToString(folder);
    if (dir.endsWith("/")) dir = dir.slice(0, -1);
    try { FS.mkdir(dir); } catch (e) {}
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, (err) => {
        if (err) console.warn("storage: the saved data could not be read (" + err + "); starting afresh");
        _zk_storage_ready();
    });
});
// One store at a time; a write during a store asks for one more afterwards.
EM_JS(void, zk_storage_store, (), {
    const s = Module.zkStore || (Module.zkStore = { busy: false, again: false });
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    FS.syncfs(false, (err) => {
        s.busy = false;
        if (err) console.warn("storage: saving to the browser failed (" + err + ")");
        if (s.again) { s.again = false; _zk_storage_flush(); }
    });
});
// clang-format on

namespace {

std::function<void()> g_ready;
std::atomic<bool> g_dirty{false};

void onWritten(const std::string& path) {
    if (path.rfind(webStorage::kDataFolder, 0) != 0) return;
    g_dirty = true;
    // Writes on the main thread (all the game's saves) are stored at once; a worker's wait
    // for the next frame.
    if (emscripten_is_main_runtime_thread()) webStorage::flush();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zk_storage_ready() {
    engine::FileWriter::setWriteHook(onWritten);
    if (g_ready) g_ready();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zk_storage_flush() {
    g_dirty = true;
    webStorage::flush();
}

namespace webStorage {

void mount(std::function<void()> ready) {
    g_ready = std::move(ready);
    zk_storage_mount(kDataFolder);
}

void flush() {
    if (!g_dirty.exchange(false)) return;
    zk_storage_store();
}

}  // namespace webStorage
