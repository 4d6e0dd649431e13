// A symbolic link planted in place of any file the game writes must not carry the game's
// bytes to the file it points at: each kind of file is written once normally (so the row
// really writes), then once with a link to a decoy in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "_common/InstallationKey.h"
#include "_common/PathManager.h"
#include "_common/RecordFile.h"
#include "_common/network/HttpCacheClient.h"
#include "_common/network/ImageCacheManager.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FileWriter.h"
#include "engine/io/Image.h"
#include "engine/io/UserDefault.h"
#include "platform/firebase/AnalyticsLog.h"
#include "platform/playgames/GamesService.h"
#include "tests/common/MemoryIdStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The placeholder differs from "DECOY", so a decoy that can no longer be read also counts as
// touched.
std::string readAll(const std::string& path) {
    return engine::FileWriter::readOwnFile(path).value_or("<unreadable>");
}

// 2 x 2 pixels of 4 bytes each need the 16 bytes given here. The result is copied into chars
// because the image cache takes a vector of char.
std::vector<char> smallPng() {
    engine::Image image;
    image.initWithRgba(2, 2, std::vector<uint8_t>(16, 0x80));
    const std::vector<uint8_t> png = image.encodePng();
    return {png.begin(), png.end()};
}

// One row of the table. Both functions get the data folder with its trailing separator, since the
// rows append file names directly. The path must be exactly the file that the write creates, or
// the row fails before any link is planted.
struct FileKind {
    const char* name;
    // The file's path under the data folder, and the game's own way of writing it.
    std::function<std::string(const std::string& data)> path;
    // Runs twice for each row, first with nothing at the path and then with a link there, so it
    // must not depend on an earlier run.
    std::function<void(const std::string& data)> write;
};

class LinkedFilesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallationKey::getInstance()->setStore(&store); }
    void TearDown() override {
        InstallationKey::getInstance()->setStore(nullptr);
        // The log path is global, so it is reset before the test's folder goes away.
        firebase::analytics::setLogFile("");
    }

    MemoryIdStore store;
    testsupport::TempFolder dir;
};

TEST_F(LinkedFilesTest, NoKindOfFileIsWrittenThroughALink) {
    // Only names the cache file; the bytes come from smallPng(), so nothing has to be fetched.
    const std::string url = "http://127.0.0.1:1/icons/com.example.app.png";
    const auto games = [](const std::string& data) { return data + "games/"; };
    const auto service = [games](const std::string& data) {
        // A new service for each write, so the second write does not lean on what the first object
        // held in memory.
        return gpg::GamesService(games(data), nullptr, false);
    };
    const std::vector<FileKind> kinds = {
        {"analytics log", [](const std::string& d) { return d + "analytics.jsonl"; },
         [](const std::string& d) {
             firebase::analytics::setLogFile(d + "analytics.jsonl");
             firebase::analytics::SetCurrentScreen("title", "TitleScene");
         }},
        {"sign-in profile", [games](const std::string& d) { return games(d) + "profile.json"; },
         [service](const std::string& d) {
             // Kept in a variable because waitIdle() must be called on the same service that took
             // the answer. The profile may not be on disk before that.
             auto s = service(d);
             s.answerSignIn(true);
             s.waitIdle();
         }},
        {"achievements", [games](const std::string& d) { return games(d) + "achievements.json"; },
         [service](const std::string& d) { service(d).SetStepsAtLeast("first_run", 3); }},
        {"snapshot data", [games](const std::string& d) { return games(d) + "snapshot-save.bin"; },
         [service](const std::string& d) {
             // One commit writes data, description and cover. The three snapshot rows make the
             // same call, and each plants the link at a different one of the three files.
             service(d).CommitSnapshotBlocking("save", "data", "description", "cover");
         }},
        {"snapshot description",
         [games](const std::string& d) { return games(d) + "snapshot-save.txt"; },
         [service](const std::string& d) {
             service(d).CommitSnapshotBlocking("save", "data", "description", "cover");
         }},
        {"snapshot cover", [games](const std::string& d) { return games(d) + "snapshot-save.png"; },
         [service](const std::string& d) {
             service(d).CommitSnapshotBlocking("save", "data", "description", "cover");
         }},
        {"image cache",
         [url](const std::string&) {
             // Asked from the cache manager and not built from the data folder, so the row follows
             // the manager's own naming.
             return ImageCacheManager::getInstance()->getLocalFileNameFromUrl(url);
         },
         [url](const std::string&) {
             const std::vector<char> png = smallPng();
             ImageCacheManager::getInstance()->saveLocalCacheFileFromUrl(url, &png);
         }},
        {"http cache", [](const std::string& d) { return d + "cache/page"; },
         [](const std::string& d) {
             HttpCacheClient::writeFile((d + "cache/page").c_str(), "x", 1);
         }},
        {"share capture", [](const std::string& d) { return d + "share.png"; },
         [](const std::string& d) {
             engine::Image image;
             image.initWithRgba(1, 1, std::vector<uint8_t>(4, 0xff));
             image.saveToFile(d + "share.png");
         }},
        {"settings store", [](const std::string& d) { return d + "UserDefault.bin"; },
         [](const std::string& d) {
             engine::UserDefault store(d + "UserDefault.bin");
             store.setIntegerForKey("jewels", 50);
             store.flush();
         }},
        {"progress record", [](const std::string& d) { return d + "privateinfo.dat"; },
         [](const std::string& d) { writeRecordFile(d + "privateinfo.dat", "{\"D\":{}}"); }},
        {"state snapshot", [](const std::string& d) { return d + "state.json"; },
         [](const std::string& d) {
             engine::FileUtils::getInstance()->writeStringToFile("{}\n", d + "state.json");
         }},
    };

    // Must come before the loop, where the rows first ask for their paths. The table above only
    // stores functions, so it may be built earlier.
    engine::FileUtils::getInstance()->setWritablePath(dir.file("data"));
    const std::string data = engine::FileUtils::getInstance()->getWritablePath();
    fs::create_directories(data + "games");
    fs::create_directories(PathManager::getInstance()->getCachePath());
    // Lies beside the data folder, not in it, so a write reaches it only through the link.
    const std::string decoy = dir.file("decoy.txt");
    testsupport::LogCapture logs;
    int decoysTouched = 0;
    for (const FileKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = kind.path(data);
        kind.write(data);
        // symlink_status() looks at the path itself and does not follow a link, so this proves
        // that a real file was made.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << "the row writes nothing";
        // The name has to be free, because create_symlink() fails on an existing path.
        fs::remove(path);

        { std::ofstream(decoy, std::ios::trunc) << "DECOY"; }
        fs::create_symlink(decoy, path);
        kind.write(data);
        // Refusing the write and replacing the link with a new file both leave the decoy intact,
        // and both pass.
        const bool touched = readAll(decoy) != "DECOY";
        decoysTouched += touched ? 1 : 0;
        // Does not stop the loop, so one run reports each kind that follows the link and the total
        // below stays meaningful.
        EXPECT_FALSE(touched) << "written through the link at " << path;
        // Removes the link itself and not its target, or the file that took its place, so that the
        // next row starts clean.
        fs::remove(path);
    }
    EXPECT_EQ(decoysTouched, 0) << "of " << kinds.size() << " kinds";
}

}  // namespace
