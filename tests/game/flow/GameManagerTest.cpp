/*
 * Checks the rules GameManager keeps for design size, font scale, best score, language choice, run
 * flags, reward view buckets and music picks. Most cases build a GameManager of their own, so
 * their settings do not reach each other. The language selection cases also work on the shared
 * LocalizeManager and the device language source, and put both back at their end. The music case
 * uses the shared instance together with the sound manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "_common/DeviceLanguage.h"
#include "_common/LocalizeManager.h"
#include "_common/SoundManager.h"
#include "game/flow/GameManager.h"

namespace {

// The height is 640 * pixel height / pixel width, capped at 2048: 1536 x 2048 gives 853.33, while
// 1000 x 4000 would give 2560 and is cut to 2048. Sizes without a positive width, here 0 x 0 and
// -5 x 100, fall back to 1136.
TEST(GameManager, DesignSizeIs640WideAndFollowsTheScreenShape) {
    const struct {
        engine::Size pixels;
        float height;
    } cases[] = {
        {{1080, 1920}, 640.0f * 1920 / 1080},
        {{720, 1280}, 1137.7778f},
        {{1536, 2048}, 853.3333f},  // tablet
        {{1000, 4000}, 2048.0f},    // capped
        {{0, 0}, 1136.0f},          // no screen yet
        {{-5, 100}, 1136.0f},
    };
    for (const auto& c : cases) {
        const engine::Size design = GameManager::designSizeFor(c.pixels);
        EXPECT_EQ(design.width, 640.0f);
        EXPECT_NEAR(design.height, c.height, 0.01f) << c.pixels.width << "x" << c.pixels.height;
    }
    GameManager gm;
    gm.setScreenSize({1440, 2560});
    EXPECT_EQ(gm.winSize().width, 640.0f);
}

TEST(GameManager, FontSizeFactorByLanguage) {
    GameManager gm;
    // Japanese scales by 0.878 (30 gives 26.34), the other codes tried here by 0.99 (29.7). The
    // match minds case, so "JA" gets the general factor.
    gm.setCurLangCode("ja");
    EXPECT_NEAR(gm.getFontSize(30), 26.34f, 1e-4f);
    for (const char* code : {"en", "ko", "", "JA"}) {
        gm.setCurLangCode(code);
        EXPECT_NEAR(gm.getFontSize(30), 29.7f, 1e-4f) << code;
    }
}

TEST(GameManager, BestScoreSavesAndUploadsTheRunScoreEveryTime) {
    GameManager gm;
    int saves = 0;
    std::vector<unsigned long long> uploaded;
    gm.setSaveRecord([&] { ++saves; });
    gm.setUploadScore([&](unsigned long long s) { uploaded.push_back(s); });

    EXPECT_TRUE(gm.updateHighScore(40));
    EXPECT_FALSE(gm.updateHighScore(40));  // equal is not a new best
    EXPECT_FALSE(gm.updateHighScore(12));
    EXPECT_TRUE(gm.updateHighScore(41));
    EXPECT_EQ(gm.highScore(), 41);
    // A save and an upload follow each call, also one that sets no new best; only the return value
    // tells the two apart.
    EXPECT_EQ(saves, 4);
    EXPECT_EQ(uploaded, (std::vector<unsigned long long>{40, 40, 12, 41}));

    // The best is compared as unsigned: a score above 2^63 is still a new best.
    EXPECT_TRUE(gm.updateHighScore(0x8000000000000001ull));
    // Read as a signed number, 0x8000000000000001 would be negative and 5 would beat it.
    EXPECT_FALSE(gm.updateHighScore(5));
}

TEST(GameManager, LanguageCodes) {
    EXPECT_EQ(GameManager::languageTable.size(), 11u);
    EXPECT_STREQ(GameManager::languageTable[0].code, "auto");
    EXPECT_STREQ(GameManager::languageTable[10].code, "zh");
    // With "auto" the device's code decides, whatever its case ("ZH" gives "zh"), and an unknown
    // or empty one gives "en". An explicit setting wins over the device: "ja" on a "de" device
    // stays "ja".
    const struct {
        const char* setting;
        const char* device;
        const char* code;
    } cases[] = {
        {"auto", "ZH", "zh"}, {"auto", "xx", "en"}, {"auto", "", "en"},
        {"ja", "de", "ja"},   {"it", "fr", "it"},   {"auto", "Ko", "ko"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameManager::resolveLanguageCode(c.setting, c.device), c.code)
            << c.setting << "/" << c.device;
}

TEST(GameManager, SelectingALanguageReloadsTheTextsOnlyWhenTheResolvedCodeChanges) {
    LocalizeManager* texts = LocalizeManager::getInstance();
    // The text manager is shared by the whole process, so its language is kept here and put back
    // at the end.
    const int before = texts->getLanguageType();
    setDeviceLanguageSource([] { return std::string("EN"); });
    GameManager gm;
    EXPECT_TRUE(gm.selectUserLanguage("ja"));
    EXPECT_EQ(gm.lang(), "ja");
    EXPECT_EQ(gm.curLangCode(), "ja");
    EXPECT_EQ(texts->getLanguageType(), LANGUAGE_JAPANESE);
    EXPECT_FALSE(gm.selectUserLanguage("ja"));  // already in force

    EXPECT_TRUE(gm.selectUserLanguage("en"));
    EXPECT_EQ(texts->getLanguageType(), LANGUAGE_ENGLISH);
    // "auto" on an English device is still English: the setting changes, the texts stay.
    texts->setSelectLanguage(LANGUAGE_KOREAN);
    // The Korean set just before is a marker: a reload would replace it with English, so finding
    // it still there proves that none took place. The call returns true all the same, because the
    // setting went from "en" to "auto".
    EXPECT_TRUE(gm.selectUserLanguage("auto"));
    EXPECT_EQ(gm.lang(), "auto");
    EXPECT_EQ(gm.curLangCode(), "en");
    EXPECT_EQ(texts->getLanguageType(), LANGUAGE_KOREAN);

    setDeviceLanguageSource({});
    texts->setSelectLanguage(static_cast<PemtikLanguageType>(before));
}

TEST(GameManager, StartUpAppliesTheSavedLanguageEvenWhenTheSettingIsUnchanged) {
    LocalizeManager* texts = LocalizeManager::getInstance();
    const int before = texts->getLanguageType();
    setDeviceLanguageSource([] { return std::string("en"); });
    GameManager gm;
    gm.selectUserLanguage("ja");
    // The user record loaded another language in the meantime (its own setting).
    texts->setSelectLanguage(LANGUAGE_KOREAN);
    EXPECT_FALSE(gm.selectUserLanguage("ja"));  // the plain selection sees nothing to do
    // selectUserLanguage saw "ja" already in force and left the texts in Korean; applyUserLanguage
    // loads them even so.
    gm.applyUserLanguage("ja");
    EXPECT_EQ(texts->getLanguageType(), LANGUAGE_JAPANESE);
    EXPECT_EQ(gm.curLangCode(), "ja");
    setDeviceLanguageSource({});
    texts->setSelectLanguage(static_cast<PemtikLanguageType>(before));
}

TEST(GameManager, RunFlagsClear) {
    GameManager gm;
    // This is a reference into gm, so the clearing below shows through it.
    runFlags& flags = gm.getRunFlags();
    flags.boosterOn = flags.magnetOn = flags.doubleOn = flags.continueUsed = true;
    gm.setShowHelp2(true);
    gm.clearRunFlags();
    EXPECT_FALSE(flags.boosterOn || flags.magnetOn || flags.doubleOn || flags.continueUsed);
    EXPECT_TRUE(gm.showHelp2());  // saved state is not a run flag
}

}  // namespace

namespace {

TEST(GameManagerServices, RewardViewsFallIntoTheirAnalyticsBuckets) {
    // A bucket mostly carries its lower bound: 19 counts as 10 and 499 as 100. The ends differ:
    // 100000 and above give 99999, and a negative count gives 0.
    const std::pair<long long, long long> cases[] = {
        {0, 0},         {4, 4},
        {5, 5},         {9, 5},
        {10, 10},       {19, 10},
        {20, 20},       {39, 30},
        {49, 40},       {50, 50},
        {99, 50},       {100, 100},
        {499, 100},     {500, 500},
        {999, 500},     {1000, 1000},
        {9999, 1000},   {10000, 10000},
        {99999, 10000}, {100000, 99999},
        {-3, 0},        {1'000'000'000, 99999},
    };
    for (const auto& [views, bucket] : cases)
        EXPECT_EQ(GameManager::rewardViewBucket(views), bucket) << views;
}

TEST(GameManagerServices, TheMusicNeverPlaysTheSameTuneTwiceInARow) {
    GameManager* gm = GameManager::getInstance();
    // The shared manager may have picked a tune in an earlier test, so the first new pick is
    // compared with that one.
    int previous = gm->getLastBgmPick();
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        gm->playBGM();
        const int pick = gm->getLastBgmPick();
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 4);
        EXPECT_NE(pick, previous);
        seen[pick] = true;
        previous = pick;
    }
    // Seeing all four tunes rules out a picker that avoids repeats by merely swinging between two.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    SoundManager::getInstance()->stopBgm();
}

}  // namespace
