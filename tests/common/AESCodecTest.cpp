/*
 * Pins down the text form of AESEncrypt and AESDecrypt under a passphrase: lower-case hex, 16-byte
 * blocks filled up with spaces, and a key of 32 bytes. Because the padding is spaces, decryption
 * strips trailing white space, so a round trip does not return every text unchanged; the tests
 * state what is lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_common/AESCodec.h"

namespace {

const char* kPass = "wrmqTK1700000000.123456.00042";

TEST(AESCodec, BlockSizesAndPadding) {
    EXPECT_EQ(AESEncrypt("", kPass), "");
    EXPECT_EQ(AESDecrypt("", kPass), "");
    const std::string sixteen(16, 'a');
    // 16 bytes fill one block, which is 32 hex digits; a 17th byte opens a second block and gives
    // 64.
    EXPECT_EQ(AESEncrypt(sixteen, kPass).size(), 32u);  // no padding block
    EXPECT_EQ(AESEncrypt(sixteen + "b", kPass).size(), 64u);
    const std::string hex = AESEncrypt("{\"D\":{}}", kPass);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(AESDecrypt(hex, kPass), "{\"D\":{}}");
    // Space padding of a short block is what the strip removes again.
    EXPECT_EQ(AESEncrypt("abc", kPass), AESEncrypt("abc" + std::string(13, ' '), kPass));
}

TEST(AESCodec, RoundTripStripsTrailingWhiteSpaceButNotAfterTheFirstByte) {
    struct Case {
        std::string text;
        std::string back;
    } cases[] = {
        {"hello", "hello"},
        {"hello \t\r\n\v\f", "hello"},
        {"1", "1" + std::string(15, ' ')},  // the first byte is never examined
        {"1  ", "1" + std::string(15, ' ')},
        {std::string(33, 'x'), std::string(33, 'x')},
        {"\xEC\x95\x88\xEB\x85\x95 {\"k\": \"v\"}", "\xEC\x95\x88\xEB\x85\x95 {\"k\": \"v\"}"},
    };
    for (const Case& c : cases) {
        // "1" is padded to 16 bytes and its only other character stands at index 0, so nothing is
        // stripped and all 16 bytes come back.
        EXPECT_EQ(AESDecrypt(AESEncrypt(c.text, kPass), kPass), c.back) << c.text;
    }
}

TEST(AESCodec, HexInputForms) {
    const std::string hex = AESEncrypt("record text", kPass);
    std::string upper = hex;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(AESDecrypt(upper, kPass), "record text");
    EXPECT_EQ(AESDecrypt(hex + "\n", kPass), "record text");  // the file's line feed
    const std::vector<uint8_t> file(hex.begin(), hex.end());
    EXPECT_EQ(AESDecrypt(file, kPass), "record text");
    // Non-hex characters count as 0 and a cut text decodes without crashing.
    EXPECT_EQ(AESDecrypt(std::string(32, 'z'), kPass), AESDecrypt(std::string(32, '0'), kPass));
    // 20 digits are 10 bytes, less than one block.
    EXPECT_NE(AESDecrypt(hex.substr(0, 20), kPass), "record text");
    std::string altered = hex;
    altered[3] = altered[3] == '0' ? '1' : '0';
    EXPECT_NE(AESDecrypt(altered, kPass), "record text");
    EXPECT_NE(AESDecrypt(hex, "another key"), "record text");
}

TEST(AESCodec, PassphraseBecomesAZeroPaddedKeyOf32Bytes) {
    const std::string forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    EXPECT_EQ(AESEncrypt("text", forty), AESEncrypt("text", forty.substr(0, 32)));
    // The 32nd byte still counts: it is 'v' in one key and the zero padding in the other.
    EXPECT_NE(AESEncrypt("text", forty.substr(0, 31)), AESEncrypt("text", forty.substr(0, 32)));
    // Empty passphrase: the all-zero key. AES-256 of 16 spaces under the zero key:
    EXPECT_EQ(AESEncrypt("", std::string()), "");
    EXPECT_EQ(AESEncrypt(" ", ""), AESEncrypt(std::string(16, ' '), std::string(32, '\0')));
    // The explicit length keeps the zero byte inside the string; the key ends there, so "cd" has
    // no effect.
    EXPECT_EQ(AESEncrypt("x", std::string("ab\0cd", 5)), AESEncrypt("x", "ab"));
}

}  // namespace
