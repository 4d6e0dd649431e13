#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Builds PNG files byte by byte, so that tests can feed the decoder colour types, bit depths
// and damaged chunks that our own encoder never writes.
class PngBuilder {
public:
    PngBuilder(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType,
               uint8_t interlace = 0) {
        _bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<uint8_t> ihdr;
        put32(ihdr, width);
        put32(ihdr, height);
        ihdr.insert(ihdr.end(), {depth, colorType, 0, 0, interlace});
        chunk("IHDR", ihdr);
    }

    PngBuilder& chunk(const std::string& type, const std::vector<uint8_t>& data) {
        std::vector<uint8_t> body(type.begin(), type.end());
        body.insert(body.end(), data.begin(), data.end());
        put32(_bytes, static_cast<uint32_t>(data.size()));
        _bytes.insert(_bytes.end(), body.begin(), body.end());
        put32(_bytes, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
        return *this;
    }

    // `scanlines` are the filtered rows (filter byte first), already in interlace order.
    PngBuilder& imageData(const std::vector<uint8_t>& scanlines) {
        uLongf size = compressBound(static_cast<uLong>(scanlines.size()));
        std::vector<uint8_t> packed(size);
        compress(packed.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size()));
        packed.resize(size);
        return chunk("IDAT", packed);
    }

    // The same, but the compressed stream breaks off after `keepPercent` of its bytes inside a
    // chunk that is itself whole: a damage only the decoding of the rows finds.
    PngBuilder& imageDataBrokenOff(const std::vector<uint8_t>& scanlines, int keepPercent) {
        uLongf size = compressBound(static_cast<uLong>(scanlines.size()));
        std::vector<uint8_t> packed(size);
        compress(packed.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size()));
        packed.resize(size * static_cast<uLongf>(keepPercent) / 100);
        return chunk("IDAT", packed);
    }

    std::vector<uint8_t> finish() {
        chunk("IEND", {});
        return _bytes;
    }

private:
    static void put32(std::vector<uint8_t>& out, uint32_t v) {
        out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                               static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    }

    std::vector<uint8_t> _bytes;
};

}  // namespace testsupport
