#include <gtest/gtest.h>

#include <string>

#include "_common/AESCodec.h"
#include "_common/InstallationKey.h"
#include "_common/RecordFile.h"
#include "_common/UserDefaultIdStore.h"
#include "engine/io/UserDefault.h"
#include "tests/common/TempDir.h"

namespace {

class UserDefaultIdStoreTest : public ::testing::Test {
protected:
    void TearDown() override { InstallationKey::getInstance()->setStore(nullptr); }
    TempDir dir;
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

}  // namespace
