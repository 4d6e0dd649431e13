// Saved files move between processors with the player (a backup restored on another phone, a
// store file written here and read on the phone's ARM64, where char is unsigned). The fixtures
// in fixtures/saves were written on x86-64; every build reads them, and writing the same values
// must give the same bytes, so a file written on either processor reads on the other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "_common/AESCodec.h"
#include "_common/InstallationKey.h"
#include "_common/PemtikUserDefaultManager.h"
#include "_common/RecordFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/TempFolder.h"

namespace {

using Settings = PemtikUserDefaultManager;

const std::string kFixtures = std::string(ZANDORIKS_FIXTURES_DIR) + "/saves/";
// The installation that wrote the fixtures.
constexpr const char* kInstalledUID = "1700000000.123456.54321";
// Text beyond ASCII: bytes of 0x80 and more are where a signed and an unsigned char differ.
constexpr const char* kName = "J\xC3\xB6rg \xED\x95\x9C \xF0\x9F\x98\x80";
const std::string kRecord = std::string(R"({"name":")") + kName + R"(","best":123456,"neg":-7})";
const engine::ValueBytes kBytes = {0x00, 0x01, 0x7F, 0x80, 0xC3, 0xFF};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string out;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        out.append(chunk, static_cast<size_t>(in.gcount()));
    return out;
}

class SavedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedWritable = engine::FileUtils::getInstance()->getWritablePath();
        std::filesystem::create_directories(data());
        restart();
        engine::FileUtils::getInstance()->setWritablePath(data());
    }
    void TearDown() override {
        restart();
        engine::FileUtils::getInstance()->setWritablePath(_savedWritable);
    }
    static void restart() {
        engine::UserDefault::destroyInstance();
        InstallationKey::getInstance()->setStore(nullptr);
    }
    [[nodiscard]] std::string data() const { return dir.file("data/"); }

    testsupport::TempFolder dir;

private:
    std::string _savedWritable;
};

TEST_F(SavedFilesTest, FilesWrittenOnX86ReadHere) {
    std::filesystem::copy_file(kFixtures + engine::UserDefault::kFileName,
                               data() + engine::UserDefault::kFileName);

    EXPECT_TRUE(Settings::getBoolForKey("sound.bgm", false));
    EXPECT_EQ(Settings::getIntegerForKey("int", 0), -42);
    EXPECT_EQ(Settings::getLongForKey("long", 0), -1234567890123L);
    EXPECT_EQ(Settings::getInt64ForKey("u64", 0), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Settings::getDoubleForKey("real", 0), -1.5);
    EXPECT_EQ(Settings::getStringForKey("gc_name", ""), kName);
    auto* kv = engine::UserDefault::getInstance();
    EXPECT_EQ(kv->getFloatForKey("plain.float"), 0.1f);
    EXPECT_EQ(kv->getInt64ForKey("plain.int64"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(kv->getStringForKey("plain.text"), kName);
    EXPECT_EQ(kv->getDataForKey("plain.bytes"), kBytes);
    EXPECT_EQ(InstallationKey::getInstance()->getInstalledUID(), kInstalledUID);

    // The record decrypts under the device key kept in that store.
    EXPECT_EQ(readRecordFile(kFixtures + "privateinfo.dat"), kRecord);
}

TEST_F(SavedFilesTest, WritingTheSameValuesGivesTheBytesWrittenOnX86) {
    auto* kv = engine::UserDefault::getInstance();
    kv->setStringForKey(InstallationKey::getInstance()->storageKey(),
                        AESEncrypt(kInstalledUID, InstallationKey::getInstance()->getAppEncKey()));
    Settings::setBoolForKey("sound.bgm", true);
    Settings::setIntegerForKey("int", -42);
    Settings::setLongForKey("long", -1234567890123L);
    Settings::setInt64ForKey("u64", std::numeric_limits<uint64_t>::max());
    Settings::setDoubleForKey("real", -1.5);
    Settings::setStringForKey("gc_name", kName);
    kv->setFloatForKey("plain.float", 0.1f);
    kv->setInt64ForKey("plain.int64", std::numeric_limits<int64_t>::min());
    kv->setStringForKey("plain.text", kName);
    kv->setDataForKey("plain.bytes", kBytes);
    ASSERT_TRUE(kv->flush());
    ASSERT_TRUE(writeRecordFile(data() + "privateinfo.dat", kRecord));

    for (const std::string& name :
         {std::string(engine::UserDefault::kFileName), std::string("privateinfo.dat")}) {
        const std::string written = fileBytes(data() + name);
        ASSERT_FALSE(written.empty()) << name;
        EXPECT_TRUE(written == fileBytes(kFixtures + name)) << name << " differs";
    }
}

}  // namespace
