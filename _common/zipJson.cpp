#include "_common/zipJson.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"

namespace {

using CompactWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Hands a number's text to the writer unchanged (the writer's own RawNumber quotes it).
struct RawNumberWriter : CompactWriter {
    using CompactWriter::CompactWriter;
    bool RawNumber(const Ch* text, rapidjson::SizeType length, bool /*copy*/) {
        return RawValue(text, length, rapidjson::kNumberType);
    }
};

std::string compact(const char* text, size_t size) {
    rapidjson::MemoryStream input(text, size);
    rapidjson::StringBuffer out;
    RawNumberWriter writer(out);
    rapidjson::Reader reader;
    // Numbers pass through as their written text, so no value is re-rounded.
    const rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag>(
            input, writer);
    if (!result) {
        engine::logError("zipJson: not a JSON document (%s at %zu)",
                         rapidjson::GetParseError_En(result.Code()), result.Offset());
        return {};
    }
    return {out.GetString(), out.GetSize()};
}

}  // namespace

std::string zipJson(const rapidjson::StringBuffer& written) {
    return compact(written.GetString(), written.GetSize());
}

std::string zipJson(const std::string& written) {
    return compact(written.data(), written.size());
}
