/*
 * Converts the settings map to and from a compact binary file image. encode writes the magic word,
 * an entry count, the entries and a checksum, with numbers in little-endian order. decode checks
 * magic and checksum before it parses, while salvage needs only the magic; both then share
 * readEntries, which is strict for one and lenient for the other. Reader does the parsing and
 * checks each read against the bytes that remain.
 */
#include "engine/io/UserDefaultCodec.h"

#include <zlib.h>

#include <cstring>

namespace engine {

namespace {

constexpr uint8_t kMagic[4] = {'Z', 'K', 'V', '1'};

// These numbers are stored in files, so changing or reusing one would make existing files read
// wrongly.
enum Tag : uint8_t { kBool = 1, kInteger = 2, kReal = 3, kText = 4, kBytes = 5 };

// The running crc is passed into each call, so the result equals that of one call over all the
// data. For 2.5 GiB the pieces are 1, 1 and 0.5 GiB.
uint32_t checksum(const uint8_t* data, size_t size) {
    uLong crc = crc32(0, nullptr, 0);
    // zlib takes lengths as uInt; feed it in pieces that fit.
    while (size > 0) {
        const size_t piece = size > (1u << 30) ? (1u << 30) : size;
        crc = crc32(crc, data, static_cast<uInt>(piece));
        data += piece;
        size -= piece;
    }
    return static_cast<uint32_t>(crc);
}

// Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
// Reader::u32 reverses this.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length goes first, so the content may hold zero bytes and needs no terminator.
void putBytes(std::vector<uint8_t>& out, const void* data, size_t size) {
    put32(out, static_cast<uint32_t>(size));
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

// Bounds-checked little-endian reader; every read fails once the data runs out.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : _data(data), _size(size) {}

    bool u8(uint8_t& v) {
        // _pos does not pass _size, so the subtraction cannot wrap. The other reads rely on the
        // same rule.
        if (_size - _pos < 1) return false;
        v = _data[_pos++];
        return true;
    }
    bool u32(uint32_t& v) {
        if (_size - _pos < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t{_data[_pos++]} << (8 * i);
        return true;
    }
    bool u64(uint64_t& v) {
        if (_size - _pos < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t{_data[_pos++]} << (8 * i);
        return true;
    }
    // Gives a pointer into the source buffer without copying, so the buffer must stay alive while
    // it is used. The length is compared with what remains instead of being added to _pos, a sum
    // that could wrap where size_t has 32 bits.
    bool bytes(const uint8_t*& start, uint32_t& length) {
        if (!u32(length) || _size - _pos < length) return false;
        start = _data + _pos;
        _pos += length;
        return true;
    }
    [[nodiscard]] bool atEnd() const { return _pos == _size; }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _pos = 0;
};

}  // namespace

std::vector<uint8_t> UserDefaultCodec::encode(const ValueMap& entries) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    const size_t countAt = out.size();
    // Holds the place of the count, which is known only after the loop because entries of other
    // kinds are skipped.
    put32(out, 0);
    uint32_t count = 0;
    for (const auto& [key, value] : entries) {
        uint8_t tag = 0;
        switch (value.getType()) {
            case Value::Type::Boolean:
                tag = kBool;
                break;
            case Value::Type::Integer:
                tag = kInteger;
                break;
            case Value::Type::Double:
                tag = kReal;
                break;
            case Value::Type::String:
                tag = kText;
                break;
            case Value::Type::Data:
                tag = kBytes;
                break;
            default:
                // Moves on to the next map entry before a byte of this one is written, so no
                // partial entry is left behind.
                continue;
        }
        out.push_back(tag);
        putBytes(out, key.data(), key.size());
        switch (tag) {
            case kBool:
                out.push_back(value.asBool() ? 1 : 0);
                break;
            case kInteger:
                put64(out, static_cast<uint64_t>(value.asInt64()));
                break;
            case kReal: {
                const double d = value.asDouble();
                uint64_t bits = 0;
                // Copies the bit pattern, so the real comes back exactly, with no rounding through
                // text.
                std::memcpy(&bits, &d, sizeof bits);
                put64(out, bits);
                break;
            }
            case kText: {
                const std::string text = value.asString();
                putBytes(out, text.data(), text.size());
                break;
            }
            default:
                putBytes(out, value.asData().data(), value.asData().size());
                break;
        }
        ++count;
    }
    // The count must be filled in before the checksum is taken, since the checksum covers it.
    for (int i = 0; i < 4; ++i) out[countAt + i] = static_cast<uint8_t>(count >> (8 * i));
    put32(out, checksum(out.data(), out.size()));
    return out;
}

namespace {

// The entries after the magic word. Strict: nullopt unless every entry and nothing else is
// there. Salvaging: the entries read before the first that does not parse.
std::optional<ValueMap> readEntries(Reader& in, bool salvaging) {
    ValueMap entries;
    uint32_t count = 0;
    // Without a readable count there are no entries: a failure when strict, an empty map when
    // salvaging.
    if (!in.u32(count)) return salvaging ? std::optional(entries) : std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t tag = 0;
        const uint8_t* key = nullptr;
        uint32_t keyLength = 0;
        bool ok = in.u8(tag) && in.bytes(key, keyLength);
        Value value;
        // When the tag or key could not be read, 0xff matches no tag and leads to the default
        // case, which rejects the entry.
        switch (ok ? tag : 0xff) {
            case kBool: {
                uint8_t b = 0;
                // Bytes other than 0 and 1 are refused, even though they could be taken as true.
                ok = in.u8(b) && b <= 1;
                value = Value(b == 1);
                break;
            }
            case kInteger: {
                uint64_t v = 0;
                ok = in.u64(v);
                value = Value(static_cast<int64_t>(v));
                break;
            }
            case kReal: {
                uint64_t bits = 0;
                ok = in.u64(bits);
                double d = 0;
                std::memcpy(&d, &bits, sizeof d);
                value = Value(d);
                break;
            }
            case kText:
            case kBytes: {
                const uint8_t* start = nullptr;
                uint32_t length = 0;
                ok = in.bytes(start, length);
                // Leaves the switch before the unset start pointer is used; the check below then
                // ends the reading.
                if (!ok) break;
                if (tag == kText) {
                    value = Value(std::string(reinterpret_cast<const char*>(start), length));
                } else {
                    value = Value(ValueBytes(start, start + length));
                }
                break;
            }
            default:
                ok = false;
        }
        if (!ok) return salvaging ? std::optional(entries) : std::nullopt;
        // The key is copied out of the buffer, so the map does not depend on it. If a key occurs
        // twice, the later entry wins.
        entries.insert_or_assign(std::string(reinterpret_cast<const char*>(key), keyLength),
                                 std::move(value));
    }
    // Catches a count smaller than the entries present. Salvaging accepts leftover bytes, among
    // them the checksum that salvage does not cut off.
    if (!salvaging && !in.atEnd()) return std::nullopt;
    return entries;
}

}  // namespace

std::optional<ValueMap> UserDefaultCodec::decode(const uint8_t* data, size_t size) {
    // Twelve bytes is the smallest file: magic, a zero count and the checksum. The size test comes
    // first so that memcmp and the subtraction below stay in range.
    if (!data || size < sizeof kMagic + 8 || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    // With one integer under the key "n", the entry takes 1 + 4 + 1 + 8 = 14 bytes and the file
    // 26. The body is then 22 bytes, of which readEntries gets 18: the count and the entry.
    const size_t bodySize = size - 4;
    Reader tail(data + bodySize, 4);
    uint32_t stored = 0;
    if (!tail.u32(stored) || stored != checksum(data, bodySize)) return std::nullopt;
    Reader in(data + sizeof kMagic, bodySize - sizeof kMagic);
    return readEntries(in, false);
}

// The magic word must still be intact, otherwise nothing is recovered. In this mode readEntries
// returns a map on every path, possibly an empty one.
ValueMap UserDefaultCodec::salvage(const uint8_t* data, size_t size) {
    if (!data || size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) return {};
    Reader in(data + sizeof kMagic, size - sizeof kMagic);
    return readEntries(in, true).value_or(ValueMap{});
}

}  // namespace engine
