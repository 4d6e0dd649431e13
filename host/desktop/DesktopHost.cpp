#include "host/desktop/DesktopHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/View.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/DemoApplication.h"
#include "host/desktop/InputScript.h"

using namespace engine;

namespace {

std::atomic<bool> g_stopRequested{false};

void requestStop(int /*signal*/) {
    g_stopRequested = true;
}

// Generated assets sit beside the program in "resources/".
std::string resourcesBesideProgram() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (exe.parent_path() / "resources").string();
}

void deliver(View& view, const InputScript::Event& event) {
    if (event.kind == InputScript::Kind::KeyBack) {
        view.handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
        view.handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
        return;
    }
    const Vec2 pixel = view.convertDesignToWindow({event.x, event.y});
    const WindowTouch touch{1, pixel.x, pixel.y};
    switch (event.kind) {
        case InputScript::Kind::TouchBegan:
            view.handleTouchesBegin({&touch, 1});
            break;
        case InputScript::Kind::TouchMoved:
            view.handleTouchesMove({&touch, 1});
            break;
        case InputScript::Kind::TouchEnded:
            view.handleTouchesEnd({&touch, 1});
            break;
        case InputScript::Kind::KeyBack:
            break;
    }
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {}

bool DesktopHost::prepareFiles() {
    FileUtils* files = FileUtils::getInstance();
    const std::string resources = resourcesBesideProgram();
    if (!resources.empty() && files->isDirectoryExist(resources)) files->addSearchPath(resources);
    if (!_options.dataDir.empty()) {
        if (!files->createDirectory(_options.dataDir)) {
            logError("host: cannot create the data folder '%s'", _options.dataDir.c_str());
            return false;
        }
        files->setWritablePath(_options.dataDir);
    }
    return true;
}

int DesktopHost::run() {
    if (_options.seed) installSeededRandom(*_options.seed);
    if (!prepareFiles()) return 2;
    InputScript script;
    if (!_options.inputFile.empty()) {
        std::string error;
        if (!script.load(_options.inputFile, error)) {
            logError("host: %s", error.c_str());
            return 2;
        }
    }
    if (!_options.noRender) logInfo("host: no renderer in this build yet; running the logic only");

    Director* director = Director::getInstance();
    director->reset();
    director->setFixedStep(true);
    View* view = View::create("Zandoriks", {DEFAULT_FRAME_WIDTH, DEFAULT_FRAME_HEIGHT});
    director->setOpenGLView(view);

    g_stopRequested = false;
    auto previousInt = std::signal(SIGINT, requestStop);
    auto previousTerm = std::signal(SIGTERM, requestStop);

    int status = 0;
    DemoApplication app(_options.demo);
    if (!app.launch()) {
        status = 1;
    } else {
        // With a frame count the run goes as fast as it can; otherwise it keeps real time.
        const bool paced = !_options.frames;
        auto next = std::chrono::steady_clock::now();
        for (uint64_t frame = 1; !g_stopRequested; ++frame) {
            for (const InputScript::Event& event : script.takeEventsFor(frame)) {
                deliver(*view, event);
            }
            const bool goOn = app.runFrame();
            _framesRun = frame;
            if (_observer) _observer(frame);
            if (!goOn || (_options.frames && frame >= *_options.frames)) break;
            if (paced) {
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(director->getAnimationInterval()));
                std::this_thread::sleep_until(next);
            }
        }
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    logInfo("host: ran %llu frames", static_cast<unsigned long long>(_framesRun));
    director->reset();
    return status;
}
