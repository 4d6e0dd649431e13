/*
 * Reads asset files back into plain structures for the tests: text, RGBA pixels, a tree of
 * property list nodes and integer rectangles and sizes. Plist text goes through one parser that
 * walks it with a single cursor and builds nested nodes by recursion; the brace strings found in
 * those nodes then go to the sscanf-based readers. Failure comes back as an empty optional or a
 * null pointer, so callers must test the result before using it.
 */
#include "tests/assetgen/AssetFiles.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/io/Image.h"

namespace assetgen_test {

std::filesystem::path resourcesDir() {
    return ZANDORIKS_RESOURCES_DIR;
}

std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::optional<DecodedPng> decodePng(const std::filesystem::path& path) {
    engine::Image image;
    if (!image.initWithFile(path.string())) return std::nullopt;
    DecodedPng out;
    out.width = static_cast<int>(image.getWidth());
    out.height = static_cast<int>(image.getHeight());
    out.rgba = image.getData();
    return out;
}

// Only dictionary nodes fill dict, so asking any other kind gives null just as a missing key does.
// The pointer is borrowed from the tree and must not outlive it.
const PlistNode* PlistNode::get(const std::string& key) const {
    const auto it = dict.find(key);
    return it == dict.end() ? nullptr : it->second.get();
}

namespace {

class PlistParser {
public:
    explicit PlistParser(const std::string& xml) : xml_(xml) {}

    std::shared_ptr<PlistNode> document() {
        // Skip the prolog, the doctype and the <plist> element itself.
        while (true) {
            skipSpace();
            // Only the start of "<plist" is compared, so its attributes do not matter; each
            // skipped element ends at the first '>'.
            if (xml_.compare(pos_, 2, "<?") == 0 || xml_.compare(pos_, 2, "<!") == 0 ||
                xml_.compare(pos_, 6, "<plist") == 0) {
                const size_t end = xml_.find('>', pos_);
                if (end == std::string::npos) return nullptr;
                pos_ = end + 1;
            } else {
                break;
            }
        }
        auto root = value();
        skipSpace();
        if (!root || xml_.compare(pos_, 8, "</plist>") != 0) return nullptr;
        return root;
    }

private:
    void skipSpace() {
        while (pos_ < xml_.size() && std::isspace(static_cast<unsigned char>(xml_[pos_]))) ++pos_;
    }

    // Returns all that stands between the brackets, slashes and attributes included: "<true/>"
    // gives "true/" and "</dict>" gives "/dict".
    std::optional<std::string> tag() {
        skipSpace();
        if (pos_ >= xml_.size() || xml_[pos_] != '<') return std::nullopt;
        const size_t end = xml_.find('>', pos_);
        if (end == std::string::npos) return std::nullopt;
        std::string name = xml_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        return name;
    }

    std::optional<std::string> textUntil(const std::string& closing) {
        const size_t end = xml_.find("</" + closing + ">", pos_);
        if (end == std::string::npos) return std::nullopt;
        std::string text = xml_.substr(pos_, end - pos_);
        // The 3 covers "</" and ">": for "key" the cursor moves past the 6 characters of "</key>".
        pos_ = end + closing.size() + 3;
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // Decoded output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<". Other
            // entities stay as written.
            if (text.compare(i, 5, "&amp;") == 0) {
                out += '&';
                i += 4;
            } else if (text.compare(i, 4, "&lt;") == 0) {
                out += '<';
                i += 3;
            } else if (text.compare(i, 4, "&gt;") == 0) {
                out += '>';
                i += 3;
            } else
                out += text[i];
        }
        return out;
    }

    std::shared_ptr<PlistNode> value() {
        const auto name = tag();
        if (!name) return nullptr;
        auto node = std::make_shared<PlistNode>();
        if (*name == "string" || *name == "integer" || *name == "real") {
            const auto text = textUntil(*name);
            if (!text) return nullptr;
            node->text = *text;
            node->kind = *name == "string"    ? PlistNode::Kind::String
                         : *name == "integer" ? PlistNode::Kind::Integer
                                              : PlistNode::Kind::Real;
            if (node->kind != PlistNode::Kind::String) {
                char* end = nullptr;
                node->number = std::strtod(text->c_str(), &end);
                // The whole text must be a number: "12px" stops early and is refused, and empty
                // text is refused because strtod consumes nothing.
                if (end == text->c_str() || *end != '\0') return nullptr;
            }
        } else if (*name == "string/") {
            node->kind = PlistNode::Kind::String;
        } else if (*name == "true/" || *name == "false/") {
            node->kind = PlistNode::Kind::Bool;
            node->flag = *name == "true/";
        } else if (*name == "dict") {
            node->kind = PlistNode::Kind::Dict;
            while (true) {
                skipSpace();
                // Tested before tag() is called, which would consume the closing tag and make the
                // loop fail.
                if (xml_.compare(pos_, 7, "</dict>") == 0) {
                    pos_ += 7;
                    break;
                }
                const auto keyTag = tag();
                if (!keyTag || *keyTag != "key") return nullptr;
                const auto key = textUntil("key");
                auto child = key ? value() : nullptr;
                if (!child) return nullptr;
                // A repeated key appears twice in keyOrder, while dict keeps the last child.
                node->keyOrder.push_back(*key);
                node->dict[*key] = child;
            }
        } else if (*name == "array") {
            node->kind = PlistNode::Kind::Array;
            while (true) {
                skipSpace();
                if (xml_.compare(pos_, 8, "</array>") == 0) {
                    pos_ += 8;
                    break;
                }
                auto child = value();
                if (!child) return nullptr;
                node->array.push_back(child);
            }
        } else {
            return nullptr;
        }
        return node;
    }

    // Held by reference, so the text must outlive the parser.
    const std::string& xml_;
    // Never passes the end of the text, which keeps compare() from throwing when input runs out.
    size_t pos_ = 0;
};

}  // namespace

std::shared_ptr<PlistNode> parsePlist(const std::string& xml) {
    return PlistParser(xml).document();
}

std::optional<IntRect> parseRect(const std::string& text) {
    IntRect r;
    char tail = 0;
    // The fifth conversion proves that the inner brace was matched: "{{2,3},{10,20}}" gives 5 with
    // tail '}', while a cut "{{2,3},{10,20}" gives 4.
    if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}%c", &r.x, &r.y, &r.w, &r.h, &tail) != 5 ||
        tail != '}') {
        return std::nullopt;
    }
    return r;
}

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "{%d,%d%c", &w, &h, &tail) != 3 || tail != '}')
        return std::nullopt;
    return std::pair{w, h};
}

}  // namespace assetgen_test
