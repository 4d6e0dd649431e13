#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard base64 (RFC 4648 alphabet, "=" padding), as property lists and particle files use it.
class Base64 {
public:
    [[nodiscard]] static std::string encode(const uint8_t* data, size_t size);
    // Skips white space; nullopt for any other character outside the alphabet or bad padding.
    [[nodiscard]] static std::optional<std::vector<uint8_t>> decode(std::string_view text);
};

}  // namespace engine
