#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "_common/PlatformManager.h"
#include "_common/SoundManager.h"
#include "_common/network/_noticeMgr.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "game/flow/GameManager.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/HostOptions.h"
#include "tests/support/TempFolder.h"

namespace {

// The design screen of a 720 x 1280 window: 640 x 1137.8. The lists put row 0's centre 185
// units below the top and each further row 150 lower; their buttons stand at x 533.
constexpr float H = 640.f * 1280.f / 720.f;
constexpr float ROW0 = H - 185.f;
constexpr float ROW_BUTTON_X = 533.f;

// A new player's visit to every meta screen as scripted input, checked through the state
// dumps: a video in the shop, an upgrade, a skin, the music switch, all ten languages and back,
// the help pages, the install-reward popup and its paid install; then a second start finds all
// of it kept and pays the install no second time.
class MetaScreensScript : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        GameManager* gm = GameManager::getInstance();
        gm->setJewelCnt(0);
        gm->setRewardViewCnt(0);
        gm->setShowHelp(false);
        SoundManager::getInstance()->setBGM(true);
    }
    void TearDown() override { engine::resetRandomSource(); }

    void tap(int frame, float x, float y) {
        char line[96];
        std::snprintf(line, sizeof line, "%d touch-began %.1f %.1f\n%d touch-ended %.1f %.1f\n",
                      frame, x, y, frame + 1, x, y);
        script += line;
    }
    void back(int frame) { script += std::to_string(frame) + " key-back\n"; }
    void swipeLeft(int frame) {
        char line[128];
        std::snprintf(line, sizeof line,
                      "%d touch-began 420 %.1f\n%d touch-moved 300 %.1f\n%d touch-ended 200 %.1f\n",
                      frame, H / 2, frame + 1, H / 2, frame + 2, H / 2);
        script += line;
    }
    void stateAt(int frame) { frames.push_back(static_cast<uint64_t>(frame)); }

    int run(int frameCount) {
        HostOptions options;
        options.noRender = true;
        options.seed = 3;
        options.frames = static_cast<uint64_t>(frameCount);
        options.dataDir = folder.file("data");
        std::ofstream(folder.file("input.txt")) << script;
        options.inputFile = folder.file("input.txt");
        std::sort(frames.begin(), frames.end());  // the host takes them in order
        for (uint64_t f : frames) options.stateAt.push_back({f, state(f)});
        DesktopHost host(options);
        if (observer) host.setFrameObserver(observer);
        return host.run();
    }
    std::string state(uint64_t frame) const {
        return folder.file("s" + std::to_string(frame) + ".json");
    }
    // The state dump of a frame, read once (a second start's dumps replace the first's).
    const rapidjson::Value& at(int frame) {
        auto found = read.find(frame);
        if (found != read.end()) return found->second;
        std::ifstream in(state(static_cast<uint64_t>(frame)));
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document& doc = read[frame];
        doc.Parse(text.str().c_str());
        EXPECT_TRUE(doc.IsObject())
            << "no state for frame " << frame << ": " << text.str().substr(0, 300);
        if (!doc.IsObject()) doc.SetObject();
        return doc;
    }
    const rapidjson::Value& game(int frame) {
        const rapidjson::Value& s = at(frame);
        static const rapidjson::Value empty(rapidjson::kObjectType);
        return s.HasMember("game") ? s["game"] : empty;
    }
    int scene(int frame) {
        const rapidjson::Value& s = at(frame);
        return s.HasMember("scene") ? s["scene"].GetInt() : -1;
    }

    testsupport::TempFolder folder;
    std::string script;
    std::vector<uint64_t> frames;
    std::map<int, rapidjson::Document> read;
    std::function<void(uint64_t)> observer;  // after each frame, in the host's thread
};

// Where language `index` of the chooser stands ("Auto" is 0).
std::pair<float, float> languageButton(int index) {
    if (index == 0) return {320.f, H / 2 + 325.f};
    const int k = (index + 1) / 2;
    return {index % 2 == 1 ? 166.f : 474.f, H / 2 + 325.f - 110.f * static_cast<float>(k)};
}

