// The web host: the browser's stand-in for the phone's activity. The page's file system holds
// the generated assets in /resources and the fonts in /fonts; the saves live in IndexedDB
// (WebStorage); the services are the server that served the page. The frames are the
// browser's animation frames.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "_common/InstallationKey.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "engine/app/Director.h"
#include "engine/backend/WebGLBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "game/flow/appInitHook.h"
#include "game/flow/stateSnapshot.h"
#include "game/play/model/blockMaker.h"
#include "host/desktop/HostBackendListener.h"
#include "host/web/WebJavaBridge.h"
#include "host/web/WebStorage.h"
#include "platform/jni/JavaBridge.h"
#include "platform/jni/TableJavaBridge.h"
#include "platform/net/ServiceEndpoint.h"

using namespace engine;

// clang-format off
// A query parameter of the page's address, or null when absent.
EM_JS(char*, zk_query, (const char* name), {
    const v = new URLSearchParams(location.search).get(UTF8ToString(name));
    return v === null ? 0 : stringToNewUTF8(v);
});
EM_JS(char*, zk_origin, (), { return stringToNewUTF8(location.origin); });
// The page hides its loading note once the first frame is drawn.
EM_JS(void, zk_first_frame, (), { if (Module.onFirstFrame) Module.onFirstFrame(); });
// clang-format on

namespace {

std::string query(const char* name, bool* present = nullptr) {
    char* v = zk_query(name);
    if (present) *present = v != nullptr;
    std::string out = v ? v : "";
    std::free(v);
    return out;
}

struct WebHost {
    std::unique_ptr<WebGLBackend> backend;
    std::unique_ptr<HostBackendListener> listener;
    Application* app = nullptr;
    uint64_t frame = 0;
    bool scripting = false;
    std::string state;
};

WebHost* g_host = nullptr;

void runFrame() {
    WebHost& h = *g_host;
    h.backend->pollEvents(h.listener.get());
    h.listener->tick();
    h.app->runFrame();
    ++h.frame;
    if (h.frame == 1) zk_first_frame();
    webStorage::flush();
}

void start() {
    FileUtils* files = FileUtils::getInstance();
    files->addSearchPath("/resources");
    files->setWritablePath(webStorage::kDataFolder);
    files->removeStaleTemporaryFiles(webStorage::kDataFolder);
    UserDefault::destroyInstance();
    InstallationKey::getInstance()->setStore(nullptr);
    blockMaker::getInstance()->setScriptedLines({});

    char* origin = zk_origin();
    const std::string base = origin ? origin : "";
    std::free(origin);
    setServiceBaseUrl(base);
    pemtikCommonSvrMgr::setApiBaseUrl(base + "/api/pemtik");
    setJavaBridge(WebJavaBridge::create(webStorage::kDataFolder));

    g_host = new WebHost();
    WebHost& h = *g_host;
    // ?test exposes the state dump to a driving script; ?seed, ?lang and ?autoplay repeat the
    // desktop host's options of the same names.
    query("test", &h.scripting);
    if (const std::string seed = query("seed"); !seed.empty())
        installSeededRandom(static_cast<uint32_t>(std::strtoul(seed.c_str(), nullptr, 10)));
    bool autoplay = false;
    query("autoplay", &autoplay);

    h.backend = WebGLBackend::create("#canvas");
    if (!h.backend) return;
    Director* director = Director::getInstance();
    director->reset();
    director->setFixedStep(false);
    View* view = View::create("Zandoriks", h.backend->getFramebufferSize());
    director->setOpenGLView(view);
    director->setRenderer(&h.backend->getRenderer());
    h.app = appInitHook({autoplay, query("lang"), false});
    h.listener = std::make_unique<HostBackendListener>(*view, *h.app, &h.backend->getRenderer());
    if (!h.app->launch()) {
        logError("web: the game did not launch");
        return;
    }
    h.listener->syncRenderer();
    emscripten_set_main_loop(runFrame, 0, 0);
}

}  // namespace

// The JSON state dump of the desktop host's --state-at, for the page's test driver only.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zk_state() {
    if (!g_host || !g_host->scripting) return "null";
    g_host->state = stateSnapshot(g_host->frame);
    return g_host->state.c_str();
}

int main() {
    webStorage::mount(start);
    return 0;
}
