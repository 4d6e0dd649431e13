/*
 * Checks a track of 3D vector keys, each with a value and a life, that Get samples at a given
 * time. The tests add keys with NewKey, choose a mode (linear, step or cardinal), looping or
 * reversal, and compare samples with values worked out by hand. One track is often sampled several
 * times, forwards and backwards, since it keeps its place and its loop count between calls. A
 * listener hears when loops start and end.
 */
#include "_common/ui/InterpVec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "_common/ui/CBaseInterpListener.h"

namespace {

using engine::Vec3;

void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(InterpVec3Test, TwoLinearKeysBlendOverTheWholeTrack) {
    InterpVec3 track;
    track.NewKey(Vec3{0, 0, 0}, 1.f);
    track.NewKey(Vec3{10, 20, 30}, 1.f);
    // With exactly two keys both lives count, so the blend runs over 1 + 1 = 2 and time 1 is
    // halfway. Times outside that range hold the nearer end key.
    expectNear(track.Get(1.f, 0.5f), {5, 10, 15});
    expectNear(track.Get(5.f, 0.5f), {10, 20, 30});
    expectNear(track.Get(-2.f, 0.5f), {0, 0, 0});
}

TEST(InterpVec3Test, DegenerateTracksReturnAKeyOrTheOrigin) {
    InterpVec3 empty;
    expectNear(empty.Get(0.3f, 0.5f), {0, 0, 0});

    InterpVec3 one;
    one.NewKey(Vec3{3, 4, 5}, 2.f);
    for (float t : {-1.f, 0.f, 1.f, 9.f}) expectNear(one.Get(t, 0.5f), {3, 4, 5});

    // Keys without life: nothing to divide by, in every mode.
    for (int mode :
         {CBaseInterp::MODE_STEP, CBaseInterp::MODE_LINEAR, CBaseInterp::MODE_CARDINAL}) {
        InterpVec3 flat;
        flat.SetMode(mode);
        flat.NewKey(Vec3{1, 2, 3}, 0.f);
        flat.NewKey(Vec3{7, 8, 9}, 0.f);
        // The total length stays 0, and the first key's value is expected in each mode.
        flat.NewKey(Vec3{4, 4, 4}, 0.f);
        const Vec3 v = flat.Get(0.5f, 0.5f);
        EXPECT_FALSE(std::isnan(v.x)) << "mode " << mode;
        expectNear(v, {1, 2, 3});
    }
}

TEST(InterpVec3Test, AdjustTimeClampsOrWraps) {
    InterpVec3 track;
    // Four lives of 1 make a length of 4, so without looping -1 clamps to 0 and 9 to 4.
    for (int i = 0; i < 4; ++i) track.NewKey(Vec3{float(i), 0, 0}, 1.f);
    EXPECT_FLOAT_EQ(track.AdjustTime(-1.f), 0.f);
    EXPECT_FLOAT_EQ(track.AdjustTime(9.f), 4.f);
    EXPECT_FLOAT_EQ(track.AdjustTime(2.5f), 2.5f);
    // Looping wraps by the length instead: 9 - 2 * 4 = 1 and -1 + 4 = 3.
    track.SetLoop(true);
    EXPECT_FLOAT_EQ(track.AdjustTime(9.f), 1.f);
    EXPECT_FLOAT_EQ(track.AdjustTime(-1.f), 3.f);

    InterpVec3 none;
    none.SetLoop(true);
    // An empty track has no length to wrap by and must return 0.
    EXPECT_FLOAT_EQ(none.AdjustTime(3.f), 0.f);
}

TEST(InterpVec3Test, SegmentsInLinearStepAndReversedOrder) {
    InterpVec3 track;
    // With three keys a life is the length of the segment after its key, so the keys sit at times
    // 0, 1 and 3. Time 2 is halfway through the second segment and gives (10, 5, 0).
    track.NewKey(Vec3{0, 0, 0}, 1.f);
    track.NewKey(Vec3{10, 0, 0}, 2.f);
    track.NewKey(Vec3{10, 10, 0}, 1.f);
    expectNear(track.Get(0.5f, 0.5f), {5, 0, 0});
    expectNear(track.Get(2.f, 0.5f), {10, 5, 0});
    // Backwards in time searches again.
    expectNear(track.Get(0.25f, 0.5f), {2.5f, 0, 0});
    expectNear(track.Get(4.f, 0.5f), {10, 10, 0});

    track.SetMode(CBaseInterp::MODE_STEP);
    // Step mode jumps at the middle of a segment. The second one runs from 1 to 3, so 1.9 still
    // shows its first key and 2.1 already the next.
    expectNear(track.Get(1.9f, 0.5f), {10, 0, 0});
    expectNear(track.Get(2.1f, 0.5f), {10, 10, 0});

    track.SetMode(CBaseInterp::MODE_LINEAR);
    track.SetReversed(true);
    // Reversed, the track begins at the last key, whose own life of 1 sets the pace: time 0.5 is
    // halfway from (10, 10, 0) to (10, 0, 0).
    expectNear(track.Get(0.5f, 0.5f), {10, 5, 0});
    EXPECT_EQ(track.GetNumKey(), 3);
    // Keys are still looked up in the order they were added, even when reversed. An index out of
    // range gives a life of 0 or a null value.
    EXPECT_FLOAT_EQ(track.GetKeyLife(1), 2.f);
    EXPECT_FLOAT_EQ(track.GetKeyLife(3), 0.f);
    EXPECT_EQ(track.GetKeyValue(-1), nullptr);
    expectNear(*track.GetKeyValue(0), {0, 0, 0});
}

TEST(InterpVec3Test, CardinalSplinePassesThroughItsKeys) {
    InterpVec3 track;
    track.SetMode(CBaseInterp::MODE_CARDINAL);
    track.NewKey(Vec3{0, 0, 0}, 1.f);
    track.NewKey(Vec3{10, 10, 0}, 1.f);
    track.NewKey(Vec3{20, 0, 0}, 1.f);
    expectNear(track.Get(0.f, 0.5f), {0, 0, 0});
    expectNear(track.Get(1.f, 0.5f), {10, 10, 0});
    // Halfway along the first segment: h1 = h2 = 0.5, h3 = 0.125, h4 = -0.125 with tangents
    // 0.5 * (10 - 0) and 0.5 * (20 - 0) in x.
    const Vec3 mid = track.Get(0.5f, 0.5f);
    // The sum is 5 + 0.625 - 1.25 = 4.375, a little short of the 5 that a straight line would
    // give.
    EXPECT_NEAR(mid.x, 0.5f * 0 + 0.5f * 10 + 0.125f * 5 - 0.125f * 10, 1e-4f);
    // At blend position 1 the curve has reached the segment's end value 3, and the outer values 1
    // and 4 have no effect.
    EXPECT_FLOAT_EQ(CBaseInterp::AlgoCardinal(1, 2, 3, 4, 1.f, 0.5f), 3.f);
}

// Keeps the loop numbers in the order of the calls, so a repeated or missing call shows up in the
// comparison.
struct RecordingListener : CBaseInterpListener {
    std::vector<int> starts;
    std::vector<int> ends;
    void OnInterpStart(int loop) override { starts.push_back(loop); }
    void OnInterpEnd(int loop) override { ends.push_back(loop); }
};

TEST(InterpVec3Test, ListenerHearsStartAndEndOfEachLoop) {
    RecordingListener listener;
    InterpVec3 track;
    track.SetListener(&listener);
    track.SetLoop(true);
    // Three lives of 1 make a loop of 3, so time 3.2 falls 0.2 into the second pass.
    for (int i = 0; i < 3; ++i) track.NewKey(Vec3{float(i), 0, 0}, 1.f);
    (void)track.Get(0.1f, 0.5f);
    (void)track.Get(2.5f, 0.5f);  // the last segment
    (void)track.Get(3.2f, 0.5f);  // wrapped: the first segment again
    // By now loop 0 has started and ended, and loop 1 has started but is still running.
    EXPECT_EQ(listener.starts, (std::vector<int>{0, 1}));
    EXPECT_EQ(listener.ends, (std::vector<int>{0}));
    EXPECT_EQ(track.GetLoopCount(), 1);

    InterpVec3 copy;
    copy.CopyFrom(&track);
    EXPECT_EQ(copy.GetNumKey(), 3);
    EXPECT_TRUE(copy.IsLoop());
    EXPECT_FLOAT_EQ(copy.GetTotalLength(), 3.f);
}

}  // namespace
