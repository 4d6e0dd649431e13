/*
 * Feeds zipJson pretty-printed JSON and compares the compact text exactly. Layout between tokens
 * has to go while string contents and numbers stay as written, and input that does not parse gives
 * empty text.
 */
#include <gtest/gtest.h>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <string>

#include "_common/zipJson.h"

namespace {

TEST(zipJson, CompactsTheRecordWritersOutputAndKeepsStringValues) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    // Zero indent still leaves line breaks and the space after each colon, which zipJson has to
    // remove.
    writer.SetIndent(' ', 0);
    writer.StartObject();
    writer.Key("D");
    writer.StartObject();
    writer.Key("msg");
    writer.String("Reward: 5, then\nmore: ok");  // used to lose its ": "
    writer.Key("BestScore");
    // The largest 64-bit unsigned value; passing it through a double would change its digits.
    writer.Uint64(18446744073709551615ULL);
    writer.Key("rate");
    writer.Double(1.059999942779541);
    writer.Key("one");
    writer.Double(1.0);
    writer.Key("neg");
    writer.Int(-3);
    writer.Key("item");
    writer.StartArray();
    writer.StartObject();
    writer.Key("itemLv");
    writer.Int(2);
    writer.EndObject();
    writer.EndArray();
    writer.Key("empty");
    writer.StartObject();
    writer.EndObject();
    writer.Key("esc");
    // The last three bytes are one UTF-8 character, expected back as raw bytes and not as an
    // escape.
    writer.String("q\"\\\t\xEC\x95\x88");
    writer.EndObject();
    writer.EndObject();
    // Without a line break in the input, the comparison below would prove little.
    ASSERT_NE(std::string(buffer.GetString()).find('\n'), std::string::npos);

    EXPECT_EQ(zipJson(buffer),
              "{\"D\":{\"msg\":\"Reward: 5, then\\nmore: ok\",\"BestScore\":18446744073709551615,"
              "\"rate\":1.059999942779541,\"one\":1.0,\"neg\":-3,\"item\":[{\"itemLv\":2}],"
              "\"empty\":{},\"esc\":\"q\\\"\\\\\\t\xEC\x95\x88\"}}");
    EXPECT_EQ(zipJson(std::string(buffer.GetString())), zipJson(buffer));
}

TEST(zipJson, NotJsonGivesEmptyText) {
    EXPECT_EQ(zipJson(std::string("{\"a\":")), "");
    EXPECT_EQ(zipJson(std::string("")), "");
    EXPECT_EQ(zipJson(std::string("{\"D\":{}}")), "{\"D\":{}}");
}

}  // namespace
