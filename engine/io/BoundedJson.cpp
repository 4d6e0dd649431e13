#include "engine/io/BoundedJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <vector>

namespace engine {

namespace {

// Builds the tree from the reader's events on a stack of our own, refusing to open an array
// or object past the depth limit. Neither the reader (in-situ, so strings are not copied
// through its stack) nor this builder uses the library's internal stack, whose first push
// computes an offset from a null pointer; the reader's recursion is bounded by the limit.
class BoundedTreeBuilder {
public:
    BoundedTreeBuilder(rapidjson::Document::AllocatorType& allocator, unsigned maxDepth)
        : _allocator(allocator), _maxDepth(maxDepth) {}

    bool Null() { return add(rapidjson::Value()); }
    bool Bool(bool b) { return add(rapidjson::Value(b)); }
    bool Int(int i) { return add(rapidjson::Value(i)); }
    bool Uint(unsigned u) { return add(rapidjson::Value(u)); }
    bool Int64(int64_t i) { return add(rapidjson::Value(i)); }
    bool Uint64(uint64_t u) { return add(rapidjson::Value(u)); }
    bool Double(double d) { return add(rapidjson::Value(d)); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return String(s, n, true); }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        return add(rapidjson::Value(s, n, _allocator));
    }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return String(s, n, copy); }
    bool StartObject() { return open(); }
    bool EndObject(rapidjson::SizeType members) {
        rapidjson::Value object(rapidjson::kObjectType);
        const size_t first = _values.size() - 2 * size_t{members};
        for (size_t i = first; i < _values.size(); i += 2)
            object.AddMember(_values[i], _values[i + 1], _allocator);
        return close(first, std::move(object));
    }
    bool StartArray() { return open(); }
    bool EndArray(rapidjson::SizeType elements) {
        rapidjson::Value array(rapidjson::kArrayType);
        const size_t first = _values.size() - elements;
        if (elements > 0) array.Reserve(elements, _allocator);
        for (size_t i = first; i < _values.size(); ++i) array.PushBack(_values[i], _allocator);
        return close(first, std::move(array));
    }

    [[nodiscard]] bool tooDeep() const { return _tooDeep; }
    // The one finished value, after a successful parse.
    rapidjson::Value& root() { return _values.front(); }

private:
    bool add(rapidjson::Value&& value) {
        _values.push_back(std::move(value));
        return true;
    }
    bool open() {
        if (++_depth <= _maxDepth) return true;
        _tooDeep = true;
        return false;
    }
    bool close(size_t first, rapidjson::Value&& container) {
        --_depth;
        _values.resize(first);
        return add(std::move(container));
    }

    rapidjson::Document::AllocatorType& _allocator;
    std::vector<rapidjson::Value> _values;  // finished values and keys, innermost last
    unsigned _maxDepth;
    unsigned _depth = 0;
    bool _tooDeep = false;
};

}  // namespace

bool parseBoundedJson(rapidjson::Document& doc, std::string_view text, std::string* error,
                      unsigned maxDepth) {
    doc.SetNull();
    // The in-situ reader decodes strings where they stand, in a copy of ours.
    std::string buffer(text);
    rapidjson::InsituStringStream in(buffer.data());
    BoundedTreeBuilder builder(doc.GetAllocator(), maxDepth);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseInsituFlag>(in, builder);
    if (!result.IsError()) {
        static_cast<rapidjson::Value&>(doc) = builder.root();
        return true;
    }
    if (error) {
        *error = builder.tooDeep() ? "nested deeper than " + std::to_string(maxDepth) + " levels"
                                   : rapidjson::GetParseError_En(result.Code());
        *error += " at byte " + std::to_string(result.Offset());
    }
    return false;
}

}  // namespace engine
