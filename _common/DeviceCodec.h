#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The save codec (AESCodec.h) under this installation's device key (InstallationKey.h).

std::string AESEncryptWithDevice(std::string_view text);
// Falls back to the bare installation identifier as the key when the device key gives an
// empty text for a non-empty input.
std::string AESDecryptWithDevice(std::string_view hexText);
// The whole content of a record file (hex text, usually with its final line feed).
std::string AESDecryptWithDevice(const std::vector<uint8_t>& hexText);
