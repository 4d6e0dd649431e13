#include "tools/assetgen/common/PlistValue.h"

#include <charconv>
#include <cmath>

namespace assetgen {
namespace {

void indent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth), '\t');
}

std::string escapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the & of an entity just added is not escaped again.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Shortest text that reads back to the same double: stable and exact.
std::string formatReal(double number) {
    if (!std::isfinite(number)) return "0";
    char buffer[64];
    // to_chars ignores the locale, so the decimal sign stays a point, and it adds no terminating
    // zero, hence the string built from the end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string PlistValue::toDocument() const {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    write(out, 0);
    out += "</plist>\n";
    return out;
}

void PlistValue::write(std::string& out, int depth) const {
    indent(out, depth);
    if (const auto* text = std::get_if<std::string>(&value_)) {
        out += "<string>" + escapeXml(*text) + "</string>\n";
    } else if (const auto* integer = std::get_if<int64_t>(&value_)) {
        out += "<integer>" + std::to_string(*integer) + "</integer>\n";
    } else if (const auto* real = std::get_if<double>(&value_)) {
        out += "<real>" + formatReal(*real) + "</real>\n";
    } else if (const auto* flag = std::get_if<bool>(&value_)) {
        out += *flag ? "<true/>\n" : "<false/>\n";
    } else {
        // Only the dictionary is left here. A type added to the variant needs its own branch
        // above, or std::get throws.
        const auto& dict = *std::get<std::shared_ptr<PlistDict>>(value_);
        out += "<dict>\n";
        for (const auto& [key, value] : dict) {
            indent(out, depth + 1);
            out += "<key>" + escapeXml(key) + "</key>\n";
            value.write(out, depth + 1);
        }
        indent(out, depth);
        out += "</dict>\n";
    }
}

}  // namespace assetgen
