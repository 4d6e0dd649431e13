#include "host/desktop/DesktopHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "_common/InstallationKey.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/Backend.h"
#include "engine/backend/EGLHeadlessBackend.h"
#include "engine/backend/NullBackend.h"
#include "engine/backend/SDLWindowBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/WorkInFlight.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/flow/appInitHook.h"
#include "game/flow/gameBalanceTable.h"
#include "game/flow/stateSnapshot.h"
#include "game/play/bots/balanceReport.h"
#include "game/play/bots/parseBlockLines.h"
#include "game/play/model/blockMaker.h"
#include "host/desktop/DemoApplication.h"
#include "host/desktop/FrameStatsOverlay.h"
#include "host/desktop/HostBackendListener.h"
#include "host/desktop/HostServices.h"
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

void deliver(View& view, HostBackendListener& listener, const InputScript::Event& event) {
    switch (event.kind) {
        case InputScript::Kind::Background:
            listener.onEnterBackground();
            break;
        case InputScript::Kind::Foreground:
            listener.onEnterForeground();
            break;
        case InputScript::Kind::KeyBack:
            view.handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
            view.handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
            break;
        case InputScript::Kind::TouchBegan:
            view.injectTouch(EventTouch::EventCode::BEGAN, 1, {event.x, event.y});
            break;
        case InputScript::Kind::TouchMoved:
            view.injectTouch(EventTouch::EventCode::MOVED, 1, {event.x, event.y});
            break;
        case InputScript::Kind::TouchEnded:
            view.injectTouch(EventTouch::EventCode::ENDED, 1, {event.x, event.y});
            break;
    }
}

bool wantsWindow(const HostOptions& options) {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    return display && !options.headless && !options.noRender;
}

