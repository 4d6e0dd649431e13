/*
 * Drives a scheduler by hand with fixed frames of 1/60 s and checks which callbacks run, in what
 * order and on which frame. Per-frame updates and keyed timers are both registered against a
 * target address, here plain local ints that serve only as identities. Callbacks write to locals
 * captured by reference, so each test owns its scheduler and compares counts after a known number
 * of frames. Later tests cover pausing, changes made from inside callbacks, bulk removal and time
 * scaling.
 */
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Scheduler;

// Firing frames are checked exactly although a float cannot hold 1/60 exactly, so a change in how
// elapsed time is summed can move a run by one frame.
constexpr float kFrame = 1.f / 60.f;

void runFrames(Scheduler& s, int count) {
    for (int i = 0; i < count; ++i) s.update(kFrame);
}

TEST(Scheduler, UpdatesRunByPriorityThenArrivalThenTimers) {
    Scheduler s;
    std::vector<std::string> order;
    int a = 0, b = 0, c = 0, d = 0;
    // Registered first and on the same target as the system update, yet expected last: timers run
    // after all updates. a5 precedes c5 because equal priorities keep the order of arrival.
    s.schedule([&](float) { order.push_back("timer"); }, &d, 0.f, false, "t");
    s.scheduleUpdate(&a, 5, false, [&](float) { order.push_back("a5"); });
    s.scheduleUpdate(&b, -3, false, [&](float) { order.push_back("b-3"); });
    s.scheduleUpdate(&c, 5, false, [&](float) { order.push_back("c5"); });
    s.scheduleUpdate(&d, Scheduler::PRIORITY_SYSTEM, false, [&](float) { order.push_back("sys"); });
    s.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"sys", "b-3", "a5", "c5", "timer"}));
}

TEST(Scheduler, TimerCountsFollowIntervalRepeatAndDelay) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::vector<int> expectedFiringFrames;
    };
    // An interval of 0.5 s is 30 frames, hence 30, 60, 90. The repeat value counts the extra runs,
    // so 2 gives three: 6, 12, 18. A delay replaces the first interval: 1 s is frame 60, and 0.25
    // s later is frame 75.
    const std::vector<Case> cases = {
        {"every frame", 0.f, Scheduler::REPEAT_FOREVER, 0.f, 4, {1, 2, 3, 4}},
        {"every half second", 0.5f, Scheduler::REPEAT_FOREVER, 0.f, 91, {30, 60, 90}},
        {"repeat 2 runs three times", 0.1f, 2, 0.f, 60, {6, 12, 18}},
        {"delay then interval", 0.25f, 1, 1.f, 120, {60, 75}},
        {"once after delay", 0.f, 0, 0.5f, 90, {30}},
        {"once, no delay", 0.f, 0, 0.f, 5, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        int target = 0;
        int frame = 0;
        std::vector<int> fired;
        // Captures frame by reference, so each run records the loop's current frame number,
        // counted from 1.
        s.schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat, c.delay,
                   false, "k");
        for (frame = 1; frame <= c.frames; ++frame) s.update(kFrame);
        EXPECT_EQ(fired, c.expectedFiringFrames);
        const bool finite = c.repeat != Scheduler::REPEAT_FOREVER;
        if (finite) {
            // After its last run a finite timer is gone from the scheduler, so its key no longer
            // counts as scheduled.
            EXPECT_FALSE(s.isScheduled("k", &target));
        }
    }
}

TEST(Scheduler, ShortIntervalCatchesUpWithinOneFrame) {
    Scheduler s;
    int target = 0;
    int runs = 0;
    // 18 runs at 0.01 s take 0.18 s: eleven frames at 1/60 s, several runs per frame.
    s.schedule(
        [&](float dt) {
            // A catch-up run is handed the timer's interval, not the length of the frame.
            EXPECT_FLOAT_EQ(dt, 0.01f);
            ++runs;
        },
        &target, 0.01f, 17, 0.f, false, "tick");
    runFrames(s, 1);
    // The first frame brings 0.0167 s: one run, with about 0.0067 s carried over to the next
    // frame.
    EXPECT_EQ(runs, 1);
    runFrames(s, 10);
    EXPECT_EQ(runs, 18);
    runFrames(s, 5);
    EXPECT_EQ(runs, 18);
}

