#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Decodes a PNG held in memory a few rows at a time, as 8-bit RGBA rows top row first with
// straight alpha (any colour type and bit depth normalised), so that a large picture never needs
// all of its decoded rows at once. An interlaced file is decoded whole on the first read (its
// rows are final only after the last pass) and handed out from that copy.
class PngRowReader {
public:
    PngRowReader();
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    // Reads the header, having checked that every chunk up to the end is there and the
    // critical ones undamaged. The bytes are not copied and must outlive the reader. False,
    // with error() saying why, for data that is no readable PNG.
    bool open(const uint8_t* data, size_t size);
    [[nodiscard]] uint32_t width() const { return _width; }
    [[nodiscard]] uint32_t height() const { return _height; }
    [[nodiscard]] uint32_t rowsRead() const { return _rowsRead; }
    // Decodes the next `count` rows into `out` (count * width * 4 bytes); reading the last row
    // also checks the file's end. False once the image data turns out bad (a compressed stream
    // that breaks off or does not decode, in a file whose chunks are whole); nothing more can
    // be read then.
    bool readRows(uint8_t* out, uint32_t count);
    [[nodiscard]] const std::string& error() const { return _error; }

private:
    struct Decoder;
    bool fail(const char* why);

    std::unique_ptr<Decoder> _decoder;
    uint32_t _width = 0;
    uint32_t _height = 0;
    uint32_t _rowsRead = 0;
    std::string _error;
};

}  // namespace engine
