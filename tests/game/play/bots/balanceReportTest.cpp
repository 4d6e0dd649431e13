/*
 * Tests the bot runs used to judge game balance: the quantile arithmetic, the runs themselves and
 * the JSON report made from them. playBalanceRuns asks a table for a field, plays it to its end or
 * to the frame limit, reports the score back to the table and asks again. One test does this
 * through gameBalanceTable and GameManager, another through a small table that makes its own
 * fields. Seeded randomness is what makes repeated runs comparable.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "game/flow/GameManager.h"
#include "game/flow/gameBalanceTable.h"
#include "game/play/bots/balanceReport.h"
#include "game/play/model/blockMaker.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"
#include "tests/game/play/playFieldFixture.h"

namespace {

TEST(balanceReport, Quantiles) {
    EXPECT_EQ(quantile({}, 0.5), 0.0);
    EXPECT_EQ(quantile({7}, 0.9), 7.0);
    // The input need not be sorted: 5, 1, 3 has the median 3.
    EXPECT_EQ(quantile({5, 1, 3}, 0.5), 3.0);
    // The position is q * (n - 1). For eleven values and 0.1 that is index 1, which holds 2.
    EXPECT_DOUBLE_EQ(quantile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.1), 2.0);
    EXPECT_DOUBLE_EQ(quantile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.9), 10.0);
    // A position between two values is interpolated: 0.25 * (2 - 1) = 0.25 of the way from 0 to 10
    // gives 2.5.
    EXPECT_DOUBLE_EQ(quantile({0, 10}, 0.25), 2.5);
}

class balanceRuns : public ::testing::Test {
protected:
    void SetUp() override {
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        GameManager* gm = GameManager::getInstance();
        gm->resetScreens();
        gm->changeScene(SCENE_TITLE);
        gm->setWinSize({640, 1136});
        gm->setShowHelp2(true);
        gm->setHighScore(0);
        blockMaker::getInstance()->setScriptedLines({});
    }
    void TearDown() override {
        GameManager::getInstance()->closePlayField();
        engine::resetRandomSource();
    }
};

TEST_F(balanceRuns, PlaysSeededRunsToTheirEndAndReportsDistributions) {
    gameBalanceTable table;
    balanceOptions options;
    options.runs = 3;
    options.seed = 100;
    std::vector<std::string> progress;
    options.progress = [&](const std::string& line) { progress.push_back(line); };
    double fps = 0.0;
    const std::vector<balanceRun> runs = playBalanceRuns(table, options, &fps);
    ASSERT_EQ(runs.size(), 3u);
    int ended = 0;
    for (const balanceRun& r : runs) {
        EXPECT_GT(r.frames, 300u);
        EXPECT_LE(r.frames, options.maxFramesPerRun);
        EXPECT_GT(r.linesClimbed, 10);
        EXPECT_GE(r.difficulty, r.linesClimbed);
        // A run cut off at the frame limit may still have living snakes, so losses are checked
        // only for runs that ended earlier.
        if (r.frames < options.maxFramesPerRun) {
            ++ended;
            EXPECT_GE(r.snakesLost, 2u);  // a run ends when every snake is lost
        }
    }
    // Without at least one natural end, the check on lost snakes would never have been made.
    EXPECT_GE(ended, 1);
    // Runs leave nothing of the engine behind: the count at each run's end does not grow.
    for (const balanceRun& r : runs) EXPECT_EQ(r.liveRefs, runs.front().liveRefs);
    EXPECT_GT(fps, 0.0);
    ASSERT_FALSE(progress.empty());
    EXPECT_NE(progress.back().find("3 of 3"), std::string::npos);
    EXPECT_EQ(GameManager::getInstance()->curScene(), SCENE_TITLE);

    // The same seed plays the same runs.
    const std::vector<balanceRun> again = playBalanceRuns(table, options, nullptr);
    // Score and frame count together are a cheap sign that both series went the same way.
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(again[i].score, runs[i].score);
        EXPECT_EQ(again[i].frames, runs[i].frames);
    }

    rapidjson::Document doc;
    doc.Parse(balanceReportJson(runs, fps).c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["runCount"].GetUint(), 3u);
    ASSERT_EQ(doc["runs"].Size(), 3u);
    EXPECT_TRUE(doc["runs"][0]["itemsTaken"].HasMember("booster"));
    EXPECT_EQ(doc["runs"][2]["liveRefs"].GetInt64(), runs[2].liveRefs);
    const auto& score = doc["distributions"]["score"];
    EXPECT_LE(score["p10"].GetDouble(), score["median"].GetDouble());
    EXPECT_LE(score["median"].GetDouble(), score["p90"].GetDouble());
}

// Fields made here, with no game manager and no director, a given number of them.
class ownFields final : public balanceTable {
public:
    explicit ownFields(int count) : left_(count) {
        context_.designSize = {640.0f, 1136.0f};
        context_.flags = &flags_;
        context_.host = &host_;
    }
    gameLayer* nextRun() override {
        // Tests the old value and then counts down: a count of 2 gives two fields and then
        // nullptr, which tells the caller to stop.
        if (left_-- <= 0) return nullptr;
        field_ = gameLayer::create(context_);
        // The table keeps ownership. The returned pointer is good until the next call, which
        // replaces the field.
        return field_.get();
    }
    void runEnded(uint64_t score) override { scores.push_back(score); }
    void runsDone() override { ++done; }

    std::vector<uint64_t> scores;
    int done = 0;

private:
    int left_;
    runFlags flags_;
    recordingHost host_;
    fieldContext context_;
    // Declared last so that it is destroyed first, while the flags and the host its context points
    // to still exist.
    std::unique_ptr<gameLayer> field_;
};

TEST(balanceTable, RunsPlayOnTheFieldsItHandsOutUntilItHasNoMore) {
    *itemManager::getInstance() = itemManager();
    *skinManager::getInstance() = skinManager();
    blockMaker::getInstance()->setScriptedLines({});
    ownFields table(2);
    balanceOptions options;
    // One run more than the table has fields, so the series ends because of the table and not
    // because of this number.
    options.runs = 3;
    options.maxFramesPerRun = 600;
    const std::vector<balanceRun> runs = playBalanceRuns(table, options, nullptr);
    // This test has no fixture, so it restores the random source itself.
    engine::resetRandomSource();
    ASSERT_EQ(runs.size(), 2u);  // the third run had no field
    for (const balanceRun& r : runs) EXPECT_GT(r.frames, 0u);
    // Each score is handed to the table once, in the order the runs were played.
    EXPECT_EQ(table.scores, (std::vector<uint64_t>{runs[0].score, runs[1].score}));
    EXPECT_EQ(table.done, 1);
}

}  // namespace
