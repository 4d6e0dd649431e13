#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The record and settings codec: AES-256 in ECB mode over blocks padded with spaces, as
// lower-case hex. The key is the passphrase's first 32 bytes (up to its first zero byte)
// padded with zero bytes. A wrong key gives garbage text, never an error.

std::string AESEncryptWithPassphrase(std::string_view text, std::string_view passphrase);
// `cipher` is the hex-decoded cipher text; trailing white space (the padding) is stripped
// with TrimRight's rule, so a one-character text keeps its padding.
std::string AESDecryptWithPassphrase(const std::vector<uint8_t>& cipher,
                                     std::string_view passphrase);

std::string AESEncrypt(std::string_view text, std::string_view passphrase);
std::string AESDecrypt(std::string_view hexText, std::string_view passphrase);
// The whole content of a record file (hex text, usually with its final line feed).
std::string AESDecrypt(const std::vector<uint8_t>& hexText, std::string_view passphrase);
