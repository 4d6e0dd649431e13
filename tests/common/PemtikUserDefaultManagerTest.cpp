/*
 * Stores settings through PemtikUserDefaultManager and reads them back after a simulated restart,
 * in a second installation and from a damaged file. A setting travels through the UserDefault
 * singleton into one file under the writable path, with its name encrypted by the device key and
 * its value encrypted under the name first and the device key second. The device key depends on an
 * installation identifier kept in the same store. Tests must therefore flush before a restart and
 * change folders through useDataFolder, which drops the cached singletons first.
 */
#include "_common/PemtikUserDefaultManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "_common/DeviceCodec.h"
#include "_common/InstallationKey.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Settings = PemtikUserDefaultManager;

// Each test runs as a fresh installation with its own data folder. restart() drops everything
// held in memory, as a new process would.
class SettingsStoreTest : public ::testing::Test {
protected:
    // The writable path is saved before useDataFolder changes it. The "data" folder belongs to
    // this test alone, so no earlier identifier or setting is found.
    void SetUp() override {
        _savedWritable = engine::FileUtils::getInstance()->getWritablePath();
        useDataFolder(dir.file("data"));
    }
    // Drops the store as well as restoring the path, so that a later getInstance() does not return
    // the object opened on this test's folder.
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        InstallationKey::getInstance()->setStore(nullptr);
        engine::FileUtils::getInstance()->setWritablePath(_savedWritable);
    }

    // Does not flush by itself. Tests that expect values to survive call Settings::flush() first.
    static void restart() {
        engine::UserDefault::destroyInstance();
        InstallationKey::getInstance()->setStore(nullptr);
    }
    // The restart comes before the path change, so the next use opens the store in the new folder.
    void useDataFolder(const std::string& folder) {
        restart();
        engine::FileUtils::getInstance()->setWritablePath(folder);
    }
    // Names the file in "data" even while another folder is in use.
    [[nodiscard]] std::string storeFile() const {
        return dir.file(std::string("data/") + engine::UserDefault::kFileName);
    }

    testsupport::TempFolder dir;

private:
    std::string _savedWritable;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestartThroughTheStoreFile) {
    Settings::setBoolForKey("sound.bgm", false);
    Settings::setBoolForKey("frun", true);
    Settings::setIntegerForKey("int", -42);
    Settings::setLongForKey("long", 1234567);
    Settings::setInt64ForKey("u64", std::numeric_limits<uint64_t>::max());
    Settings::setDoubleForKey("real", 1.25);
    // With six decimals this is stored as 0.000000 and reads back as zero, not as the default 9.
    Settings::setDoubleForKey("tiny", 0.0000004);
    Settings::setStringForKey("lang", "ko");
    Settings::setStringForKey("gc_name", "Player One with a long name");
    // One character comes back with 15 blanks, 16 in all, which is the AES block size.
    Settings::setStringForKey("one", "a");
    Settings::flush();
    restart();

    // The defaults passed from here on differ from the stored values, so a lost entry would show
    // up as its default.
    EXPECT_FALSE(Settings::getBoolForKey("sound.bgm", true));
    EXPECT_TRUE(Settings::getBoolForKey("frun", false));
    EXPECT_EQ(Settings::getIntegerForKey("int", 0), -42);
    EXPECT_EQ(Settings::getLongForKey("long", 0), 1234567);
    EXPECT_EQ(Settings::getInt64ForKey("u64", 0), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Settings::getDoubleForKey("real", 0), 1.25);
    EXPECT_EQ(Settings::getDoubleForKey("tiny", 9), 0.0);  // six decimals are stored
    EXPECT_EQ(Settings::getStringForKey("lang", ""), "ko");
    EXPECT_EQ(Settings::getStringForKey("gc_name", ""), "Player One with a long name");
    // The codec keeps the padding of one-character texts.
    EXPECT_EQ(Settings::getStringForKey("one", ""), "a" + std::string(15, ' '));
}

TEST_F(SettingsStoreTest, MissingSettingsReadAsDefaultsAndAreWrittenBack) {
    // The raw store, used to look beneath the settings layer.
    auto* kv = engine::UserDefault::getInstance();
    EXPECT_FALSE(Settings::getBoolForKey("sound.vib_miss", false));
    // Finding the entry by encrypting the name again works only because the same name gives the
    // same text each time under one device key.
    EXPECT_TRUE(kv->hasKey(AESEncryptWithDevice("sound.vib_miss")));
    EXPECT_EQ(Settings::getStringForKey("lang", "en"), "en");
    Settings::flush();
    restart();
    // The written-back default is what a later read with another default finds.
    EXPECT_EQ(Settings::getStringForKey("lang", "ja"), "en");

    // An empty text counts as missing.
    Settings::setStringForKey("gc_id", "");
    EXPECT_EQ(Settings::getStringForKey("gc_id", "fallback"), "fallback");
}

