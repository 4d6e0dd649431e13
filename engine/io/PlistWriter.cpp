/*
 * Serialises a Value tree as property-list text. toXml puts the XML header and the <plist> wrapper
 * around the output of write, which appends to one shared string and recurses into arrays and
 * dicts, one tab deeper per level. writeFile builds the whole text in memory before it hands it to
 * the file utilities.
 */
#include "engine/io/PlistWriter.h"

#include <cmath>
#include <cstdio>

#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Value.h"

namespace engine {

namespace {

// Works in a single pass over the input, so the '&' of an entity it has just added is not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c". Quotes can stay as they are because the text goes between
// tags, not into attributes.
void appendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
}

void indent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth), '\t');
}

// Each call writes its own indentation and ends with a newline, so containers can simply write
// their items one after another.
void write(std::string& out, const Value& v, int depth) {
    indent(out, depth);
    switch (v.getType()) {
        case Value::Type::Null:
            // In an array the placeholder keeps later items at their index. It reads back as an
            // empty string, not as null.
            out += "<string/>\n";
            break;
        case Value::Type::Boolean:
            out += v.asBool() ? "<true/>\n" : "<false/>\n";
            break;
        case Value::Type::Integer:
            out += "<integer>" + v.asString() + "</integer>\n";
            break;
        case Value::Type::Double: {
            const double d = v.asDouble();
            // A real that is whole would read back as the same real; keep a fraction anyway
            // so that the document says what it holds.
            std::string text = v.asString();
            // A text "3" becomes "3.0", while "0.5" and "1e+20" already show that they are reals
            // and stay unchanged. Infinities and NaN must not get a fraction appended.
            if (std::isfinite(d) && text.find_first_of(".eEn") == std::string::npos) text += ".0";
            out += "<real>" + text + "</real>\n";
            break;
        }
        case Value::Type::String:
            out += "<string>";
            appendEscaped(out, v.asString());
            out += "</string>\n";
            break;
        case Value::Type::Data:
            out += "<data>" + Base64::encode(v.asData().data(), v.asData().size()) + "</data>\n";
            break;
        case Value::Type::Vector:
            out += "<array>\n";
            for (const auto& item : v.asVector()) write(out, item, depth + 1);
            indent(out, depth);
            out += "</array>\n";
            break;
        case Value::Type::Map:
            out += "<dict>\n";
            for (const auto& [key, item] : v.asMap()) {
                // Skipped before the key is written, since the reader refuses a <key> that has no
                // value after it.
                if (item.isNull()) continue;
                indent(out, depth + 1);
                out += "<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                write(out, item, depth + 1);
            }
            indent(out, depth);
            out += "</dict>\n";
            break;
    }
}

}  // namespace

std::string PlistWriter::toXml(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n";
    write(out, root, 0);
    out += "</plist>\n";
    return out;
}

bool PlistWriter::writeFile(const Value& root, const std::string& path) {
    return FileUtils::getInstance()->writeStringToFile(toXml(root), path);
}

}  // namespace engine
