/*
 * Both directions copy the input into a buffer of whole blocks, run the cipher over it in place
 * and give back a string. Encryption finishes with hexEncode, while the hex overloads of
 * AESDecrypt go through hexDecode into AESDecryptWithPassphrase. An empty result stands for empty
 * input as well as for a failure in the cipher, so callers cannot tell the two apart by it.
 * Nothing is kept between calls: the key and its schedule are built anew each time.
 */
#include "_common/AESCodec.h"

#include <array>
#include <cstring>

#include "_common/HexText.h"
#include "_common/RijndaelKeySchedule.h"
#include "_common/StrUtil.h"
#include "_common/rijndael.h"

namespace {

constexpr size_t kBlock = 16;

std::array<unsigned char, 32> keyFrom(std::string_view passphrase) {
    std::array<unsigned char, 32> key{};
    for (size_t i = 0; i < passphrase.size() && i < key.size() && passphrase[i] != '\0'; ++i) {
        key[i] = static_cast<unsigned char>(passphrase[i]);
    }
    return key;
}

// The view borrows the vector's bytes, so it is valid only while the vector lives unchanged.
std::string_view asText(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string AESEncryptWithPassphrase(std::string_view text, std::string_view passphrase) {
    if (text.empty()) return {};
    // Rounds up to whole blocks: 17 bytes give (17 + 15) / 16 = 2 blocks, so a 32-byte buffer and
    // 64 hex digits.
    const size_t blocks = (text.size() + kBlock - 1) / kBlock;
    std::vector<uint8_t> buffer(blocks * kBlock, ' ');  // a short last block is space-padded
    std::memcpy(buffer.data(), text.data(), text.size());
    RijndaelKeySchedule keys;
    const auto key = keyFrom(passphrase);
    if (rijndaelSetupEncrypt(keys, key.data(), 256) == 0 ||
        !rijndaelEncryptBlocks(keys, buffer.data(), buffer.data(), blocks)) {
        return {};
    }
    return hexEncode(buffer.data(), buffer.size());
}

std::string AESDecryptWithPassphrase(const std::vector<uint8_t>& cipher,
                                     std::string_view passphrase) {
    if (cipher.empty()) return {};
    const size_t blocks = (cipher.size() + kBlock - 1) / kBlock;
    std::vector<uint8_t> buffer(blocks * kBlock, 0);  // a short last block is zero-filled
    std::memcpy(buffer.data(), cipher.data(), cipher.size());
    RijndaelKeySchedule keys;
    const auto key = keyFrom(passphrase);
    if (rijndaelSetupDecrypt(keys, key.data(), 256) == 0 ||
        !rijndaelDecryptBlocks(keys, buffer.data(), buffer.data(), blocks)) {
        return {};
    }
    std::string plain;
    plain.reserve(buffer.size());
    for (size_t b = 0; b < blocks; ++b) {
        // Each block contributes its bytes up to its first zero byte.
        const char* start = reinterpret_cast<const char*>(buffer.data() + b * kBlock);
        // A full block has no terminator, so strnlen is limited to kBlock. A zero byte drops only
        // the rest of its own block; the next block is still appended.
        plain.append(start, strnlen(start, kBlock));
    }
    // Twice, as the format always did; the second pass never changes anything.
    return StrUtil::TrimRight(StrUtil::TrimRight(plain));
}

std::string AESEncrypt(std::string_view text, std::string_view passphrase) {
    return AESEncryptWithPassphrase(text, passphrase);
}

std::string AESDecrypt(std::string_view hexText, std::string_view passphrase) {
    return AESDecryptWithPassphrase(hexDecode(hexText), passphrase);
}

std::string AESDecrypt(const std::vector<uint8_t>& hexText, std::string_view passphrase) {
    return AESDecrypt(asText(hexText), passphrase);
}
