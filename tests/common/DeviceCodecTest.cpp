#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_common/AESCodec.h"
#include "_common/DeviceCodec.h"
#include "_common/InstallationKey.h"
#include "tests/common/MemoryIdStore.h"

namespace {

class DeviceCodec : public ::testing::Test {
protected:
    void TearDown() override { InstallationKey::getInstance()->setStore(nullptr); }
};

TEST_F(DeviceCodec, AnotherInstallationCannotReadTheText) {
    MemoryIdStore mine;
    MemoryIdStore theirs;
    InstallationKey& key = *InstallationKey::getInstance();
    // A fixed identifier: the fallback below must decrypt to something, which a random one
    // misses once in 256 runs.
    mine.values[key.storageKey()] = AESEncrypt("1700000000.123456.04242", key.getAppEncKey());
    key.setStore(&mine);
    const std::string uid = key.getInstalledUID();
    const std::string hex = AESEncryptWithDevice("{\"D\":{\"JewelCnt\":5}}");
    EXPECT_EQ(hex, AESEncrypt("{\"D\":{\"JewelCnt\":5}}", key.getInstalledEncID()));
    EXPECT_EQ(AESDecryptWithDevice(hex), "{\"D\":{\"JewelCnt\":5}}");
    const std::vector<uint8_t> file(hex.begin(), hex.end());
    EXPECT_EQ(AESDecryptWithDevice(file), "{\"D\":{\"JewelCnt\":5}}");

    // When the device key gives nothing (a block that starts with a zero byte), the bare
    // identifier is tried as the key.
    const std::string empty = AESEncrypt(std::string("\0abc", 4), key.getInstalledEncID());
    EXPECT_EQ(AESDecrypt(empty, key.getInstalledEncID()), "");
    EXPECT_EQ(AESDecryptWithDevice(empty), AESDecrypt(empty, uid));
    EXPECT_FALSE(AESDecrypt(empty, uid).empty());

    key.setStore(&theirs);
    EXPECT_NE(key.getInstalledUID(), uid);
    EXPECT_NE(AESDecryptWithDevice(hex), "{\"D\":{\"JewelCnt\":5}}");
    EXPECT_EQ(AESDecryptWithDevice(""), "");
}

}  // namespace