// A window when there is a display and drawing was not turned off, else offscreen; the null
// renderer when asked for or when no GL context can be had.
std::unique_ptr<Backend> makeBackend(const HostOptions& options, int width, int height) {
    if (options.noRender) return std::make_unique<NullBackend>(width, height);
    if (wantsWindow(options)) {
        if (auto window = SDLWindowBackend::create("Zandoriks", width, height)) return window;
        logWarning("host: no window could be opened; drawing offscreen instead");
    }
    if (auto offscreen = EGLHeadlessBackend::create(width, height)) return offscreen;
    logWarning("host: no offscreen GL context either; running the logic without drawing");
    return std::make_unique<NullBackend>(width, height);
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {}

bool DesktopHost::prepareFiles() {
    FileUtils* files = FileUtils::getInstance();
    const std::string resources = resourcesBesideProgram();
    if (!resources.empty() && files->isDirectoryExist(resources)) files->addSearchPath(resources);
    if (!_options.dataDir.empty()) files->setWritablePath(_options.dataDir);
    // A new player's default folder does not exist yet either.
    const std::string dataFolder = files->getWritablePath();
    if (!files->createDirectory(dataFolder)) {
        logError("host: cannot create the data folder '%s'", dataFolder.c_str());
        return false;
    }
    // A launch reads its settings and its installation's key from the folder it was given.
    UserDefault::destroyInstance();
    InstallationKey::getInstance()->setStore(nullptr);
    return true;
}

bool DesktopHost::loadLines() {
    if (_options.linesFile.empty()) {
        // A demo never plays, so it leaves the generator (and its random draws) asleep.
        if (_options.demo.empty()) blockMaker::getInstance()->setScriptedLines({});
        return true;
    }
    std::ifstream in(_options.linesFile, std::ios::binary);
    if (!in) {
        logError("host: cannot read the lines file '%s'", _options.linesFile.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<SBLOCKLINE> lines;
    std::string error;
    if (!parseBlockLines(text.str(), lines, error)) {
        logError("host: lines file '%s': %s", _options.linesFile.c_str(), error.c_str());
        return false;
    }
    blockMaker::getInstance()->setScriptedLines(std::move(lines));
    return true;
}

void DesktopHost::writeStates(uint64_t frame) {
    for (const HostOptions::StateAt& at : _options.stateAt) {
        if (at.frame != frame) continue;
        if (!FileUtils::getInstance()->writeStringToFile(stateSnapshot(frame) + "\n", at.file)) {
            logError("host: cannot write the state file '%s'", at.file.c_str());
            _outputFailed = true;
        }
    }
}

void DesktopHost::waitForAnswers(uint64_t frame) {
    if (!_waitForAnswers) return;
    std::string busy;
    if (WorkInFlight::waitUntilIdle(_answerWaitCap, &busy)) return;
    _waitForAnswers = false;
    logWarning(
        "host: before frame %llu the services still owed answers after %lld ms (%s); the rest "
        "of this scripted run no longer waits for them",
        static_cast<unsigned long long>(frame), static_cast<long long>(_answerWaitCap.count()),
        busy.c_str());
}

int DesktopHost::runBalance() {
    GameManager* gm = GameManager::getInstance();
    gm->setScreenSize({DEFAULT_FRAME_WIDTH, DEFAULT_FRAME_HEIGHT});
    gm->setShowHelp2(true);
    // Before the runs, which can take long: a report that cannot be written wastes them all.
    FileUtils* files = FileUtils::getInstance();
    if (std::string why; !files->canReplaceFile(_options.reportFile, why)) {
        logError("host: cannot write the report '%s': %s", _options.reportFile.c_str(),
                 why.c_str());
        return 2;
    }
    balanceOptions options;
    options.runs = *_options.runs;
    options.seed = _options.seed.value_or(1);
    if (_options.frames) options.maxFramesPerRun = *_options.frames;
    options.progress = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    double fps = 0.0;
    gameBalanceTable table;
    const std::vector<balanceRun> runs = playBalanceRuns(table, options, &fps);
    if (!files->writeStringToFile(balanceReportJson(runs, fps) + "\n", _options.reportFile)) {
        logError("host: cannot write the report '%s'", _options.reportFile.c_str());
        return 1;
    }
    std::fprintf(stderr, "balance: %zu runs, %.0f frames per second, report in %s\n", runs.size(),
                 fps, _options.reportFile.c_str());
    for (const balanceRun& r : runs) _framesRun += r.frames;
    return 0;
}

void DesktopHost::noteStartUpTiming(uint64_t frame, TSceneType sceneBefore,
                                    std::chrono::steady_clock::time_point frameStart) {
    if (_titleTimed || !_options.demo.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (frame == 1) {
        logInfo("host: first frame drawn at %.6f s (monotonic)",
                std::chrono::duration<double>(now.time_since_epoch()).count());
    }
    const double frameMs = std::chrono::duration<double, std::milli>(now - frameStart).count();
    const TSceneType scene = GameManager::getInstance()->curScene();
    if (sceneBefore == SCENE_TITLE) {
        // The title was there when this frame began: this frame drew it.
        _titleTimed = true;
        const double monotonic = std::chrono::duration<double>(now.time_since_epoch()).count();
        logInfo(
            "host: first title frame drawn at %.6f s (monotonic); the intro's waits took "
            "%.1f ms of it",
            monotonic, _introWaitMs);
        return;
    }
    // Frames that only wait out the intro's timers: after the first, before the title is built.
    if (frame > 1 && scene == SCENE_NONE && sceneBefore == SCENE_NONE) _introWaitMs += frameMs;
    if (scene != SCENE_NONE && scene != SCENE_TITLE) _titleTimed = true;  // straight into a run
}

int DesktopHost::run() {
    if (_options.seed) installSeededRandom(*_options.seed);
    if (!prepareFiles()) return 2;
    if (!loadLines()) return 2;
    if (_options.runs) return runBalance();
    // Before the frames: a report that cannot be written wastes the whole run.
    if (std::string why; !_options.frameReportFile.empty() &&
                         !FileUtils::getInstance()->canReplaceFile(_options.frameReportFile, why)) {
        logError("host: cannot write the frame report '%s': %s", _options.frameReportFile.c_str(),
                 why.c_str());
        return 2;
    }
    HostServices services;
    // Links open in a window only; headless runs log them.
    const bool window = !_options.headless && !_options.noRender && _options.frames == std::nullopt;
    InputScript script;
    if (!_options.inputFile.empty()) {
        std::string error;
        if (!script.load(_options.inputFile, error)) {
            logError("host: %s", error.c_str());
            return 2;
        }
    }
    const int width = _options.width > 0 ? _options.width : static_cast<int>(DEFAULT_FRAME_WIDTH);
    const int height =
        _options.height > 0 ? _options.height : static_cast<int>(DEFAULT_FRAME_HEIGHT);
    // Probing for a sound card takes about as long as starting a software GL context; without
    // a window SDL has nothing else to set up, so the two overlap.
    if (_options.demo.empty() && !wantsWindow(_options)) AudioEngine::openDeviceInBackground();
    // The sheet's picture decodes meanwhile as well.
    if (_options.demo.empty()) GameManager::decodeGameSheetEarly();
    // The embedded services server opens its database while the GL driver loads; nothing reads
    // the services before the game launches below.
    std::thread servicesStart;
    if (_options.demo.empty()) {
        servicesStart = std::thread([&services, this, window] {
            services.start(FileUtils::getInstance()->getWritablePath(), _options.servicesUrl,
                           window);
        });
    }
    std::unique_ptr<Backend> backend = makeBackend(_options, width, height);
    if (servicesStart.joinable()) servicesStart.join();
    Renderer& renderer = backend->getRenderer();

    Director* director = Director::getInstance();
    director->reset();
    director->setFixedStep(true);
    View* view = View::create("Zandoriks", backend->getFramebufferSize());
    director->setOpenGLView(view);
    director->setRenderer(&renderer);

    g_stopRequested = false;
    auto previousInt = std::signal(SIGINT, requestStop);
    auto previousTerm = std::signal(SIGTERM, requestStop);

    int status = 0;
    // The game starts through its library entry as the Java layer would start it; a demo is
    // the host's own.
    std::unique_ptr<Application> demo;
    Application* app = nullptr;
    if (_options.demo.empty()) {
        app = appInitHook({_options.autoplay, _options.language, _options.startRun});
    } else {
        demo = std::make_unique<DemoApplication>(_options.demo, _options.language);
        app = demo.get();
    }
    HostBackendListener listener(*view, *app, &renderer);
    if (!app->launch()) {
        status = 1;
    } else {
        listener.syncRenderer();
        // With a frame count the run goes as fast as it can; otherwise it keeps real time.
        const bool paced = !_options.frames;
        // A window, and a run without a script, keep taking answers whenever they come.
        _waitForAnswers = !_options.inputFile.empty() && !wantsWindow(_options);
        auto next = std::chrono::steady_clock::now();
        FrameStatsOverlay stats;
        auto previousStart = next;
        for (uint64_t frame = 1; !g_stopRequested; ++frame) {
            waitForAnswers(frame);
            backend->pollEvents(&listener);
            if (listener.quitRequested()) break;
            listener.tick();
            for (const InputScript::Event& event : script.takeEventsFor(frame)) {
                deliver(*view, listener, event);
            }
            for (const HostOptions::Screenshot& shot : _options.screenshots) {
                if (shot.frame != frame) continue;
                renderer.requestCapture(shot.file, [this, frame](bool ok, const std::string& path) {
                    if (ok) {
                        logInfo("host: frame %llu written to %s",
                                static_cast<unsigned long long>(frame), path.c_str());
                    } else {
                        logError("host: the screenshot of frame %llu could not be written to %s",
                                 static_cast<unsigned long long>(frame), path.c_str());
                        _outputFailed = true;
                    }
                });
            }
            stats.setShown(listener.statsShown());
            const auto frameStart = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            const TSceneType sceneBefore = GameManager::getInstance()->curScene();
            const bool goOn = app->runFrame();
            backend->present();
            if (!_options.frameReportFile.empty()) {
                _frameReport.add({frame,
                                  std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - frameStart)
                                      .count(),
                                  threadCpuMs() - cpuStart, renderer.getPixelsFilled(),
                                  renderer.getDrawCalls(),
                                  static_cast<int>(GameManager::getInstance()->curScene())});
            }
            if (stats.isShown()) {
                using Ms = std::chrono::duration<double, std::milli>;
                stats.addFrame(Ms(std::chrono::steady_clock::now() - frameStart).count(),
                               Ms(frameStart - previousStart).count());
            }
            previousStart = frameStart;
            noteStartUpTiming(frame, sceneBefore, frameStart);
            _framesRun = frame;
            writeStates(frame);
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
    if (!_options.frameReportFile.empty() && !FileUtils::getInstance()->writeStringToFile(
                                                 _frameReport.text(), _options.frameReportFile)) {
        logError("host: cannot write the frame report '%s'", _options.frameReportFile.c_str());
        if (status == 0) status = 1;
    }
    // A script that asked for a picture or a state it did not get has not done its job.
    if (status == 0 && _outputFailed) status = 1;
    // Only a game run has a field and a progress record to close; a demo never wakes the
    // game manager.
    if (_options.demo.empty()) {
        GameManager::getInstance()->closePlayField();
        GameManager::getInstance()->closeProgressRecord();
    }
    // With the field gone, what is still alive besides the scene shows leaks across long runs.
    logInfo("host: %lld engine objects alive at the end",
            static_cast<long long>(engine::Ref::liveCount()));
    // The director lets go of the renderer before the backend that owns it goes.
    director->reset();
    if (_options.demo.empty()) appReleaseDelegate();
    return status;
}
