/*
 * Checks parseBoundedJson() against RapidJSON's own parser: documents up to kMaxJsonDepth levels
 * must give the same tree, while deeper, empty or malformed ones must fail with a message and
 * leave the document null. Trees are compared by writing both back to text.
 */
#include "engine/io/BoundedJson.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace {

using engine::parseBoundedJson;

// Puts `inner` inside `depth` pairs of brackets: nested(2, "[", "]", "1") gives [[1]]. With
// kMaxJsonDepth it builds the deepest accepted text, with one more the shallowest refused one.
std::string nested(unsigned depth, const char* open, const char* close, const char* inner) {
    std::string text;
    for (unsigned i = 0; i < depth; ++i) text += open;
    text += inner;
    for (unsigned i = 0; i < depth; ++i) text += close;
    return text;
}

std::string written(const rapidjson::Document& doc) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

TEST(BoundedJson, ReadsDocumentsUpToTheDepthLimit) {
    const std::string cases[] = {
        R"({"rewards_val":10,"cur_ver":"1.0.0","use_reward":true,"big":18446744073709551615})",
        R"({"a":[1,2.5,-3,null,false,"x\u00e9"],"b":{}})",
        "[]",
        "  7 ",
        nested(engine::kMaxJsonDepth, "[", "]", "1"),
        nested(engine::kMaxJsonDepth, "{\"k\":", "}", "1"),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        rapidjson::Document doc;
        std::string error;
        ASSERT_TRUE(parseBoundedJson(doc, text, &error)) << error;
        rapidjson::Document plain;
        plain.Parse(text.c_str(), text.size());
        EXPECT_EQ(written(doc), written(plain));  // the same tree as the library's own parse
    }
}

// Regression: answers of 900,000 "[" from the services crashed the game before its title.
TEST(BoundedJson, RefusesTooDeepOrMalformedDocumentsWithANullDocument) {
    struct Case {
        std::string text;
        const char* mentions;
    };
    // The byte in a message is an offset into the text. The cut-off object is 15 bytes long, so
    // its error at byte 15 is the end of the input, where a value was due.
    const Case cases[] = {
        {std::string(900000, '['), "nested deeper than 128 levels at byte"},
        {nested(engine::kMaxJsonDepth + 1, "[", "]", ""), "nested deeper"},
        {nested(engine::kMaxJsonDepth + 1, "{\"k\":", "}", "1"), "nested deeper"},
        {"", "empty"},
        {"{\"rewards_val\":", "at byte 15"},
        {"[1] [2]", "root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        rapidjson::Document doc;
        // Gives the document a value beforehand, so IsNull() below shows that the failed parse
        // reset it.
        doc.SetObject();
        std::string error;
        EXPECT_FALSE(parseBoundedJson(doc, c.text, &error));
        EXPECT_TRUE(doc.IsNull());
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
