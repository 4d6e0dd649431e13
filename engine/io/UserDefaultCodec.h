#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/io/Value.h"

namespace engine {

// The bytes of the key-value store file: a magic word, the entries (key, type, payload) and a
// CRC-32 over everything before it, so that a torn or altered file is recognised as a whole
// instead of being half believed. Entries hold truth values, 64-bit integers, reals, texts and
// bytes; other value kinds are not stored.
class UserDefaultCodec {
public:
    [[nodiscard]] static std::vector<uint8_t> encode(const ValueMap& entries);
    // nullopt for anything that is not a complete, intact store file.
    [[nodiscard]] static std::optional<ValueMap> decode(const uint8_t* data, size_t size);
    // What can still be read of a damaged file, ignoring the checksum: the entries before the
    // first that does not parse. Any of them may be altered; only callers that can check a
    // value themselves should trust one.
    [[nodiscard]] static ValueMap salvage(const uint8_t* data, size_t size);
};

}  // namespace engine
