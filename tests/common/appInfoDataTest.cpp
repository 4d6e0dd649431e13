#include "_common/_appInfoData.h"

#include <gtest/gtest.h>

#include "_common/GameTimer.h"
#include "_common/RecordFile.h"
#include "_common/firebaseManager.h"
#include "platform/firebase/RemoteConfigService.h"
#include "tests/support/ServicesFixture.h"

namespace {

class AppInfoDataTest : public testsupport::ServicesFixture {};

TEST_F(AppInfoDataTest, RecordTextsGiveTheirDocumentedValues) {
    _appInfoData fresh;
    fresh.resetData("");  // no file: first start
    EXPECT_EQ(fresh.curVer, "1.0.0");
    EXPECT_EQ(fresh.minVer, "1.0.0");

    // Text that cannot be parsed is not treated as a first start: the versions stay empty instead
    // of becoming 1.0.0, and the reward settings keep usable values.
    _appInfoData broken;
    broken.resetData("{\"D\":");
    EXPECT_EQ(broken.curVer, "");
    EXPECT_EQ(static_cast<unsigned>(broken.rewardVal), 5u);
    EXPECT_TRUE(broken.useReward);

    _appInfoData read;
    read.resetData(R"({"D":{"cver":"1.2","mver":"1.1","rw_val":9,"u_rw":0,"playtime":12.5}})");
    EXPECT_EQ(read.curVer, "1.2");
    EXPECT_EQ(static_cast<unsigned>(read.rewardVal), 9u);
    EXPECT_FALSE(read.useReward);
    EXPECT_DOUBLE_EQ(read.playTime, 12.5);

    // A missing key leaves the member as it was, so curVer stays 3.0. A key with the wrong type
    // does not: the text "x" turns playtime into 0.
    _appInfoData partial;
    partial.curVer = "3.0";
    partial.resetData(R"({"D":{"mver":"2.0","playtime":"x"}})");
    EXPECT_EQ(partial.curVer, "3.0");
    EXPECT_DOUBLE_EQ(partial.playTime, 0.0);
}

// The stored value is held between 3 and 2147483647 while still 64 bits wide. 4294967297 is 2^32 +
// 1, so narrowing it first would leave 1, which would then be raised to 3. The paid count is a
// separate step: a stored 3 pays 5, while 6 and 8 pay as they are.
TEST_F(AppInfoDataTest, RemoteRewardIsRaisedToThreeAndHeldBeforeNarrowing) {
    auto& rc = firebaseManager::getInstance()->remoteConfig();
    struct Case {
        int64_t remote;
        unsigned stored;
        int pays;
    };
    const Case cases[] = {
        {1, 3, 5},
        {8, 8, 8},
        {6, 6, 6},
        {-7, 3, 5},
        {4294967297LL, 2147483647u, 2147483647},  // would wrap to 1 when narrowed first
    };
    for (const auto& c : cases) {
        firebase::remote_config::ConfigKeyValueVariant d[] = {{"rewards_val", c.remote},
                                                              {"cur_ver", std::string("2.0")},
                                                              {"min_ver", std::string("1.0")},
                                                              {"use_reward", false}};
        // The count must match the four entries above. Each pass sets the same keys again, so no
        // case sees the reward of the one before.
        rc.SetDefaults(d, 4);
        _appInfoData app;
        app.applyRemoteConfig();
        EXPECT_EQ(static_cast<unsigned>(app.rewardVal), c.stored) << c.remote;
        EXPECT_EQ(app.getRewardAdsCnt(), c.pays) << c.remote;
        EXPECT_EQ(app.curVer, "2.0");
        EXPECT_FALSE(app.useReward);
    }
    // The values were saved: the next start reads them back.
    _appInfoData next;
    next.resetData(readRecordFile(next.filePath()));
    EXPECT_EQ(next.curVer, "2.0");
}

TEST_F(AppInfoDataTest, NestedPausesStopPlayTimeUntilTheLastResume) {
    // The game clock runs on a clock moved by hand, so the spans are exact.
    GameTimer& timer = *GameTimer::getInstance();
    const GameTimer saved = timer;
    double now = 100.0;
    timer = GameTimer([&now] { return now; });
    _appInfoData app;
    now += 1.0;
    app.pausePlayTime();
    app.pausePlayTime();
    const double paused = app.getPlayTimeSecs();
    EXPECT_DOUBLE_EQ(paused, 1.0);
    now += 5.0;
    EXPECT_EQ(app.getPlayTimeSecs(), paused);
    app.resumePlayTime();
    now += 5.0;
    EXPECT_EQ(app.getPlayTimeSecs(), paused);  // one pause still open
    app.resumePlayTime();
    app.resumePlayTime();  // one too many: ignored
    EXPECT_EQ(app.pauseCount, 0);
    // The ten paused seconds are not counted once the count runs again.
    now += 2.0;
    EXPECT_DOUBLE_EQ(app.getPlayTimeSecs() - paused, 2.0);
    // The pause wrote the record with the time so far.
    _appInfoData next;
    next.resetData(readRecordFile(next.filePath()));
    EXPECT_NEAR(next.playTime, paused, 1e-6);
    timer = saved;
}

}  // namespace
