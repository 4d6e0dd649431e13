#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace assetgen {

class PlistValue;

// A dictionary that keeps its keys in insertion order, so the written file is stable.
using PlistDict = std::vector<std::pair<std::string, PlistValue>>;

// One value of an XML property list: string, integer, real, boolean or dictionary.
class PlistValue {
public:
    PlistValue(std::string text) : value_(std::move(text)) {}
    PlistValue(const char* text) : value_(std::string(text)) {}
    PlistValue(int number) : value_(static_cast<int64_t>(number)) {}
    PlistValue(int64_t number) : value_(number) {}
    PlistValue(double number) : value_(number) {}
    PlistValue(bool flag) : value_(flag) {}
    PlistValue(PlistDict dict) : value_(std::make_shared<PlistDict>(std::move(dict))) {}

    // The whole document: header, the value, footer.
    [[nodiscard]] std::string toDocument() const;

private:
    void write(std::string& out, int depth) const;

    std::variant<std::string, int64_t, double, bool, std::shared_ptr<PlistDict>> value_;
};

}  // namespace assetgen
