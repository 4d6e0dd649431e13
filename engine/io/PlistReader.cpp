/*
 * Turns property-list XML into a tree of Value objects. readFile loads the bytes and hands them to
 * parse, which lets tinyxml2 build the document and then runs a Converter from the first real
 * element downwards. The Converter recurses through dicts and arrays, filling a local container at
 * each level and storing it in the caller's Value once the level is complete. The first failure is
 * logged where it is found and passed up as false, so parse answers with a null Value.
 */
#include "engine/io/PlistReader.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Real documents nest a few levels; the cap keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

// The view points into the text passed in, so that text must outlive it. A null pointer, which
// GetText gives for an element without text, is treated as empty.
std::string_view trimmed(const char* text) {
    std::string_view s = text ? text : "";
    while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
    while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
    return s;
}

class Converter {
public:
    explicit Converter(const std::string& source) : _source(source) {}

    // Chooses the conversion by element name and calls itself through convertDict and
    // convertArray. `out` is assigned just before a true return, so a failure leaves it as it was.
    // The root has depth 0 and each container adds one: an element at depth 64 is still converted,
    // one at depth 65 is refused.
    bool convert(const tinyxml2::XMLElement* element, Value& out, int depth) {
        if (depth > kMaxDepth) return fail(element, "nesting is too deep");
        const std::string_view name = element->Name();
        if (name == "dict") return convertDict(element, out, depth);
        if (name == "array") return convertArray(element, out, depth);
        // Text is taken without trimming, unlike numbers and base64, because blanks can be part of
        // a string. An element without text gives an empty string.
        if (name == "string" || name == "date") {
            const char* text = element->GetText();
            out = Value(std::string(text ? text : ""));
            return true;
        }
        if (name == "integer") return convertInteger(element, out);
        if (name == "real") return convertReal(element, out);
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return true;
        }
        if (name == "data") {
            auto bytes = Base64::decode(trimmed(element->GetText()));
            if (!bytes) return fail(element, "<data> is not valid base64");
            out = Value(std::move(*bytes));
            return true;
        }
        return fail(element, "unknown element");
    }

private:
    bool convertDict(const tinyxml2::XMLElement* element, Value& out, int depth) {
        ValueMap map;
        // Keys and values are siblings, so each round consumes a pair: in
        // <key>a</key><true/><key>b</key><real>1</real> the first round takes "a" with true, the
        // second "b" with 1.
        for (auto* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "key") != 0) {
                return fail(child, "expected <key> in <dict>");
            }
            const char* key = child->GetText();
            const auto* valueElement = child->NextSiblingElement();
            if (!valueElement) return fail(child, "<key> without a value");
            Value value;
            if (!convert(valueElement, value, depth + 1)) return false;
            // A repeated key replaces the earlier value, so the last one in the document wins.
            map.insert_or_assign(std::string(key ? key : ""), std::move(value));
            // Steps onto the value; the loop's own advance then moves past it to the next key.
            child = valueElement;
        }
        out = Value(std::move(map));
        return true;
    }

    bool convertArray(const tinyxml2::XMLElement* element, Value& out, int depth) {
        ValueVector items;
        for (auto* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            Value value;
            if (!convert(child, value, depth + 1)) return false;
            items.push_back(std::move(value));
        }
        out = Value(std::move(items));
        return true;
    }

    bool convertInteger(const tinyxml2::XMLElement* element, Value& out) {
        const std::string text(trimmed(element->GetText()));
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // reject a good number.
        errno = 0;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        // The end pointer catches trailing characters: "12x" stops at the x and is refused.
        // 9223372036854775808, one above the int64_t maximum, is caught by ERANGE.
        if (text.empty() || *end != '\0' || errno == ERANGE) {
            return fail(element, "<integer> is not a whole number in range");
        }
        out = Value(static_cast<int64_t>(v));
        return true;
    }

    bool convertReal(const tinyxml2::XMLElement* element, Value& out) {
        const std::string text(trimmed(element->GetText()));
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') return fail(element, "<real> is not a number");
        out = Value(v);
        return true;
    }

    // Returns false so that callers can log and leave in one statement. Outer levels just pass the
    // false on, which keeps it to one log line per document.
    bool fail(const tinyxml2::XMLElement* element, const char* what) {
        logWarning("PlistReader: '%s' line %d: %s (<%s>)", _source.c_str(), element->GetLineNum(),
                   what, element->Name());
        return false;
    }

    // A reference, not a copy: the name given to the constructor must outlive the converter, as
    // parse's parameter does.
    const std::string& _source;
};

}  // namespace

Value PlistReader::readFile(const std::string& filename) {
    // A missing file is reported by the file utilities.
    const auto text = FileUtils::getInstance()->getDataFromFile(filename);
    if (!text) return {};
    return parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                 filename);
}

Value PlistReader::parse(std::string_view xml, const std::string& sourceName) {
    if (xml.empty()) {
        logWarning("PlistReader: '%s' is empty", sourceName.c_str());
        return {};
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        logWarning("PlistReader: '%s' is not well-formed XML: %s", sourceName.c_str(),
                   doc.ErrorStr());
        return {};
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The <plist> wrapper is optional; a bare <dict> root is converted directly. An empty wrapper
    // leaves root null and is reported below.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root) {
        logWarning("PlistReader: '%s' holds no property list", sourceName.c_str());
        return {};
    }
    Value result;
    Converter converter(sourceName);
    if (!converter.convert(root, result, 0)) return {};
    return result;
}

}  // namespace engine
