#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "_common/DeviceCodec.h"
#include "_common/FileAccess.h"
#include "_common/InstallationKey.h"
#include "_common/RecordFile.h"
#include "tests/common/MemoryIdStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { InstallationKey::getInstance()->setStore(&store); }
    void TearDown() override { InstallationKey::getInstance()->setStore(nullptr); }

    MemoryIdStore store;
    testsupport::TempFolder dir;
};

TEST_F(RecordFileTest, BytesOnDiskAreTheDeviceCipherTextAndOneLineFeed) {
    const std::string path = dir.file("privateinfo.dat");
    const std::string json = "{\"D\":{\"BestScore\":12,\"lang\":\"auto\"}}";
    ASSERT_TRUE(writeRecordFile(path, json));
    EXPECT_EQ(readWholeFile(path).value(), AESEncryptWithDevice(json) + "\n");
    EXPECT_EQ(readRecordFile(path), json);
    EXPECT_FALSE(isFileExist(path + ".tmp"));  // renamed away

    ASSERT_TRUE(writeRecordFile(path, ""));
    EXPECT_EQ(readWholeFile(path).value(), "\n");
    EXPECT_EQ(readRecordFile(path), "");

    // The same content without its line feed reads the same.
    ASSERT_TRUE(writeFileAtomically(path, AESEncryptWithDevice(json)));
    EXPECT_EQ(readRecordFile(path), json);
}

TEST_F(RecordFileTest, MissingEmptyOrUnwritableFilesGiveEmptyText) {
    EXPECT_EQ(readRecordFile(dir.file("none.dat")), "");
    ASSERT_TRUE(writeFileAtomically(dir.file("empty.dat"), ""));
    EXPECT_EQ(readRecordFile(dir.file("empty.dat")), "");
    EXPECT_EQ(readRecordFile(dir.file("")), "");  // the folder itself is no file
    EXPECT_FALSE(writeRecordFile(dir.file("no/such/folder/x.dat"), "{}"));
    // A folder in the way: refused, nothing crashes.
    ASSERT_EQ(::mkdir(dir.file("folder.dat").c_str(), 0700), 0);
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(writeRecordFile(dir.file("folder.dat"), "{\"a\":2}"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("folder.dat"), std::string::npos) << log.lines()[0];
    }
    EXPECT_EQ(readRecordFile(dir.file("folder.dat")), "");
}

TEST_F(RecordFileTest, AnotherInstallationReadsGarbage) {
    const std::string path = dir.file("appinfo.dat");
    ASSERT_TRUE(writeRecordFile(path, "{\"D\":{\"JewelCnt\":99}}"));
    MemoryIdStore other;
    InstallationKey::getInstance()->setStore(&other);
    EXPECT_NE(readRecordFile(path), "{\"D\":{\"JewelCnt\":99}}");
}

std::string documentNumber(int n) {
    // Big enough that a kill often lands while the bytes are being written.
    return "{\"D\":{\"gen\":" + std::to_string(n) + ",\"pad\":\"" +
           std::string(96 * 1024, static_cast<char>('a' + n % 26)) + "\"}}";
}

// Kills a writer process at random moments; the file must always decode to the document
// before the interrupted save or the one it was writing, never to a torn or empty file.
TEST_F(RecordFileTest, KilledWriterLeavesTheOldOrTheNewDocument) {
    const std::string path = dir.file("privateinfo.dat");
    ASSERT_TRUE(writeRecordFile(path, documentNumber(0)));
    std::mt19937 random(7);
    int current = 0;
    int keptOld = 0;
    int tookNew = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    for (int round = 1; round <= 300 && std::chrono::steady_clock::now() < deadline; ++round) {
        // Encrypted beforehand so the child only writes; a fresh text each round.
        const std::string content = AESEncryptWithDevice(documentNumber(round)) + "\n";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeFileAtomically(path, content, round % 2 == 0);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const std::string text = readRecordFile(path);
        if (text == documentNumber(round)) {
            current = round;
            ++tookNew;
        } else {
            ASSERT_EQ(text, documentNumber(current)) << "round " << round << ": torn file";
            ++keptOld;
        }
    }
    // Both outcomes occurred, so kills landed before and after the replacement.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(tookNew, 0);
}

}  // namespace