TEST(Scheduler, KeysAreSeparatePerTargetAndRescheduleRestarts) {
    Scheduler s;
    int t1 = 0, t2 = 0;
    int runs1 = 0, runs2 = 0;
    // This form takes no repeat or delay; the timer keeps running until it is unscheduled.
    s.schedule([&](float) { ++runs1; }, &t1, 0.5f, false, "same");
    s.schedule([&](float) { ++runs2; }, &t2, 0.5f, false, "same");
    runFrames(s, 20);
    // Rescheduling the key starts its interval again from now.
    s.schedule([&](float) { ++runs1; }, &t1, 0.5f, false, "same");
    runFrames(s, 10);
    // At frame 30 the second target's timer fires, while the first, restarted at frame 20, has
    // seen only 10 frames and is due at frame 50.
    EXPECT_EQ(runs1, 0);
    EXPECT_EQ(runs2, 1);
    runFrames(s, 20);
    EXPECT_EQ(runs1, 1);
    s.unschedule("same", &t2);
    EXPECT_FALSE(s.isScheduled("same", &t2));
    EXPECT_TRUE(s.isScheduled("same", &t1));
    // Well past frame 60, where the second target's timer would have fired again.
    runFrames(s, 60);
    EXPECT_EQ(runs2, 1);
}

TEST(Scheduler, PausedTargetHoldsUpdatesAndTimersWithoutAccumulatingTime) {
    Scheduler s;
    int target = 0, other = 0;
    int updates = 0, timer = 0, otherUpdates = 0;
    s.scheduleUpdate(&target, 0, false, [&](float) { ++updates; });
    s.schedule([&](float) { ++timer; }, &target, 0.5f, false, "t");
    s.scheduleUpdate(&other, 0, false, [&](float) { ++otherUpdates; });
    runFrames(s, 20);
    s.pauseTarget(&target);
    EXPECT_TRUE(s.isTargetPaused(&target));
    // These 100 frames must not count towards the timer's 30: it has 20 before the pause and needs
    // 10 more after it.
    runFrames(s, 100);
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(otherUpdates, 120);
    s.resumeTarget(&target);
    runFrames(s, 9);
    EXPECT_EQ(timer, 0);  // 29 frames of unpaused time so far
    runFrames(s, 1);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(updates, 30);
}

TEST(Scheduler, ChangesFromInsideCallbacksAreSafe) {
    Scheduler s;
    int a = 0, b = 0, c = 0;
    int aRuns = 0, bRuns = 0, lateRuns = 0, timerRuns = 0;
    // a removes itself and b on its first run; b never runs.
    s.scheduleUpdate(&a, 0, false, [&](float) {
        ++aRuns;
        s.unscheduleUpdate(&a);
        s.unscheduleUpdate(&b);
        // Added now, first runs next frame.
        s.scheduleUpdate(&c, -10, false, [&](float) { ++lateRuns; });
    });
    s.scheduleUpdate(&b, 1, false, [&](float) { ++bRuns; });
    // A timer that unschedules everything of its own target from inside itself.
    s.schedule(
        [&](float) {
            ++timerRuns;
            // Timers run after updates, so in the first frame this removes the update that a has
            // just added for c before it ever runs, and the timer itself too.
            s.unscheduleAllForTarget(&c);
        },
        &c, 0.f, false, "self");
    s.update(kFrame);
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(bRuns, 0);
    EXPECT_EQ(lateRuns, 0);
    EXPECT_EQ(timerRuns, 1);
    // An interval of 0 would fire on each of these frames if the timer were still scheduled.
    runFrames(s, 3);
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(lateRuns, 0);  // removed by the timer along with everything else of c
    EXPECT_EQ(timerRuns, 1);
    EXPECT_FALSE(s.isUpdateScheduled(&c));
}

TEST(Scheduler, UnscheduleAllKeepsSystemUpdates) {
    Scheduler s;
    int sys = 0, game = 0;
    int sysRuns = 0, gameRuns = 0;
    s.scheduleUpdate(&sys, Scheduler::PRIORITY_SYSTEM, false, [&](float) { ++sysRuns; });
    s.scheduleUpdate(&game, 0, false, [&](float) { ++gameRuns; });
    // Removes the update at priority 0 but leaves the one at PRIORITY_SYSTEM in place.
    s.unscheduleAll();
    s.update(kFrame);
    EXPECT_EQ(sysRuns, 1);
    EXPECT_EQ(gameRuns, 0);
}

TEST(Scheduler, TimeScaleScalesEveryDt) {
    Scheduler s;
    int target = 0;
    float seen = 0.f;
    s.scheduleUpdate(&target, 0, false, [&](float dt) { seen = dt; });
    s.setTimeScale(0.5f);
    s.update(0.02f);
    EXPECT_FLOAT_EQ(seen, 0.01f);
}

}  // namespace
