#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/base/WorkInFlight.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/HostOptions.h"
#include "platform/base/TaskThread.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr uint64_t kAskAt = 3;  // the work is asked for after this frame
constexpr uint64_t kFrames = 10;

// Set on the main thread when the answer runs there; shared, as an answer may outlive a failed
// run.
using Answer = std::shared_ptr<std::atomic<bool>>;

// Holds a worker until the gate opens, or (when the gate is invalid) for 300 ms of its own: far
// longer than the frames of a run without drawing.
void holdOn(const std::shared_future<void>& gate) {
    if (gate.valid())
        gate.wait_for(30s);
    else
        std::this_thread::sleep_for(300ms);
}

class ScriptedAnswerWait : public ::testing::Test {
protected:
    // Asks a worker for something that it answers on the main thread.
    using SlowWork = void (ScriptedAnswerWait::*)(Answer);

    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        server.routes().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            holdOn(gate);
            res.set_content("held", "text/plain");
        });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        open();
        // Nothing of this test may answer into the next one.
        EXPECT_TRUE(engine::WorkInFlight::waitUntilIdle(30s));
        engine::Scheduler::getShared()->runFunctionsInMainThread();
    }
    void open() {
        if (!opened.exchange(true)) release.set_value();
    }

public:
    // A service stand-in's task that posts its answer to the main thread, as they all do.
    void standInTask(Answer answer) {
        worker.post([this, answer] {
            holdOn(gate);
            engine::Scheduler::getShared()->performFunctionInMainThread(
                [answer] { *answer = true; });
        });
    }
    // An HTTP request to a server that is slow to answer.
    void httpTransfer(Answer answer) {
        auto* request = new engine::HttpRequest();
        request->setRequestType(engine::HttpRequest::Type::GET);
        request->setUrl(server.url("/held"));
        request->setResponseCallback(
            [answer](engine::HttpClient*, engine::HttpResponse*) { *answer = true; });
        engine::HttpClient::getInstance()->send(request);
        request->release();
    }

protected:
    // Plays kFrames frames, asking for the work after frame kAskAt and opening the gate (when
    // `gated`) after frame `openAt`; returns the first frame after which the answer had run
    // (0: none).
    uint64_t run(SlowWork work, bool scripted, bool gated, uint64_t openAt = 0) {
        HostOptions options;
        options.noRender = true;
        options.seed = 3;
        options.frames = kFrames;
        options.dataDir = folder.file("data");
        if (scripted) {
            folder.write("input.txt", "1000 key-back\n");  // after the end: taps nothing
            options.inputFile = folder.file("input.txt");
        }
        if (gated) gate = release.get_future().share();
        DesktopHost host(options);
        host.setAnswerWaitCap(cap);
        Answer answer = std::make_shared<std::atomic<bool>>(false);
        uint64_t seenAfter = 0;
        host.setFrameObserver([&](uint64_t frame) {
            if (frame == kAskAt) (this->*work)(answer);
            if (gated && frame == openAt) open();
            if (!seenAfter && *answer) seenAfter = frame;
        });
        EXPECT_EQ(host.run(), 0);
        EXPECT_EQ(host.getFramesRun(), kFrames);
        return seenAfter;
    }

    testsupport::TempFolder folder;
    testsupport::LocalHttpServer server;
    testsupport::LogCapture log;
    std::chrono::milliseconds cap = DesktopHost::DEFAULT_ANSWER_WAIT_CAP;
    std::promise<void> release;
    std::atomic<bool> opened{false};
    std::shared_future<void> gate;  // what the workers wait for; invalid: 300 ms
    TaskThread worker;              // goes first, while the gate it may wait on is still open
};

TEST_F(ScriptedAnswerWait, ASlowAnswerLandsOnTheNextFrameOfAScriptedRun) {
    const struct {
        const char* what;
        SlowWork work;
    } cases[] = {
        {"a service stand-in's task", &ScriptedAnswerWait::standInTask},
        {"an HTTP transfer", &ScriptedAnswerWait::httpTransfer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.work, true, false), kAskAt + 1);
    }
    EXPECT_FALSE(log.contains("still owed"));
}

TEST_F(ScriptedAnswerWait, ARunWithoutAScriptGoesOnWithoutTheAnswer) {
    cap = 2s;  // so that a wrong wait shows as its log line, not as a hang
    const uint64_t openAt = kAskAt + 3;
    const uint64_t seen = run(&ScriptedAnswerWait::standInTask, false, true, openAt);
    EXPECT_TRUE(seen == 0 || seen > openAt) << seen;
    EXPECT_FALSE(log.contains("still owed"));
}

TEST_F(ScriptedAnswerWait, AnAnswerOwedPastTheCapIsNamedAndTheRunGoesOn) {
    cap = 2s;  // well past what the game's own start-up asks of the services
    const uint64_t openAt = kAskAt + 3;
    const uint64_t seen = run(&ScriptedAnswerWait::standInTask, true, true, openAt);
    // No longer waiting, the run may end before the opened worker answers.
    EXPECT_TRUE(seen == 0 || seen > openAt) << seen;
    std::vector<std::string> owed;
    for (const std::string& l : log.lines())
        if (l.find("still owed") != std::string::npos) owed.push_back(l);
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_NE(owed[0].find("before frame 4 the services still owed answers after 2000 ms "
                           "(service stand-in tasks: 1)"),
              std::string::npos)
        << owed[0];
}

}  // namespace
