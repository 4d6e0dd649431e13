/*
 * Exercises FileUtils and the write hook on real files in a temporary folder: lookup along search
 * paths, whole-file reads, the writable path, atomic replacement, the sweep of leftover
 * temporaries, renaming and removal. FileUtils is a single process-wide instance, so the fixture
 * saves its two path settings before a test and puts them back afterwards. Several tests hold a
 * LogCapture while calls fail and count the logged lines. Environment variables and the write hook
 * are not covered by the fixture, so the tests that change them reset them themselves.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/FileWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::FileUtils;

// Restores the process-wide state the tests change.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedPaths = fu()->getSearchPaths();
        _savedWritable = fu()->getWritablePath();
    }
    void TearDown() override {
        fu()->setSearchPaths(_savedPaths);
        fu()->setWritablePath(_savedWritable);
    }
    static FileUtils* fu() { return FileUtils::getInstance(); }

    // GoogleTest builds a new fixture object for each test, so every test starts with a folder of
    // its own.
    testsupport::TempFolder dir;

private:
    std::vector<std::string> _savedPaths;
    std::string _savedWritable;
};

TEST_F(FileUtilsTest, SearchPathsResolveInOrder) {
    std::filesystem::create_directories(dir.file("a/sound"));
    std::filesystem::create_directories(dir.file("b/sound"));
    dir.write("a/only_a.txt", "A");
    dir.write("b/sound/fx.wav", "B");
    // The same relative name exists under both roots with different contents, so the result tells
    // which search path was used.
    dir.write("a/sound/fx.wav", "A-wins");

    fu()->setSearchPaths({dir.file("a"), dir.file("b/")});
    EXPECT_EQ(fu()->getSearchPaths()[0], dir.file("a/"));  // trailing slash added
    EXPECT_EQ(fu()->fullPathForFilename("sound/fx.wav"), dir.file("a/sound/fx.wav"));
    EXPECT_EQ(fu()->fullPathForFilename("only_a.txt"), dir.file("a/only_a.txt"));
    EXPECT_EQ(fu()->fullPathForFilename("missing.txt"), "");
    // A folder is not a file.
    EXPECT_EQ(fu()->fullPathForFilename("sound"), "");
    EXPECT_TRUE(fu()->isFileExist("sound/fx.wav"));
    EXPECT_FALSE(fu()->isFileExist(""));

    // b is already in the list as the second path. Adding it at the front must still make it win
    // over a.
    fu()->addSearchPath(dir.file("b"), /*front=*/true);
    EXPECT_EQ(fu()->fullPathForFilename("sound/fx.wav"), dir.file("b/sound/fx.wav"));
    EXPECT_EQ(*fu()->getStringFromFile("sound/fx.wav"), "B");

    // Absolute names bypass the search paths.
    EXPECT_EQ(fu()->fullPathForFilename(dir.file("a/only_a.txt")), dir.file("a/only_a.txt"));
    EXPECT_EQ(fu()->getFileSize("only_a.txt"), 1);
    // A missing file gives -1, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(fu()->getFileSize("nope"), -1);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndReportsMissingOnes) {
    // The explicit length of 4 is needed because the data starts with a zero byte, at which a
    // plain C string would end. A reader that treats the file as text would fail the comparison
    // below.
    std::string binary("\x00\x01\xff\n", 4);
    binary += std::string(200000, 'x');  // larger than one read chunk
    dir.write("bin.dat", binary);
    dir.write("empty.dat", "");

    const auto data = fu()->getDataFromFile(dir.file("bin.dat"));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), binary);

    // An empty file is a successful read of no bytes, so the optional must hold a value. Only a
    // file that cannot be read gives nullopt.
    const auto empty = fu()->getDataFromFile(dir.file("empty.dat"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    testsupport::LogCapture log;
    EXPECT_FALSE(fu()->getDataFromFile(dir.file("missing.dat")).has_value());
    EXPECT_FALSE(fu()->getStringFromFile(dir.file("missing.dat")).has_value());
    EXPECT_TRUE(log.contains("missing.dat"));
}

TEST_F(FileUtilsTest, WritablePathDefaultsAndOverride) {
    fu()->setWritablePath(dir.file("data"));
    EXPECT_EQ(fu()->getWritablePath(), dir.file("data/"));
    fu()->setWritablePath("relative/./saves");
    // A relative path is made absolute from the current folder, its "." part is dropped and a
    // trailing slash is added.
    EXPECT_EQ(fu()->getWritablePath(),
              (std::filesystem::current_path() / "relative/saves/").string());

    // Empty restores the default, which follows the XDG convention.
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied into strings because the setenv calls below may invalidate the pointers getenv
    // returned. After them, savedXdg is used only to tell whether the variable was set at all.
    const std::string saved = savedXdg ? savedXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
    fu()->setWritablePath("");
    EXPECT_EQ(fu()->getWritablePath(), dir.file("xdg/zandoriks/"));
    ::setenv("XDG_DATA_HOME", "", 1);
    ::setenv("HOME", "/home/tester", 1);
    // An empty XDG_DATA_HOME counts as unset, so the default falls back to .local/share under
    // HOME.
    fu()->setWritablePath("");
    EXPECT_EQ(fu()->getWritablePath(), "/home/tester/.local/share/zandoriks/");
    ::setenv("HOME", savedHome.c_str(), 1);
    // An unset variable and an empty one are different states, so a variable that was not there is
    // removed again, not set to "".
    if (savedXdg) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(FileUtilsTest, CreatesFoldersRecursively) {
    const std::string deep = dir.file("x/y/z");
    EXPECT_TRUE(fu()->createDirectory(deep));
    EXPECT_TRUE(fu()->isDirectoryExist(deep));
    EXPECT_TRUE(fu()->createDirectory(deep + "/"));  // existing is fine

    testsupport::LogCapture log;
    dir.write("file", "f");
    // A regular file stands where a parent folder would be needed, so the path cannot be created.
    // Together with the empty name this makes two failures, but only one line is logged.
    EXPECT_FALSE(fu()->createDirectory(dir.file("file/sub")));
    EXPECT_FALSE(fu()->createDirectory(""));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
    const std::string path = dir.file("record.dat");
    ASSERT_TRUE(fu()->writeStringToFile("first version", path));
    ASSERT_TRUE(fu()->writeStringToFile("v2", path));
    EXPECT_EQ(dir.read("record.dat"), "v2");
    // A null pointer is accepted when the size is 0, and the file is replaced by an empty one.
    ASSERT_TRUE(fu()->writeFileAtomically(path, nullptr, 0, /*syncToStorage=*/false));
    EXPECT_EQ(dir.read("record.dat"), "");

    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    // Three writes went to the same path, so a single entry means that no temporary file outlived
    // its write.
    EXPECT_EQ(entries, 1);

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_mode also holds the file type, so the mask leaves only the permission bits. Replacing a
    // file must not leave it with the owner-only mode that temporary files often get.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(FileUtilsTest, FailedAtomicWriteKeepsTheOldFile) {
    testsupport::LogCapture log;
    EXPECT_FALSE(fu()->writeStringToFile("x", dir.file("no/such/folder/f.dat")));
    EXPECT_FALSE(fu()->writeStringToFile("x", dir.path()));  // a folder name, no file

    // A folder cannot be replaced by a file: the rename fails and nothing is left behind.
    std::filesystem::create_directories(dir.file("taken/inner"));
    EXPECT_FALSE(fu()->writeStringToFile("x", dir.file("taken")));
    EXPECT_TRUE(fu()->isDirectoryExist(dir.file("taken/inner")));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    // Only the folder "taken" may remain. A second entry would be a temporary file left by one of
    // the failed writes.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(log.lines().size(), 3u);
}

// A writer killed at any moment leaves the old or the new file, never a mix or a stub.
TEST_F(FileUtilsTest, AtomicWriteSurvivesAKilledWriter) {
    const std::string path = dir.file("progress.dat");
    const std::string oldText(64 * 1024, 'o');
    const std::string newText(64 * 1024, 'n');
    ASSERT_TRUE(fu()->writeStringToFile(oldText, path));
    // The wait before the kill grows by 37 microseconds a round, from 200 to 200 + 39 * 37 = 1643,
    // so that the kills land at different points of a write.
    for (int round = 0; round < 40; ++round) {
        // The child never leaves its loop, so only the parent goes on to the checks. It swaps the
        // two texts until SIGKILL stops it.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                fu()->writeFileAtomically(path, newText.data(), newText.size(), false);
                fu()->writeFileAtomically(path, oldText.data(), oldText.size(), false);
            }
        }
        ::usleep(static_cast<useconds_t>(200 + round * 37));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for by now, so nothing can change the file while it is read.
        // Both texts have the same length and differ in every byte, so a partly written file
        // matches neither.
        const std::string now = dir.read("progress.dat");
        ASSERT_TRUE(now == oldText || now == newText) << "round " << round;
    }
}

