/*
 * Fixes how the getJson readers convert values of the wrong type and when they return the caller's
 * default. A table sends each JSON value through all eight readers; the other tests cover flags,
 * values that are not objects, null arguments and the text form of strings and reals.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "_common/JsonReaders.h"

namespace {

// Uses EXPECT because ASSERT needs a function returning void; a parse error is reported with its
// text and the document is returned all the same.
rapidjson::Document parse(const char* text) {
    rapidjson::Document d;
    d.Parse(text);
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

// One member "v" per case, read with every reader; defaults are distinctive values.
struct Case {
    const char* json;
    std::string str;
    int32_t i32;
    int64_t i64;
    uint32_t u32;
    uint64_t u64;
    double dbl;
    bool b;
    bool b2;
};

// No case holds one of these as its value, so a result equal to one of them shows that the reader
// fell back.
constexpr int32_t kI32 = -77;
constexpr int64_t kI64 = -88;
constexpr uint32_t kU32 = 77;
constexpr uint64_t kU64 = 88;
constexpr double kDbl = 9.5;

// Numbers and strings follow different rules. A number outside the reader's range gives the
// default: 3000000000 is too large for int32 but fits uint32. Integer readers also refuse the real
// 250.0. A string is read up to the first character that does not fit, so "  42abc" gives 42 and
// "abc" gives 0, not the default.
TEST(JsonReaders, CoercionTable) {
    const Case cases[] = {
        // json                     str                  i32     i64        u32          u64
        //                                               dbl     bool   bool2
        {"{}", "def", kI32, kI64, kU32, kU64, kDbl, true, true},
        {"{\"v\":250}", "250", 250, 250, 250, 250, 250.0, true, true},
        {"{\"v\":-1}", "-1", -1, -1, kU32, kU64, -1.0, true, true},
        {"{\"v\":0}", "0", 0, 0, 0, 0, 0.0, true, false},
        {"{\"v\":250.0}", "250.000000", kI32, kI64, kU32, kU64, 250.0, true, true},
        {"{\"v\":3000000000}", "3000000000", kI32, 3000000000LL, 3000000000u, 3000000000ULL, 3e9,
         true, true},
        {"{\"v\":18446744073709551615}", "18446744073709551615", kI32, kI64, kU32,
         18446744073709551615ULL, 18446744073709551615.0, true, true},
        {"{\"v\":-9223372036854775808}", "-9223372036854775808", kI32, INT64_MIN, kU32, kU64,
         -9223372036854775808.0, true, true},
        {"{\"v\":\"250\"}", "250", 250, 250, 250, 250, 250.0, true, true},
        {"{\"v\":\"  42abc\"}", "  42abc", 42, 42, 42, 42, 42.0, true, true},
        {"{\"v\":\"-1\"}", "-1", -1, -1, 4294967295u, 18446744073709551615ULL, -1.0, true, true},
        {"{\"v\":\"99999999999\"}", "99999999999", INT32_MAX, INT32_MAX, 2147483647u,
         99999999999ULL, 99999999999.0, true, true},
        {"{\"v\":\"abc\"}", "abc", 0, 0, 0, 0, 0.0, true, false},
        {"{\"v\":\"1.5e3\"}", "1.5e3", 1, 1, 1, 1, 1500.0, true, true},
        {"{\"v\":\"YES\"}", "YES", 0, 0, 0, 0, 0.0, true, false},
        {"{\"v\":\"n\"}", "n", 0, 0, 0, 0, 0.0, false, false},
        {"{\"v\":\"False\"}", "False", 0, 0, 0, 0, 0.0, false, false},
        {"{\"v\":true}", "true", kI32, kI64, kU32, kU64, 0.0, true, true},
        {"{\"v\":false}", "false", kI32, kI64, kU32, kU64, 0.0, false, true},
        {"{\"v\":null}", "def", kI32, kI64, kU32, kU64, 0.0, true, true},
        {"{\"v\":{}}", "def", kI32, kI64, kU32, kU64, kDbl, true, true},
        {"{\"v\":[1]}", "def", kI32, kI64, kU32, kU64, kDbl, true, true},
    };
    for (const Case& c : cases) {
        const rapidjson::Document d = parse(c.json);
        // The checks below are shared by all cases, so the trace is what tells which JSON text
        // failed.
        SCOPED_TRACE(c.json);
        EXPECT_EQ(getJsonStringValue(d, "v", "def"), c.str);
        EXPECT_EQ(getJsonInt32Value(d, "v", kI32), c.i32);
        // Strings are held to the 32-bit range even here: "99999999999" gives INT32_MAX, while the
        // number 3000000000 passes whole.
        EXPECT_EQ(getJsonInt64Value(d, "v", kI64), c.i64);
        // The number -1 gives the default, but the string "-1" wraps round to 4294967295.
        EXPECT_EQ(getJsonUint32Value(d, "v", kU32), c.u32);
        EXPECT_EQ(getJsonUint64Value(d, "v", kU64), c.u64);
        // true, false and null read as 0.0; only a missing member, an object or an array gives the
        // default.
        EXPECT_EQ(getJsonDoubleValue(d, "v", kDbl), c.dbl);
        // Numbers leave the default, even 0; false, "n" and "False" turn it to false.
        EXPECT_EQ(getJsonBoolValue(d, "v", true), c.b);
        // Goes by the numeric value, so "YES" reads as 0 and is false, while JSON true and false
        // both give the default.
        EXPECT_EQ(getJsonBool2Value(d, "v", true), c.b2);
    }
}

TEST(JsonReaders, BooleanDefaultsAndFlags) {
    const rapidjson::Document d = parse("{\"ShowHelp\":true,\"ShowHelp2\":2,\"s\":\"maybe\"}");
    EXPECT_FALSE(getJsonBool2Value(d, "ShowHelp", false));  // flags are numbers
    EXPECT_TRUE(getJsonBool2Value(d, "ShowHelp2", false));
    EXPECT_FALSE(getJsonBool2Value(d, "absent", false));
    EXPECT_FALSE(getJsonBoolValue(d, "s", false));
    EXPECT_TRUE(getJsonBoolValue(d, "ShowHelp", false));
    EXPECT_FALSE(getJsonBoolValue(d, "ShowHelp2", false));  // a number: the default
}

TEST(JsonReaders, ValuesThatAreNotObjectsReadAsMissing) {
    // {"D":5} and "item":[1] used to reach the JSON library's assertions.
    const rapidjson::Document d = parse("{\"D\":5,\"item\":[1,\"x\",null]}");
    const rapidjson::Value& notObject = d["D"];
    EXPECT_EQ(getJsonInt32Value(notObject, "BestScore", 3), 3);
    EXPECT_EQ(getJsonStringValue(notObject, "lang", "auto"), "auto");
    // A number, a string and a null: none of them can hold members, so each lookup must end in the
    // default.
    for (const rapidjson::Value& element : d["item"].GetArray()) {
        EXPECT_EQ(getJsonInt32Value(element, "itemLv", 1), 1);
        EXPECT_EQ(getJsonDoubleValue(element, "itemLv", 2.0), 2.0);
        EXPECT_TRUE(getJsonBoolValue(element, "itemLv", true));
        EXPECT_EQ(getJsonUint64Value(element, "itemLv", 4u), 4u);
    }
    const rapidjson::Value* none = nullptr;
    EXPECT_EQ(getJsonInt64Value(none, "x", 5), 5);
    // A null member name gives the default even on a valid object.
    EXPECT_EQ(getJsonInt32Value(d, nullptr, 6), 6);
}

TEST(JsonReaders, StringsKeepEmbeddedZerosAndRealsUseSixDecimals) {
    const rapidjson::Document d = parse("{\"z\":\"a\\u0000b\",\"r\":0.1,\"big\":1e300}");
    // The length is given because a plain literal would end at the zero byte.
    EXPECT_EQ(getJsonStringValue(d, "z", ""), std::string("a\0b", 3));
    EXPECT_EQ(getJsonStringValue(d, "r", ""), "0.100000");
    EXPECT_EQ(getJsonStringValue(d, "big", "").size(), 308u);  // 301 digits + ".000000"
}

}  // namespace
