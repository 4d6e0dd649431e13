/*
 * Checks the block cipher at two levels. Published FIPS-197 examples pin single blocks for 128-bit
 * and 256-bit keys, along with what bad key sizes and mismatched schedules give. Random texts then
 * go through AESEncryptWithPassphrase and through the openssl command, and the two cipher texts
 * must agree byte for byte. That comparison needs a shell with openssl and is skipped where there
 * is none.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "_common/AESCodec.h"
#include "_common/FileAccess.h"
#include "_common/HexText.h"
#include "_common/RijndaelKeySchedule.h"
#include "_common/rijndael.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<uint8_t> bytes(const char* hex) {
    return hexDecode(hex);
}

TEST(rijndael, Fips197Aes256Example) {
    const auto key = bytes("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const auto plain = bytes("00112233445566778899aabbccddeeff");
    RijndaelKeySchedule enc;
    RijndaelKeySchedule dec;
    ASSERT_EQ(rijndaelSetupEncrypt(enc, key.data(), 256), 14);
    // Decryption has its own key schedule, built from the same key; both report 14 rounds for 256
    // bits.
    ASSERT_EQ(rijndaelSetupDecrypt(dec, key.data(), 256), 14);
    unsigned char cipher[16];
    rijndaelEncrypt(enc, 14, plain.data(), cipher);
    EXPECT_EQ(hexEncode(cipher, 16), "8ea2b7ca516745bfeafc49904b496089");
    unsigned char back[16];
    rijndaelDecrypt(dec, 14, cipher, back);
    EXPECT_EQ(hexEncode(back, 16), "00112233445566778899aabbccddeeff");
}

TEST(rijndael, KeySizesAndMisuse) {
    const std::array<unsigned char, 32> key{};
    RijndaelKeySchedule keys;
    EXPECT_EQ(rijndaelSetupEncrypt(keys, key.data(), 128), 10);
    EXPECT_EQ(rijndaelSetupEncrypt(keys, key.data(), 192), 12);
    // An unsupported size returns 0 and also empties the schedule that the 192-bit call had
    // filled, which the encryption below relies on.
    EXPECT_EQ(rijndaelSetupDecrypt(keys, key.data(), 100), 0);
    EXPECT_EQ(keys.rounds(), 0);
    unsigned char block[16] = {1, 2, 3};
    // Filled with non-zero bytes first, so zeros afterwards show that the output was really
    // written.
    unsigned char out[16] = {9, 9, 9};
    rijndaelEncrypt(keys, 14, block, out);  // empty schedule: zeros, no crash
    EXPECT_EQ(hexEncode(out, 16), std::string(32, '0'));
    ASSERT_EQ(rijndaelSetupEncrypt(keys, key.data(), 256), 14);
    rijndaelDecrypt(keys, 14, block, out);  // wrong direction
    EXPECT_EQ(hexEncode(out, 16), std::string(32, '0'));
    // FIPS-197 C.1, AES-128.
    const auto key128 = bytes("000102030405060708090a0b0c0d0e0f");
    const auto plain = bytes("00112233445566778899aabbccddeeff");
    ASSERT_EQ(rijndaelSetupEncrypt(keys, key128.data(), 128), 10);
    rijndaelEncrypt(keys, 10, plain.data(), out);
    EXPECT_EQ(hexEncode(out, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

// Returns the raw cipher bytes, or an empty string if the command fails or its output cannot be
// read. With -nopad the input must be a whole number of 16-byte blocks.
std::string runOpenssl(const std::string& keyHex, const std::string& inPath,
                       const std::string& outPath) {
    const std::string command = "openssl enc -aes-256-ecb -nopad -K " + keyHex + " -in '" + inPath +
                                "' -out '" + outPath + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    return readWholeFile(outPath).value_or(std::string());
}

TEST(rijndael, MatchesTheOpensslCommandOnRandomTexts) {
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
    testsupport::TempFolder dir;
    // A fixed seed gives the same keys and texts on each run, so a failing round can be repeated.
    std::mt19937 random(20261223);
    for (int round = 0; round < 8; ++round) {
        // Printable passphrases of 32 bytes, so the whole key is the passphrase.
        std::string passphrase(32, ' ');
        // '!' plus 0 to 93 covers '!' to '~', with no space or control character.
        for (char& c : passphrase) c = static_cast<char>('!' + random() % 94);
        // 1 to 40 whole blocks, 16 to 640 bytes, as -nopad requires.
        std::string text(16 * (1 + random() % 40), ' ');
        // Values 1 to 255: high bytes are covered and a zero byte does not occur.
        for (char& c : text) c = static_cast<char>(1 + random() % 255);
        {
            // The inner scope closes the file, so its bytes are written out before openssl reads
            // it.
            std::ofstream out(dir.file("in.bin"), std::ios::binary);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        const std::string keyHex =
            hexEncode(reinterpret_cast<const uint8_t*>(passphrase.data()), passphrase.size());
        const std::string expected = runOpenssl(keyHex, dir.file("in.bin"), dir.file("out.bin"));
        // Also catches a failed command: its empty result cannot match a text of at least 16
        // bytes.
        ASSERT_EQ(expected.size(), text.size());
        const std::string cipherHex = AESEncryptWithPassphrase(text, passphrase);
        EXPECT_EQ(cipherHex,
                  hexEncode(reinterpret_cast<const uint8_t*>(expected.data()), expected.size()))
            << "round " << round;
    }
}

}  // namespace
