/*
 * Draws an icon in memory and encodes it as a PNG. The id is hashed to a base colour, the pixels
 * are written row by row and packed with zlib, and chunk() frames each part. The result depends
 * only on the id and the size.
 */
#include "server/IconPicture.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

void putU32(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    putU32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data, while the length above counts the data alone.
    const std::string body = std::string(type, 4) + data;
    out += body;
    putU32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                            static_cast<uInt>(body.size()))));
}

}  // namespace

std::string makeIconPicture(const std::string& packageId, int size) {
    uint32_t h = 2166136261u;
    for (unsigned char c : packageId) h = (h ^ c) * 16777619u;
    // Each channel takes seven bits of the hash, giving 60 to 187.
    const uint8_t base[3] = {static_cast<uint8_t>(60 + (h & 0x7f)),
                             static_cast<uint8_t>(60 + ((h >> 8) & 0x7f)),
                             static_cast<uint8_t>(60 + ((h >> 16) & 0x7f))};
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(size) * (size * 3 + 1));
    const float c = (size - 1) * 0.5f;
    const float r2 = (size * 0.36f) * (size * 0.36f);
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < size; ++x) {
            const float dx = x - c, dy = y - c;
            const bool disc = dx * dx + dy * dy <= r2;
            // Outside the disc a channel moves three quarters of the way to 255: 60 becomes 206
            // and 187 becomes 238.
            for (uint8_t ch : base)
                raw.push_back(disc ? ch : static_cast<uint8_t>(ch + (255 - ch) * 3 / 4));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(),
             static_cast<uLong>(raw.size()));
    // compress() has replaced the bound with the real length.
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putU32(header, static_cast<uint32_t>(size));
    putU32(header, static_cast<uint32_t>(size));
    // The explicit count keeps the zero bytes, which would otherwise end the string.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}
