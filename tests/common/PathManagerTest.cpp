/*
 * Checks the folders a PathManager hands out, creates and removes, using real files below a
 * temporary folder. The shared FileUtils writable path is moved there for each test and put back
 * afterwards, so the document and cache paths derived from it stay inside. A trailing slash marks
 * a folder in these paths, and asking for such a path also creates it.
 */
#include "_common/PathManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/FileUtils.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class PathManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old path is read before it is replaced, since TearDown has no other way to get it
        // back.
        _saved = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(dir.file("w"));
    }
    void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(_saved); }

    testsupport::TempFolder dir;
    PathManager paths;  // a fresh one per test; the game reaches its own through getInstance()

private:
    std::string _saved;
};

TEST_F(PathManagerTest, FoldersAreMadeUnderTheWritablePathOnDemand) {
    // The getter itself creates the missing folders, as the next line confirms; nothing else in
    // the test does.
    EXPECT_EQ(paths.getConfigPath(), dir.file("w/document/config/"));
    EXPECT_TRUE(fs::is_directory(dir.file("w/document/config")));

    // A null name gives the document folder itself.
    EXPECT_EQ(paths.getDocumentPath(nullptr), dir.file("w/document/"));
    // A file name at the end is not made into a folder.
    EXPECT_EQ(paths.getDocumentPath("capture.png"), dir.file("w/document/capture.png"));
    EXPECT_FALSE(fs::exists(dir.file("w/document/capture.png")));
    // The slash at the end makes "img/" a folder to create, unlike "capture.png" above.
    EXPECT_EQ(paths.getCachePath("img/"), dir.file("w/cache/img/"));
    EXPECT_TRUE(fs::is_directory(dir.file("w/cache/img")));

    dir.write("w/document/capture.png", "png");
    EXPECT_TRUE(paths.isExist(dir.file("w/document/capture.png").c_str()));
    std::string missing = dir.file("w/none");
    EXPECT_FALSE(paths.isExist(missing));
    // The cast picks the const char* overload, which answers false for null.
    EXPECT_FALSE(paths.isExist(static_cast<const char*>(nullptr)));
}

TEST_F(PathManagerTest, CreateFolderRules) {
    EXPECT_FALSE(paths.createFolder(""));
    EXPECT_FALSE(paths.createFolder("relative/"));  // no parent to start from
    EXPECT_TRUE(paths.createFolder("/"));           // exists
    EXPECT_TRUE(paths.createFolder(dir.path()));    // exists already
    // Creates the missing parents "a" and "a/b" as well.
    EXPECT_TRUE(paths.createFolder(dir.file("a/b/c/")));
    EXPECT_TRUE(fs::is_directory(dir.file("a/b/c")));
    dir.write("file", "x");
    // "file" is a regular file, so no folder can be made beneath it and the call fails.
    EXPECT_FALSE(paths.createFolder(dir.file("file/sub/")));
}

TEST_F(PathManagerTest, RemoveFolderRemovesEverythingButNeverFollowsLinks) {
    fs::create_directories(dir.file("tree/sub/deeper"));
    dir.write("tree/a.txt", "a");
    dir.write("tree/sub/deeper/b.txt", "b");
    fs::create_directories(dir.file("outside"));
    dir.write("outside/keep.txt", "keep");
    // Puts a link to a folder outside into the tree. Removing the tree must delete the link itself
    // and leave keep.txt in its target.
    fs::create_directory_symlink(dir.file("outside"), dir.file("tree/link"));

    EXPECT_EQ(paths.removeFolder(dir.file("tree")), 0);
    EXPECT_FALSE(fs::exists(dir.file("tree")));
    EXPECT_EQ(dir.read("outside/keep.txt"), "keep");
    // The folder is already gone, and that counts as a failure, not as success.
    EXPECT_EQ(paths.removeFolder(dir.file("tree")), -1);
}

TEST_F(PathManagerTest, PlatformPathsGetATrailingSlashAndExternalStorageFallsBack) {
    paths.setInternalPath(dir.file("internal"));
    EXPECT_EQ(paths.getInternalPath(), dir.file("internal/"));

    paths.setSDCardPath(dir.file("sd"));
    // Made after the path was reported, so the base has to be looked up when getSDCardPath is
    // called and not when it is set.
    fs::create_directories(dir.file("sd"));
    EXPECT_EQ(paths.getSDCardPath("shots/"), dir.file("sd/shots/"));
    EXPECT_TRUE(fs::is_directory(dir.file("sd/shots")));

    // A reported base that does not exist falls back (no /sdcard/ on this machine).
    if (fs::exists("/sdcard/") || fs::exists("/mnt/sdcard/")) GTEST_SKIP() << "device folders";
    paths.setSDCardPath(dir.file("gone"));
    EXPECT_EQ(paths.getSDCardPath("x/"), dir.file("internal/x/"));
    // With neither an SD card nor an internal path reported, the writable path is the last resort.
    PathManager unreported;
    EXPECT_EQ(unreported.getSDCardPath("x/"), dir.file("w/x/"));
}

}  // namespace
