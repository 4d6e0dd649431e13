#include "engine/io/FileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::FileWriter;

TEST(FileWriterTest, AppendAddsWholeLinesToARegularFileOnly) {
    testsupport::TempFolder dir;
    ASSERT_TRUE(FileWriter::append(dir.file("log.jsonl"), "one\n"));
    ASSERT_TRUE(FileWriter::append(dir.file("log.jsonl"), "two\n"));
    EXPECT_EQ(dir.read("log.jsonl"), "one\ntwo\n");
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("log.jsonl").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    // Regression: the analytics log was opened with fopen("a"), which follows a planted link.
    dir.write("decoy.txt", "kept");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);  // no reader: must not block
    std::filesystem::create_directory(dir.file("folder"));
    std::filesystem::create_symlink(dir.file("decoy.txt"), dir.file("link"));
    std::filesystem::create_symlink(dir.file("gone.txt"), dir.file("dangling"));
    const std::pair<const char*, const char*> refused[] = {
        {"link", "symbolic link"},
        {"dangling", "symbolic link"},
        {"pipe", "not a regular file"},
        {"folder", "folder"},
    };
    for (const auto& [name, reason] : refused) {
        SCOPED_TRACE(name);
        testsupport::LogCapture log;
        EXPECT_FALSE(FileWriter::append(dir.file(name), "line\n"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(reason), std::string::npos) << log.lines()[0];
    }
    EXPECT_EQ(dir.read("decoy.txt"), "kept");
    EXPECT_FALSE(dir.exists("gone.txt"));  // a dangling link does not create its target
    EXPECT_FALSE(FileWriter::append(dir.file("missing/log.jsonl"), "line\n"));
}

TEST(FileWriterTest, ReadOwnFileRefusesLinksAndOddFiles) {
    testsupport::TempFolder dir;
    dir.write("list.txt", "com.one.app\n");
    std::filesystem::create_symlink(dir.file("list.txt"), dir.file("link"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));

    EXPECT_EQ(FileWriter::readOwnFile(dir.file("list.txt")).value_or("?"), "com.one.app\n");
    dir.write("empty.txt", "");
    EXPECT_EQ(FileWriter::readOwnFile(dir.file("empty.txt")).value_or("?"), "");
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(FileWriter::readOwnFile(dir.file("missing.txt")));
        EXPECT_TRUE(log.lines().empty());  // never saved is normal
    }
    for (const char* name : {"link", "pipe", "folder"}) {
        SCOPED_TRACE(name);
        testsupport::LogCapture log;
        EXPECT_FALSE(FileWriter::readOwnFile(dir.file(name)));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