TEST_F(MetaScreensScript, EveryMetaScreenWorksFromTheTitleAndWhatItChangedIsKept) {
    tap(60, 600.f, H - 27.f);  // the jewel counter: the shop
    // Watch the video (it plays five seconds). The button turns on once a video has loaded: the
    // tap is repeated, and taps while the video plays land on its own screen. One video fits in
    // the window.
    for (int f = 130; f <= 390; f += 20) tap(f, ROW_BUTTON_X, ROW0);
    back(700);
    tap(750, 320.f, H / 2 - 345.f);        // upgrades
    tap(790, ROW_BUTTON_X, ROW0 - 150.f);  // the first item's next level
    back(810);
    tap(840, 520.f, H / 2 - 345.f);  // skins
    tap(880, 320.f, H - 380.f);      // skin 1: bought and selected
    back(900);
    tap(930, 50.f, H - 50.f);      // options
    tap(970, ROW_BUTTON_X, ROW0);  // music off
    tap(990, ROW_BUTTON_X, ROW0);  // and on
    const std::vector<int> order = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};
    int t = 1020;
    for (int index : order) {
        tap(t, 320.f, ROW0 - 300.f);  // the language row
        const auto [x, y] = languageButton(index);
        tap(t + 20, x, y);
        stateAt(t + 30);
        t += 40;
    }
    tap(t, 320.f, ROW0 - 300.f);
    back(t + 20);  // the chooser closes with Back
    const int helpAt = t + 40;
    tap(helpAt, 320.f, ROW0 - 450.f);  // how to play
    for (int k = 0; k < 4; ++k) swipeLeft(helpAt + 20 + 20 * k);
    back(helpAt + 120);  // closes the help: the options stay
    back(helpAt + 140);  // the title
    const int promoAt = helpAt + 170;
    tap(promoAt, 415.f, H - 34.f);    // the promotion panel: the install-reward popup
    back(promoAt + 20);               // Back leaves it open
    tap(promoAt + 40, 320.f, 100.f);  // a tap outside closes it
    // Again, and this time to the store; the player installs the app while away from the game.
    const int installAt = promoAt + 70;
    tap(installAt, 415.f, H - 34.f);
    tap(installAt + 20, 320.f, H / 2 - 310.f);  // Download
    script += std::to_string(installAt + 40) + " background\n";
    script += std::to_string(installAt + 60) + " foreground\n";
    std::string installedApp;
    long long installReward = -1;
    observer = [&](uint64_t frame) {
        if (frame != static_cast<uint64_t>(installAt + 50)) return;
        // The app sent to the store waits for its install.
        _noticeMgr* notices = _noticeMgr::getInstance();
        installedApp = notices->waitList;
        for (const auto& item : notices->items)
            if (item.appId == installedApp) installReward = item.reward.amount;
        // How the desktop learns of installed apps.
        std::ofstream(engine::FileUtils::getInstance()->getWritablePath() + "installed_apps.txt")
            << installedApp << "\n";
    };
    const int checks[] = {50,
                          100,
                          690,
                          730,
                          760,
                          805,
                          820,
                          860,
                          890,
                          910,
                          960,
                          980,
                          1000,
                          helpAt - 10,
                          helpAt + 110,
                          helpAt + 130,
                          helpAt + 150,
                          promoAt + 10,
                          promoAt + 30,
                          promoAt + 50,
                          installAt + 10,
                          installAt + 30,
                          installAt + 50,
                          installAt + 100};
    for (int f : checks) stateAt(f);
    const int end = installAt + 110;
    ASSERT_EQ(run(end), 0);

    ASSERT_EQ(scene(50), SCENE_TITLE);
    // The shop's video pays the server's amount once.
    EXPECT_EQ(scene(100), SCENE_SHOP);
    const int64_t reward = game(690)["jewelCnt"].GetInt64();
    EXPECT_GE(reward, 5);
    EXPECT_EQ(game(690)["rewardViewCnt"].GetInt64(), 1);
    EXPECT_EQ(scene(730), SCENE_TITLE);
    // The upgrade costs its price and raises the level.
    EXPECT_EQ(scene(760), SCENE_UPGRADE);
    EXPECT_EQ(game(805)["itemLevels"][0].GetInt(), 2);
    const int64_t afterUpgrade = game(805)["jewelCnt"].GetInt64();
    EXPECT_LT(afterUpgrade, reward);
    EXPECT_EQ(scene(820), SCENE_TITLE);
    // The skin is bought and selected.
    EXPECT_EQ(scene(860), SCENE_SKIN);
    EXPECT_EQ(game(890)["curSkinNo"].GetInt(), 1);
    const int64_t afterSkin = game(890)["jewelCnt"].GetInt64();
    EXPECT_LT(afterSkin, afterUpgrade);
    EXPECT_EQ(scene(910), SCENE_TITLE);
    // Music off, then on again.
    EXPECT_EQ(scene(960), SCENE_OPTIONS);
    EXPECT_FALSE(game(980)["musicOn"].GetBool());
    EXPECT_TRUE(game(1000)["musicOn"].GetBool());
    // Each language in turn, the options rebuilt in it, then back to following the device.
    const char* codes[] = {"auto", "en", "ja", "ko", "es", "pt", "ru", "de", "fr", "it", "zh"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int f = 1020 + 40 * static_cast<int>(i) + 30;
        const rapidjson::Value& g = game(f);
        EXPECT_STREQ(g["lang"].GetString(), codes[order[i]]) << f;
        if (order[i] != 0) {
            EXPECT_STREQ(g["curLangCode"].GetString(), codes[order[i]]) << f;
        }
        EXPECT_EQ(scene(f), SCENE_OPTIONS) << f;
        EXPECT_TRUE(at(f)["screenPopup"].IsNull()) << f;  // the rebuild took the chooser along
    }
    EXPECT_TRUE(at(helpAt - 10)["screenPopup"].IsNull());  // Back closed the chooser
    // The help pages turn to the last; Back closes the help, then the options.
    EXPECT_EQ(at(helpAt + 110)["screenPopup"]["page"].GetInt(), 4);
    EXPECT_TRUE(at(helpAt + 130)["screenPopup"].IsNull());
    EXPECT_EQ(scene(helpAt + 130), SCENE_OPTIONS);
    EXPECT_EQ(scene(helpAt + 150), SCENE_TITLE);
    // The install-reward popup ignores Back and closes by a tap outside.
    EXPECT_STREQ(at(promoAt + 10)["screenPopup"]["name"].GetString(), "popupAppDownload");
    EXPECT_STREQ(at(promoAt + 30)["screenPopup"]["name"].GetString(), "popupAppDownload");
    EXPECT_TRUE(at(promoAt + 50)["screenPopup"].IsNull());
    EXPECT_EQ(scene(promoAt + 50), SCENE_TITLE);
    // Download closes the popup and sends the player to the store; coming back pays once.
    EXPECT_STREQ(at(installAt + 10)["screenPopup"]["name"].GetString(), "popupAppDownload");
    EXPECT_TRUE(at(installAt + 30)["screenPopup"].IsNull());
    ASSERT_TRUE(PlatformManager::isPackageName(installedApp)) << installedApp;
    EXPECT_GT(installReward, 0);
    EXPECT_EQ(game(installAt + 50)["jewelCnt"].GetInt64(), afterSkin);  // not before coming back
    const int64_t afterInstall = game(installAt + 100)["jewelCnt"].GetInt64();
    EXPECT_EQ(afterInstall, afterSkin + installReward);
    EXPECT_TRUE(_noticeMgr::hasAppIDs(_noticeMgr::getInstance()->rewardedList, installedApp));
    EXPECT_TRUE(_noticeMgr::getInstance()->waitList.empty());
    for (const auto& item : _noticeMgr::getInstance()->items) EXPECT_NE(item.appId, installedApp);

    // A second start reads it all back from the data folder.
    *itemManager::getInstance() = itemManager();
    *skinManager::getInstance() = skinManager();
    GameManager::getInstance()->setJewelCnt(0);
    script.clear();
    observer = nullptr;
    frames = {50};
    read.clear();
    ASSERT_EQ(run(60), 0);
    const rapidjson::Value& again = game(50);
    EXPECT_EQ(again["jewelCnt"].GetInt64(), afterInstall);  // the install paid once, and kept
    EXPECT_TRUE(_noticeMgr::hasAppIDs(_noticeMgr::getInstance()->rewardedList, installedApp));
    EXPECT_EQ(again["curSkinNo"].GetInt(), 1);
    EXPECT_EQ(again["itemLevels"][0].GetInt(), 2);
    EXPECT_STREQ(again["lang"].GetString(), "auto");
    EXPECT_TRUE(again["musicOn"].GetBool());
}

}  // namespace
