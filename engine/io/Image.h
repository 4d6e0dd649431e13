#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture in memory as 8-bit RGBA rows, top row first, straight (not premultiplied) alpha.
// PNG files of any colour type and bit depth are normalised to that form on reading.
class Image {
public:
    Image() = default;

    // Resolves `filename` through the file utilities' search paths. False (and one log line)
    // when the file is missing or not a readable PNG; the image is then left empty.
    bool initWithFile(const std::string& filename);
    // `source` names the data in the log line of a failure.
    bool initWithPngData(const uint8_t* data, size_t size, const std::string& source = "<memory>");
    // Takes `rgba` as width * height * 4 bytes; false when the sizes disagree.
    bool initWithRgba(uint32_t width, uint32_t height, std::vector<uint8_t> rgba);

    [[nodiscard]] bool isEmpty() const { return _width == 0 || _height == 0; }
    [[nodiscard]] uint32_t getWidth() const { return _width; }
    [[nodiscard]] uint32_t getHeight() const { return _height; }
    [[nodiscard]] const std::vector<uint8_t>& getData() const { return _pixels; }
    [[nodiscard]] std::vector<uint8_t>& getData() { return _pixels; }
    // One pixel as 0xRRGGBBAA; 0 outside the picture.
    [[nodiscard]] uint32_t getPixel(uint32_t x, uint32_t y) const;

    // PNG bytes of the picture (RGBA, 8 bits); empty when the image is empty.
    [[nodiscard]] std::vector<uint8_t> encodePng() const;
    // Writes a PNG file atomically; false when the image is empty or the write fails.
    bool saveToFile(const std::string& path) const;

private:
    void clear();
    bool decodePng(const uint8_t* data, size_t size, const std::string& source);

    uint32_t _width = 0;
    uint32_t _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
