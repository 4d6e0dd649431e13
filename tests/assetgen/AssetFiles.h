#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Readers for the generated files, written here from the formats so the tests do not trust
// the generator's own writers.
namespace assetgen_test {

std::filesystem::path resourcesDir();
std::optional<std::string> readText(const std::filesystem::path& path);

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows top to bottom
    [[nodiscard]] const uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};
// Decodes a PNG with the engine's reader; nothing when the file is missing or broken.
std::optional<DecodedPng> decodePng(const std::filesystem::path& path);

// A parsed XML property list node.
struct PlistNode {
    enum class Kind { String, Integer, Real, Bool, Dict, Array } kind = Kind::String;
    std::string text;  // string, or the number as written
    double number = 0;
    bool flag = false;
    std::map<std::string, std::shared_ptr<PlistNode>> dict;
    std::vector<std::string> keyOrder;
    std::vector<std::shared_ptr<PlistNode>> array;

    [[nodiscard]] const PlistNode* get(const std::string& key) const;
};
// Parses a whole plist document; nothing on malformed input.
std::shared_ptr<PlistNode> parsePlist(const std::string& xml);

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// "{{x,y},{w,h}}" and "{w,h}" of sprite sheets.
std::optional<IntRect> parseRect(const std::string& text);
std::optional<std::pair<int, int>> parseSize(const std::string& text);

}  // namespace assetgen_test
