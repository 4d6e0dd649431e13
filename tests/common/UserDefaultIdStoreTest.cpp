#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "_common/AESCodec.h"
#include "_common/FileAccess.h"
#include "_common/InstallationKey.h"
#include "_common/RecordFile.h"
#include "_common/UserDefaultIdStore.h"
#include "engine/io/UserDefault.h"
#include "tests/support/TempFolder.h"

namespace {

class UserDefaultIdStoreTest : public ::testing::Test {
protected:
    void TearDown() override { InstallationKey::getInstance()->setStore(nullptr); }
    testsupport::TempFolder dir;
};

TEST_F(UserDefaultIdStoreTest, IdentifierSurvivesARestartThroughTheStoreFile) {
    std::string uid;
    std::string record;
    {
        engine::UserDefault settings(dir.file("UserDefault.bin"));
        UserDefaultIdStore store(&settings);
        InstallationKey::getInstance()->setStore(&store);
        uid = InstallationKey::getInstance()->getInstalledUID();
        record = dir.file("privateinfo.dat");
        ASSERT_TRUE(writeRecordFile(record, "{\"D\":{\"JewelCnt\":42}}"));
        InstallationKey::getInstance()->setStore(nullptr);
    }
    {
        // Next process: the identifier is read back from the file, not made again.
        engine::UserDefault settings(dir.file("UserDefault.bin"));
        UserDefaultIdStore store(&settings);
        InstallationKey::getInstance()->setStore(&store);
        EXPECT_EQ(InstallationKey::getInstance()->getInstalledUID(), uid);
        EXPECT_EQ(readRecordFile(record), "{\"D\":{\"JewelCnt\":42}}");
        // Kept encrypted, not in clear.
        EXPECT_EQ(settings.getStringForKey(uid), "");
        EXPECT_EQ(AESDecrypt(settings.getStringForKey(InstallationKey::getInstance()->storageKey()),
                             InstallationKey::getInstance()->getAppEncKey()),
                  uid);
        InstallationKey::getInstance()->setStore(nullptr);
    }
    {
        // Cleared data (a new store file): a new installation that cannot read the record.
        engine::UserDefault settings(dir.file("Other.bin"));
        UserDefaultIdStore store(&settings);
        InstallationKey::getInstance()->setStore(&store);
        EXPECT_NE(InstallationKey::getInstance()->getInstalledUID(), uid);
        EXPECT_NE(readRecordFile(record), "{\"D\":{\"JewelCnt\":42}}");
    }
}

// Regression: one flipped bit anywhere in the settings store set all of it aside, the
// identifier with it, so every record written so far became unreadable.
TEST_F(UserDefaultIdStoreTest, ADamagedSettingDoesNotTakeTheIdentifierWithIt) {
    const std::string settingsFile = dir.file("UserDefault.bin");
    const std::string record = dir.file("privateinfo.dat");
    std::string uid;
    std::string intact;
    {
        engine::UserDefault settings(settingsFile);
        UserDefaultIdStore store(&settings);
        InstallationKey::getInstance()->setStore(&store);
        uid = InstallationKey::getInstance()->getInstalledUID();
        // Sorts after the identifier's hex key, so its bytes come last before the checksum.
        settings.setIntegerForKey("zzz", 496);
        ASSERT_TRUE(settings.flush());
        ASSERT_TRUE(writeRecordFile(record, "{\"D\":{\"BestScore\":496,\"JewelCnt\":2}}"));
        InstallationKey::getInstance()->setStore(nullptr);
        intact = readWholeFile(settingsFile).value();
    }
    const struct {
        const char* name;
        std::function<std::string(std::string)> damage;
        bool keepsIdentifier;
    } cases[] = {
        {"a setting's bit",
         [](std::string s) {
             s[s.size() - 5] ^= 0x10;
             return s;
         },
         true},
        {"the checksum's bit",
         [](std::string s) {
             s.back() ^= 0x01;
             return s;
         },
         true},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 3); }, true},
        // The identifier's own cipher text: nothing trustworthy is left of it.
        {"the identifier's bit",
         [](std::string s) {
             s[s.find("zzz") - 20] ^= 0x01;
             return s;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(settingsFile + ".corrupt");
        ASSERT_TRUE(writeFileAtomically(settingsFile, c.damage(intact)));
        engine::UserDefault settings(settingsFile);
        EXPECT_TRUE(isFileExist(settingsFile + ".corrupt"));
        EXPECT_FALSE(settings.hasKey("zzz"));  // the damaged settings are not believed
        UserDefaultIdStore store(&settings);
        InstallationKey::getInstance()->setStore(&store);
        const std::string now = InstallationKey::getInstance()->getInstalledUID();
        EXPECT_EQ(now == uid, c.keepsIdentifier) << now;
        EXPECT_EQ(readRecordFile(record) == "{\"D\":{\"BestScore\":496,\"JewelCnt\":2}}",
                  c.keepsIdentifier);
        // Written back as the store always writes it.
        InstallationKey::getInstance()->setStore(nullptr);
        engine::UserDefault reopened(settingsFile);
        EXPECT_EQ(AESDecrypt(reopened.getStringForKey(InstallationKey::getInstance()->storageKey()),
                             InstallationKey::getInstance()->getAppEncKey()),
                  now);
    }
}

}  // namespace