// Regression: aimed at a device node (as root), the atomic write replaced the device with a file.
TEST_F(FileUtilsTest, OnlyRegularFilesOrNothingAreReplaced) {
    dir.write("target.txt", "kept");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    // The link points to a regular file that could itself be replaced. It is the link that must be
    // refused, and the target must keep its text.
    std::filesystem::create_symlink(dir.file("target.txt"), dir.file("link"));
    const std::pair<const char*, const char*> refused[] = {
        {"pipe", "not a regular file"},
        {"folder", "folder"},
        {"link", "symbolic link"},
    };
    // The check and the write must agree: canReplaceFile() gives the reason through `why`, and the
    // refused write logs the same reason in exactly one line.
    for (const auto& [name, reason] : refused) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        std::string why;
        EXPECT_FALSE(fu()->canReplaceFile(path, why));
        EXPECT_NE(why.find(reason), std::string::npos) << why;
        testsupport::LogCapture log;
        EXPECT_FALSE(fu()->writeStringToFile("replaced", path));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(reason), std::string::npos) << log.lines()[0];
    }
    struct stat info {};
    // lstat looks at the entry itself and does not follow links, so this proves the pipe is still
    // a pipe.
    ASSERT_EQ(::lstat(dir.file("pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
    EXPECT_EQ(dir.read("target.txt"), "kept");

    std::string why;
    EXPECT_TRUE(fu()->canReplaceFile(dir.file("target.txt"), why)) << why;
    EXPECT_TRUE(fu()->canReplaceFile(dir.file("new.txt"), why)) << why;
    // A new file needs an existing folder to go into, so a path below a missing folder is refused,
    // again with a reason.
    EXPECT_FALSE(fu()->canReplaceFile(dir.file("missing/new.txt"), why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(fu()->writeStringToFile("new", dir.file("target.txt")));
    EXPECT_EQ(dir.read("target.txt"), "new");
    EXPECT_FALSE(dir.exists("new.txt"));  // the check leaves nothing behind
}

// Regression: every writer killed inside a save left its temporary file for good.
TEST_F(FileUtilsTest, StaleTemporariesAreSweptOnlyInsideTheFolder) {
    testsupport::TempFolder outside;
    outside.write("privateinfo.dat.tmp.Ab12Cd", "someone else's");
    std::filesystem::create_directories(dir.file("data/document/config"));
    // A temporary name ends in ".tmp." followed by exactly six letters or digits.
    const char* stale[] = {"data/UserDefault.bin.tmp.x7QmZ2",
                           "data/document/config/privateinfo.dat.tmp.000001"};
    // Near misses that must survive: "txt" and "abc12" are too short, "abc-12" has six characters
    // but one is a dash, and in the last name the six letters are not at the end.
    const char* kept[] = {"data/UserDefault.bin", "data/document/config/privateinfo.dat",
                          "data/notes.tmp.txt",   "data/short.tmp.abc12",
                          "data/x.tmp.abc-12",    "data/x.tmp.abcdef.bak"};
    for (const char* name : stale) dir.write(name, "half");
    for (const char* name : kept) dir.write(name, "whole");
    // The folder behind this link holds a file with a matching name. A sweep that followed links
    // would delete it outside the data folder.
    std::filesystem::create_directory_symlink(outside.path(), dir.file("data/link"));
    // A folder with a matching name must stay, since only files are swept.
    std::filesystem::create_directory(dir.file("data/folder.tmp.QWERTY"));

    EXPECT_EQ(fu()->removeStaleTemporaryFiles(dir.file("data")), 2);
    for (const char* name : stale) EXPECT_FALSE(dir.exists(name)) << name;
    for (const char* name : kept) EXPECT_EQ(dir.read(name), "whole") << name;
    EXPECT_EQ(outside.read("privateinfo.dat.tmp.Ab12Cd"), "someone else's");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("data/folder.tmp.QWERTY")));
    // A second sweep finds nothing more, and a folder that does not exist counts as 0 removed
    // files.
    EXPECT_EQ(fu()->removeStaleTemporaryFiles(dir.file("data")), 0);
    EXPECT_EQ(fu()->removeStaleTemporaryFiles(dir.file("missing")), 0);
}

TEST_F(FileUtilsTest, RemoveAndRename) {
    dir.write("a", "1");
    EXPECT_TRUE(fu()->renameFile(dir.file("a"), dir.file("b")));
    EXPECT_FALSE(dir.exists("a"));
    EXPECT_EQ(dir.read("b"), "1");
    EXPECT_TRUE(fu()->removeFile(dir.file("b")));
    EXPECT_FALSE(dir.exists("b"));
    EXPECT_TRUE(fu()->removeFile(dir.file("b")));  // already gone

    testsupport::LogCapture log;
    EXPECT_FALSE(fu()->renameFile(dir.file("b"), dir.file("c")));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace

namespace {

// Paths in the order the hook received them. It outlives a single test, so the test clears it
// before installing the hook.
std::vector<std::string> g_written;

void recordWritten(const std::string& path) {
    g_written.push_back(path);
}

// The web host stores the browser's copy of the data folder from this hook: every change that
// succeeded must be reported, failures must not.
TEST_F(FileUtilsTest, WriteHookReportsEverySuccessfulChangeAndNoFailure) {
    testsupport::LogCapture log;
    g_written.clear();
    engine::FileWriter::setWriteHook(recordWritten);
    EXPECT_TRUE(fu()->writeStringToFile("a", dir.file("a.dat")));
    EXPECT_TRUE(fu()->renameFile(dir.file("a.dat"), dir.file("b.dat")));
    EXPECT_TRUE(fu()->writeStringToFile("c", dir.file("c.dat")));
    EXPECT_FALSE(fu()->keepAside(dir.file("c.dat")).empty());
    EXPECT_TRUE(fu()->removeFile(dir.file("b.dat")));
    EXPECT_TRUE(fu()->removeFile(dir.file("never-there.dat")));  // nothing changed
    EXPECT_TRUE(engine::FileWriter::append(dir.file("log.jsonl"), "{}\n"));
    EXPECT_FALSE(fu()->writeStringToFile("x", dir.file("no/such/folder/f.dat")));
    EXPECT_FALSE(fu()->renameFile(dir.file("missing"), dir.file("d.dat")));
    // Clearing the hook keeps later tests from being recorded, and the write to e.dat after it
    // must not appear in the list.
    engine::FileWriter::setWriteHook(nullptr);
    EXPECT_TRUE(fu()->writeStringToFile("e", dir.file("e.dat")));
    // In call order: the write of a.dat, the rename under its new name b.dat, the write of c.dat,
    // keepAside under the name the file had before, the removal of b.dat and the append. Removing
    // a file that was never there succeeds but reports nothing.
    const std::vector<std::string> expected{dir.file("a.dat"), dir.file("b.dat"), dir.file("c.dat"),
                                            dir.file("c.dat"), dir.file("b.dat"),
                                            dir.file("log.jsonl")};
    EXPECT_EQ(g_written, expected);
}

}  // namespace