TEST_F(SettingsStoreTest, TextConversionsFollowTheLeadingNumber) {
    // The leading integer decides and must be exactly 1: "1abc" reads as 1 and is true, "2" is
    // false, and "true" has no number and counts as 0.
    const std::pair<const char*, bool> truths[] = {{"1", true},     {"1abc", true}, {"2", false},
                                                   {"true", false}, {"0", false},   {"-1", false}};
    for (const auto& [text, expected] : truths) {
        Settings::setStringForKey("flag", text);
        // The default is the opposite of the expected result, so falling back to it fails the
        // check.
        EXPECT_EQ(Settings::getBoolForKey("flag", !expected), expected) << text;
    }
    Settings::setStringForKey("number", "abc");
    // The text is present but holds no number, so the result is 0. The default 7 is kept for a
    // missing or empty setting.
    EXPECT_EQ(Settings::getIntegerForKey("number", 7), 0);
    Settings::setStringForKey("number", "99999999999");
    // The number is too large for an int and is held at the maximum instead of wrapping around.
    EXPECT_EQ(Settings::getIntegerForKey("number", 7), std::numeric_limits<int>::max());
    Settings::setStringForKey("number", "3.75xyz");
    EXPECT_EQ(Settings::getDoubleForKey("number", 0), 3.75);
    // The integer reading of the same text stops at the point, without rounding up to 4.
    EXPECT_EQ(Settings::getIntegerForKey("number", 0), 3);
}

TEST_F(SettingsStoreTest, NamesAndValuesNeverAppearInTheFile) {
    Settings::setStringForKey("gc_dname", "VisibleName");
    Settings::setBoolForKey("sound.eff_game", true);
    Settings::flush();
    const std::string bytes = dir.read(std::string("data/") + engine::UserDefault::kFileName);
    // Without this, an empty or missing file would pass the three searches below.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("VisibleName"), std::string::npos);
    EXPECT_EQ(bytes.find("gc_dname"), std::string::npos);
    EXPECT_EQ(bytes.find("sound.eff_game"), std::string::npos);

    // The name is the inner passphrase: one value under two names gives two inner texts.
    auto* kv = engine::UserDefault::getInstance();
    Settings::setStringForKey("gc_id", "same");
    Settings::setStringForKey("gc_name", "same");
    // Takes off only the outer device layer. The inner text is still encrypted under the setting's
    // name, which is why equal values can be compared in that form.
    const std::string a = AESDecryptWithDevice(kv->getStringForKey(AESEncryptWithDevice("gc_id")));
    const std::string b =
        AESDecryptWithDevice(kv->getStringForKey(AESEncryptWithDevice("gc_name")));
    EXPECT_FALSE(a.empty());
    EXPECT_NE(a, b);
}

TEST_F(SettingsStoreTest, AnotherInstallationCannotReadTheSettings) {
    Settings::setStringForKey("lang", "ko");
    Settings::flush();
    // Both keys must be taken now, while the first installation is active. After the folder change
    // the same calls would use the other identifier.
    const std::string firstKey = AESEncryptWithDevice("lang");
    const std::string idKey = InstallationKey::getInstance()->storageKey();

    // The same store file in a second installation: its identifier entry is gone, so a new
    // identifier (and device key) is made.
    std::filesystem::create_directories(dir.file("other"));
    std::filesystem::copy_file(storeFile(), dir.file("other/") + engine::UserDefault::kFileName);
    useDataFolder(dir.file("other"));
    // Has to come before the first settings call, which would otherwise find the copied identifier
    // and act as the first installation again.
    engine::UserDefault::getInstance()->deleteValueForKey(idKey);

    EXPECT_EQ(Settings::getStringForKey("lang", "default"), "default");
    const std::string secondKey = AESEncryptWithDevice("lang");
    EXPECT_NE(firstKey, secondKey);
    // The first installation's entry is still there, unreadable.
    EXPECT_TRUE(engine::UserDefault::getInstance()->hasKey(firstKey));

    // Back in the first installation the setting is intact.
    useDataFolder(dir.file("data"));
    // The second installation worked on its own copy of the file, so the original entry and
    // identifier are unchanged.
    EXPECT_EQ(Settings::getStringForKey("lang", "default"), "ko");
}

TEST_F(SettingsStoreTest, ADamagedStoreFileGivesDefaults) {
    // The damaged file must be in place before the first settings call opens the store; SetUp
    // leaves it unopened.
    std::filesystem::create_directories(dir.file("data"));
    dir.write(std::string("data/") + engine::UserDefault::kFileName, "garbage garbage garbage");
    testsupport::LogCapture log;
    EXPECT_TRUE(Settings::getBoolForKey("sound.bgm", true));
    EXPECT_EQ(Settings::getStringForKey("lang", ""), "");
    // Two settings were read but one line was logged, so the damage is reported once and not at
    // each read.
    EXPECT_EQ(log.lines().size(), 1u);
    Settings::flush();
    restart();
    // The default is now false, so true can come only from the file. The earlier read wrote its
    // default back, and the flush replaced the damaged store with a readable one.
    EXPECT_TRUE(Settings::getBoolForKey("sound.bgm", false));
}

}  // namespace
