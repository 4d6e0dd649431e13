#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Code points of UTF-8 text; a malformed sequence becomes U+FFFD and decoding goes on.
[[nodiscard]] std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace engine
