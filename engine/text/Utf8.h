#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Code points of UTF-8 text; a malformed sequence becomes U+FFFD and decoding goes on.
[[nodiscard]] std::vector<uint32_t> decodeUtf8(std::string_view text);

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, uint32_t codePoint);

}  // namespace engine
