/*
 * Checks that saved progress survives a quit, a damaged file and a save cut short, by running the
 * desktop host several times in one process. Each launch first wipes the progress held in the
 * singletons and then lets the host load the data folder, so whatever a test reads afterwards came
 * from disk. Tests act and look through a frame observer while the host runs, or read the
 * singletons once it has returned. The damage and kill tests keep a golden copy of the data folder
 * and restore it before each case, so cases don't build on one another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "_common/InstallationKey.h"
#include "_common/SavedRecord.h"
#include "_common/network/_noticeMgr.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FileWriter.h"
#include "game/flow/GameManager.h"
#include "game/play/model/blockMaker.h"
#include "game/progress/itemManager.h"
#include "game/progress/paidInstalls.h"
#include "game/progress/skinManager.h"
#include "game/screens/overlayMain.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/HostOptions.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Starts the desktop host on one data folder as the player would, quits it cleanly and starts
// it again: what survives is what the files kept.
class ProgressRestart : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        blockMaker::getInstance()->setScriptedLines({});
        overlayMain::panelDelayUsed = false;
    }

    // One launch of `frames` frames; `each` runs after every frame. A new process knows only
    // what the files hold.
    // `scripted` makes every frame wait for the answers the services owe, as scripted runs do.
    int launch(uint64_t frames, const std::function<void(uint64_t)>& each = {},
               bool scripted = false) {
        // Must come before the host starts: the singletons outlive a launch, and values left in
        // them would hide a file that failed to load.
        forgetProgress();
        HostOptions options;
        options.noRender = true;
        options.frames = frames;
        options.dataDir = data();
        if (scripted) {
            // The script holds only a comment line; naming an input file is what makes the run a
            // scripted one.
            folder.write("input.txt", "# the frame observer plays\n");
            options.inputFile = folder.file("input.txt");
        }
        DesktopHost host(options);
        // Capturing `each` by reference is fine because the host is a local that ends with this
        // call. The check covers launches that pass no callback.
        host.setFrameObserver([&](uint64_t frame) {
            if (each) each(frame);
        });
        return host.run();
    }
    // The next test starts from nothing too.
    void TearDown() override {
        // The gate is static and may hold references to a test's locals, so it has to go before
        // another test writes files.
        engine::FileWriter::setReplaceGate({});
        forgetProgress();
    }
    // Resets the singletons in place instead of replacing them, so pointers a test took before a
    // launch stay valid after it.
    static void forgetProgress() {
        GameManager* gm = GameManager::getInstance();
        gm->setHighScore(0);
        gm->setJewelCnt(0);
        gm->setLang({});
        gm->setSavedLang("auto");
        gm->setCurLangCode({});
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        *paidInstalls::getInstance() = paidInstalls();
    }
    // The trailing slash matters: paths are built by appending to this, and its length is used to
    // cut the prefix off again.
    std::string data() const { return folder.file("data/"); }
    std::string config() const { return data() + "document/config/"; }

    testsupport::TempFolder folder;
};

TEST_F(ProgressRestart, ASelectedSkinIsStillSelectedAfterAQuitAndARestart) {
    skinManager* skins = skinManager::getInstance();
    ASSERT_EQ(launch(40,
                     [&](uint64_t frame) {
                         if (frame != 20) return;
                         GameManager::getInstance()->setJewelCnt(9);
                         skins->decNeedJewelForOpen(4, 4);
                         GameManager::getInstance()->saveAllData();  // the purchase saves
                         skins->setCurSkinNo(4);                     // the selection must too
                     }),
              0);
    // No skin has this number, so an observer that didn't get to frame 5 fails the comparison
    // below.
    int selected = -1;
    ASSERT_EQ(launch(10,
                     [&](uint64_t frame) {
                         if (frame == 5) selected = skins->curSkinNo;
                     }),
              0);
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(skins->getNeedJewelForOpen(4), 0);
}

// What the player has built up, as the game holds it after a start.
struct Progress {
    long long best = 0;
    long long jewels = 0;
    std::vector<int> levels;
    long long skinLeft = -1;  // what skin 4 still costs
    int skin = -1;
    std::string lang;

    static Progress now() {
        Progress p;
        GameManager* gm = GameManager::getInstance();
        p.best = gm->highScore();
        p.jewels = gm->jewelCnt();
        for (const auto& item : itemManager::getInstance()->items) p.levels.push_back(item.level);
        p.skinLeft = skinManager::getInstance()->getNeedJewelForOpen(4);
        p.skin = skinManager::getInstance()->curSkinNo;
        p.lang = gm->curLangCode();
        return p;
    }
    // Compares member by member, so a field added to the struct joins the check, provided now()
    // fills it in.
    bool operator==(const Progress&) const = default;
};

// Lets gtest print both values when a comparison of two Progress objects fails.
std::ostream& operator<<(std::ostream& out, const Progress& p) {
    out << "best " << p.best << ", jewels " << p.jewels << ", levels";
    for (int level : p.levels) out << ' ' << level;
    return out << ", skin 4 costs " << p.skinLeft << ", skin " << p.skin << ", " << p.lang;
}

// A file that can't be opened reads as an empty string, with no error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller starts a host.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(ProgressRestart, AnyOneSavedFileDamagedAloneLosesNoProgress) {
    ASSERT_EQ(launch(30,
                     [&](uint64_t frame) {
                         if (frame != 10) return;
                         GameManager* gm = GameManager::getInstance();
                         gm->setHighScore(4321);
                         gm->setJewelCnt(77);
                         itemManager::getInstance()->upgradeLevel(itemManager::START_LENGTH);
                         skinManager::getInstance()->decNeedJewelForOpen(4, 4);
                         skinManager::getInstance()->setCurSkinNo(4);
                         gm->selectUserLanguage("ko");
                         gm->saveAllData();
                     }),
              0);
    // The reference is what an undamaged restart loads, taken from its last frame, not the values
    // set above. The two asserts after it make sure it isn't just the defaults.
    Progress saved;
    ASSERT_EQ(launch(3, [&](uint64_t) { saved = Progress::now(); }), 0);
    ASSERT_EQ(saved.best, 4321);
    ASSERT_EQ(saved.lang, "ko");
    const std::string golden = folder.file("golden/");
    fs::copy(data(), golden, fs::copy_options::recursive);

    const std::string copy = SavedRecord::kCopySuffix;
    const std::vector<std::string> files = {
        data() + "UserDefault.bin",   config() + InstallationKey::kCopyFileName,
        config() + "privateinfo.dat", config() + "privateinfo.dat" + copy,
        config() + "appinfo.dat",     config() + "appinfo.dat" + copy,
        config() + "mailinfo.dat",    config() + "mailinfo.dat" + copy,
    };
    // Each changes the file's bytes, or puts a folder in its place.
    const auto bytes = [](std::function<std::string(std::string)> change) {
        return [change](const std::string& path) { writeFile(path, change(readFile(path))); };
    };
    // The comma expressions change one bit and then return the string. For a 90-byte file they
    // touch bytes 0, 30, 60 and 88, and the half cut keeps 45 bytes. The offsets need a file of at
    // least two bytes.
    const struct {
        const char* name;
        std::function<void(const std::string&)> apply;
    } damages[] = {
        {"first bit", bytes([](std::string b) { return b[0] ^= 0x01, b; })},
        {"a bit at a third", bytes([](std::string b) { return b[b.size() / 3] ^= 0x10, b; })},
        {"a bit at two thirds",
         bytes([](std::string b) { return b[b.size() * 2 / 3] ^= 0x04, b; })},
        {"a bit near the end", bytes([](std::string b) { return b[b.size() - 2] ^= 0x80, b; })},
        {"cut in half", bytes([](std::string b) { return b.substr(0, b.size() / 2); })},
        {"cut to nothing", bytes([](const std::string&) { return std::string(); })},
        {"zeroed", bytes([](const std::string& b) { return std::string(b.size(), '\0'); })},
        {"a folder in its place",
         [](const std::string& path) {
             // The file has to go first, as a directory can't be created over it. The inner folder
             // keeps the directory non-empty, so a plain remove or a rename over it fails.
             fs::remove(path);
             fs::create_directories(path + "/inside");
         }},
    };
    int runs = 0;
    for (const std::string& file : files) {
        // Swaps the data prefix for the golden one, and so proves the first launches really wrote
        // this file; damaging an absent one would test nothing.
        ASSERT_TRUE(fs::is_regular_file(golden + file.substr(data().size())))
            << file << "\n"
            << [&] {
                   // Runs only when the assertion fails, to list what was saved instead.
                   std::string names;
                   for (const auto& e : fs::recursive_directory_iterator(golden))
                       names += e.path().string() + "\n";
                   return names;
               }();
        for (const auto& damage : damages) {
            SCOPED_TRACE(file.substr(data().size()) + ": " + damage.name);
            // The previous case left damage behind, and its launch may have rewritten files, so
            // the whole folder is replaced.
            fs::remove_all(data());
            fs::copy(golden, data(), fs::copy_options::recursive);
            damage.apply(file);
            Progress after;
            ASSERT_EQ(launch(3, [&](uint64_t) { after = Progress::now(); }), 0);
            EXPECT_EQ(after, saved);
            ++runs;
        }
    }
    // Eight files times eight damages; a shortened list or a skipped case shows here.
    EXPECT_EQ(runs, 64);
}

TEST_F(ProgressRestart, AnInstallRewardIsPaidOnceWhereverAKillStopsTheSaves) {
    GameManager* gm = GameManager::getInstance();
    _noticeMgr* notices = _noticeMgr::getInstance();
    // The player holds 30 jewels and went to the store from a promoted app's notice.
    std::string app;
    long long reward = 0;
    ASSERT_EQ(launch(
                  200,
                  [&](uint64_t frame) {
                      // If no notice has arrived by frame 150, `app` stays empty and the assert
                      // after the launch stops the test.
                      if (frame != 150 || notices->items.empty()) return;
                      gm->setJewelCnt(30);
                      gm->saveAllData();
                      notices->curIdx = 0;
                      app = notices->items[0].appId;
                      reward = notices->items[0].reward.amount;
                      notices->gotoAppInstall();
                  },
                  true),
              0);
    ASSERT_FALSE(app.empty());
    ASSERT_GT(reward, 0);
    // Written between launches, so the next start is the first to find the app installed. The
    // golden copy below includes it.
    writeFile(data() + "installed_apps.txt", app + "\n");
    const std::string golden = folder.file("golden/");
    fs::copy(data(), golden, fs::copy_options::recursive);

    // The next start pays. A kill is simulated after every count of replacements that start
    // makes (the rest of it then writes nothing), followed by a normal start and another one.
    const auto paid = [&](const char* when) {
        EXPECT_EQ(gm->jewelCnt(), 30 + reward) << when;
        EXPECT_TRUE(_noticeMgr::hasAppIDs(notices->rewardedList, app)) << when;
        EXPECT_FALSE(_noticeMgr::hasAppIDs(notices->waitList, app)) << when;
    };
    int replacements = 0;
    int allowed = -1;  // no kill
    // Counts each replacement and refuses those beyond `allowed`. With `allowed` 2 the first two
    // go through and the third and later ones don't; a negative value lets all pass.
    engine::FileWriter::setReplaceGate([&](const std::string&) {
        ++replacements;
        return allowed < 0 || replacements <= allowed;
    });
    ASSERT_EQ(launch(30, {}, true), 0);
    paid("without a kill");
    // Copied because the gate goes on counting in later launches.
    const int total = replacements;
    EXPECT_GE(total, 4);  // the progress record and the notices file, each with its copy
    // Stops at total - 1, since allowing all replacements is the run just checked. With a total of
    // 4, the kills come after 0, 1, 2 and 3.
    for (int kill = 0; kill < total; ++kill) {
        SCOPED_TRACE("killed after " + std::to_string(kill) + " of " + std::to_string(total) +
                     " replacements");
        fs::remove_all(data());
        fs::copy(golden, data(), fs::copy_options::recursive);
        replacements = 0;
        allowed = kill;
        // The host still runs to its end and returns 0; only its file replacements are cut off.
        // The next launch forgets what this one held in memory.
        ASSERT_EQ(launch(30, {}, true), 0);
        allowed = -1;
        // Has to pay if the kill lost the payment, and must not add to it if the payment was
        // already kept.
        ASSERT_EQ(launch(30, {}, true), 0);
        paid("at the start after the kill");
        // A further start must leave the total at 30 + reward, which shows that the recovery
        // itself was saved.
        ASSERT_EQ(launch(10, {}, true), 0);
        paid("once more");
    }
}

}  // namespace
