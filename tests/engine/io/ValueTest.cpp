#include "engine/io/Value.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, ScalarConversions) {
    struct Case {
        Value v;
        bool b;
        int i;
        double d;
        std::string s;
    };
    // Defaults used below: bool true, int -7, double -7.5, string "def".
    const Case cases[] = {
        {Value(), true, -7, -7.5, "def"},
        {Value(true), true, 1, 1.0, "true"},
        {Value(false), false, 0, 0.0, "false"},
        {Value(42), true, 42, 42.0, "42"},
        {Value(0), false, 0, 0.0, "0"},
        {Value(2.75), true, 2, 2.75, "2.75"},
        {Value(-2.75), true, -2, -2.75, "-2.75"},
        {Value(0.1), true, 0, 0.1, "0.1"},
        {Value("17"), true, 17, 17.0, "17"},
        {Value("3.5"), true, 3, 3.5, "3.5"},
        {Value("true"), true, -7, -7.5, "true"},
        {Value("NO"), false, -7, -7.5, "NO"},
        {Value("12abc"), true, -7, -7.5, "12abc"},
        {Value(""), true, -7, -7.5, ""},
        {Value(engine::ValueBytes{1, 2}), true, -7, -7.5, "def"},
        {Value(ValueVector{Value(1)}), true, -7, -7.5, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.v.asBool(true), c.b);
        EXPECT_EQ(c.v.asInt(-7), c.i);
        EXPECT_DOUBLE_EQ(c.v.asDouble(-7.5), c.d);
        EXPECT_FLOAT_EQ(c.v.asFloat(-7.5f), static_cast<float>(c.d));
        EXPECT_EQ(c.v.asString("def"), c.s);
    }
}

TEST(Value, IntegersKeepRangeAndClamp) {
    const int64_t big = int64_t{1} << 53;
    EXPECT_EQ(Value(big + 1).asInt64(), big + 1);
    EXPECT_EQ(Value("9007199254740993").asInt64(), big + 1);  // not rounded through a double
    EXPECT_EQ(Value(big).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-big).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Value(1e300).asInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).asInt(5), 5);
    EXPECT_EQ(Value("99999999999999999999").asInt64(3), std::numeric_limits<int64_t>::max());
}

TEST(Value, ContainersAreDeepCopiesAndLookupsAreSafe) {
    ValueMap inner{{"x", Value(1)}};
    Value root(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value("a")})}});
    Value copy = root;
    copy.asMap()["inner"].asMap()["x"] = Value(2);
    EXPECT_EQ(root["inner"]["x"].asInt(), 1);
    EXPECT_EQ(copy["inner"]["x"].asInt(), 2);
    EXPECT_FALSE(root == copy);
    copy.asMap()["inner"].asMap()["x"] = Value(1);
    EXPECT_TRUE(root == copy);

    // Missing members, members of non-maps and wrong container kinds read as empty/null.
    EXPECT_TRUE(root["nope"]["deeper"].isNull());
    EXPECT_EQ(root.find("nope"), nullptr);
    EXPECT_TRUE(root["list"]["x"].isNull());
    EXPECT_TRUE(root["list"].asMap().empty());
    EXPECT_EQ(root["list"].asVector().size(), 1u);
    EXPECT_TRUE(Value(3).asVector().empty());
    EXPECT_TRUE(Value(3).asData().empty());

    Value moved = std::move(copy);
    EXPECT_EQ(moved["list"].asVector()[0].asString(), "a");
}

}  // namespace
