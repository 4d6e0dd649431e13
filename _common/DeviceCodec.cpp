/*
 * Runs the AES codec under keys from InstallationKey, whose first use may create and store the
 * identifier.
 */
#include "_common/DeviceCodec.h"

#include "_common/AESCodec.h"
#include "_common/InstallationKey.h"

std::string AESEncryptWithDevice(std::string_view text) {
    return AESEncrypt(text, InstallationKey::getInstance()->getInstalledEncID());
}

std::string AESDecryptWithDevice(std::string_view hexText) {
    InstallationKey& key = *InstallationKey::getInstance();
    std::string plain = AESDecrypt(hexText, key.getInstalledEncID());
    // Only an empty result leads to the second key; garbage text from a wrong key is returned as
    // it is.
    if (plain.empty() && !hexText.empty()) plain = AESDecrypt(hexText, key.getInstalledUID());
    return plain;
}

std::string AESDecryptWithDevice(const std::vector<uint8_t>& hexText) {
    return AESDecryptWithDevice(
        std::string_view(reinterpret_cast<const char*>(hexText.data()), hexText.size()));
}
