/*
 * Parses JSON text into a RapidJSON document in two passes, and measures, writes and quotes
 * values. A first SAX pass checks syntax, encoding and nesting while building nothing; only text
 * that passes is parsed again into the caller's document. Both passes use the same flags, so they
 * judge the text alike.
 */
#include "server/JsonText.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace jsontext {

namespace {

// Counts nesting during a SAX pass and stops at the limit.
struct DepthGuard : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthGuard> {
    explicit DepthGuard(unsigned limit) : limit(limit) {}
    bool Default() { return true; }
    // Returning false makes the reader stop with a termination error: with limit 1, "[{}]" fails
    // at the brace, when level reaches 2.
    bool StartObject() { return ++level <= limit; }
    bool EndObject(rapidjson::SizeType) { return --level, true; }
    bool StartArray() { return ++level <= limit; }
    bool EndArray(rapidjson::SizeType) { return --level, true; }

    unsigned limit;
    unsigned level = 0;
};

constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

}  // namespace

bool parse(const std::string& text, rapidjson::Document& doc, unsigned maxDepth) {
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> scan(bytes);
    DepthGuard guard(maxDepth);
    rapidjson::Reader reader;
    if (reader.Parse<kFlags>(scan, guard).IsError()) return false;
    return !doc.Parse<kFlags>(text.c_str(), text.size()).HasParseError();
}

unsigned depth(const rapidjson::Value& value) {
    unsigned deepest = 0;
    // The explicit stack replaces recursion. Each entry carries the number of containers around
    // it, so for [[1]] the levels are 0, 1 and 2 and the answer is 2.
    std::vector<std::pair<const rapidjson::Value*, unsigned>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [v, level] = open.back();
        open.pop_back();
        if (v->IsObject()) {
            deepest = std::max(deepest, level + 1);
            for (const auto& m : v->GetObject()) open.emplace_back(&m.value, level + 1);
        } else if (v->IsArray()) {
            deepest = std::max(deepest, level + 1);
            for (const auto& e : v->GetArray()) open.emplace_back(&e, level + 1);
        }
    }
    return deepest;
}

std::string write(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

std::string quote(const std::string& text) {
    // StringRef borrows the characters without copying, which is enough because text outlives v.
    rapidjson::Value v(rapidjson::StringRef(text.data(), text.size()));
    return write(v);
}

}  // namespace jsontext
