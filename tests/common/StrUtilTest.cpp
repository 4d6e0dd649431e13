/*
 * Checks the string helpers mostly through tables: each row holds an input and its expected
 * result, and a loop streams the input into the failure message so that the failing row can be
 * found. Several rows pin edge behaviour that callers may depend on, such as blanks that stay or
 * quotes that are kept. The formatting test is the one that deals with shared state, because its
 * results live in a buffer that the next call overwrites.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_common/StrUtil.h"

namespace {

// Size texts step by 1000, not 1024, and keep at most one decimal, which is dropped when it is
// zero: 1500 gives 1.5K, 2000 gives 2K and 1234567 gives 1.2M. The last row is the largest
// uint64_t, so it also guards against overflow in both helpers.
TEST(StrUtil, NumberTexts) {
    struct Case {
        uint64_t value;
        const char* comma;
        const char* size;
    } cases[] = {
        {0, "0", "0"},
        {100, "100", "100"},
        {999, "999", "999"},
        {1000, "1,000", "1K"},
        {1500, "1,500", "1.5K"},
        {2000, "2,000", "2K"},
        {1234567, "1,234,567", "1.2M"},
        {1000000, "1,000,000", "1M"},
        {5000000000000ULL, "5,000,000,000,000", "5T"},
        {18446744073709551615ULL, "18,446,744,073,709,551,615", "18.4E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrUtil::toNumberCommaVal(c.value), c.comma) << c.value;
        EXPECT_EQ(StrUtil::toNumberSizeVal(c.value), c.size) << c.value;
    }
}

TEST(StrUtil, FormatUsesOneSharedBufferAndCutsLongResults) {
    const char* first = StrUtil::format("%d-%s", 7, "x");
    EXPECT_STREQ(first, "7-x");
    const std::string big(200000, 'q');
    const char* cut = StrUtil::format("%s", big.c_str());
    // 102399 is 100 * 1024 less one byte for the terminator.
    EXPECT_EQ(std::string(cut).size(), 102399u);
    // After the second call the first pointer no longer reads "7-x" but the long text. Copy a
    // result before formatting again if it is still needed.
    EXPECT_EQ(first, cut);  // the same buffer
}

// A last non-blank at index 0 counts as none found, and the text then comes back whole: "x  "
// keeps its blanks, while "xy  ", with its last non-blank at index 1, loses them. Trim gives ""
// for a single blank because the left side is trimmed too.
TEST(StrUtil, TrimRightNeverLooksAtTheFirstByte) {
    struct Case {
        const char* in;
        const char* right;
        const char* both;
    } cases[] = {
        {"", "", ""},
        {" ", " ", ""},
        {"x  ", "x  ", "x  "},
        {"xy  ", "xy", "xy"},
        {"  ab \t\r\n\v\f", "  ab", "ab"},
        {"a b ", "a b", "a b"},
        {"1               ", "1               ", "1               "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrUtil::TrimRight(c.in), c.right) << '"' << c.in << '"';
        EXPECT_EQ(StrUtil::Trim(c.in), c.both) << '"' << c.in << '"';
    }
    EXPECT_EQ(StrUtil::TrimLeft(" \t\nab "), "ab ");
    EXPECT_EQ(StrUtil::TrimLeft("   "), "");
}

TEST(StrUtil, CaseAndSearch) {
    // Only ASCII letters change case. The bytes of a multi-byte character pass through untouched,
    // so UTF-8 text stays well formed.
    EXPECT_EQ(StrUtil::ToLower("AbC-\xC3\x84Z"), "abc-\xC3\x84z");
    EXPECT_EQ(StrUtil::ToUpper("abc-\xC3\xA4z"), "ABC-\xC3\xA4Z");
    EXPECT_EQ(StrUtil::FindStrPos("hello", "ll"), 2);
    EXPECT_EQ(StrUtil::FindStrPos("hello", "x"), -1);
    // An empty search text is found at 0, whereas a null one counts as not found.
    EXPECT_EQ(StrUtil::FindStrPos("hello", ""), 0);
    EXPECT_EQ(StrUtil::FindStrPos("hello", nullptr), -1);
    EXPECT_EQ(StrUtil::Right("hello", 3), "llo");
    EXPECT_EQ(StrUtil::Right("hello", 9), "hello");
    EXPECT_TRUE(StrUtil::isPrefix("hello", "he"));
    EXPECT_FALSE(StrUtil::isPrefix("he", "hello"));
    EXPECT_TRUE(StrUtil::isPostfix("a.png", ".png"));
    EXPECT_FALSE(StrUtil::isPostfix("png", "a.png"));
    // A slash at index 0 does not split the name when it is the only one; in "/x/y/z" the last
    // slash, at index 4, does.
    EXPECT_EQ(StrUtil::getOnlyFileName("/a"), "/a");
    EXPECT_EQ(StrUtil::getOnlyFileName("dir/file.png"), "file.png");
    EXPECT_EQ(StrUtil::getOnlyFileName("/x/y/z"), "z");
    EXPECT_EQ(StrUtil::getOnlyFileName("plain"), "plain");
}

// The position is the index of the byte that broke a sequence already begun. For "ab\xC3" it is 3,
// one past the end, where the continuation was due. A bad lead byte leaves the argument as it was,
// so a caller must set it beforehand to tell the cases apart.
TEST(StrUtil, ValidUtf8ReportsTheOffendingByte) {
    struct Case {
        std::string text;
        bool valid;
        int badPosition;  // -1: left untouched
    } cases[] = {
        {"plain", true, -1},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", true, -1},
        {"ab\xC3", false, 3},         // continuation missing at the end
        {"a\xE2\x28\xA1", false, 2},  // wrong continuation
        {"\xED\xA0\x80", false, 1},   // surrogate
        {"\xED\x9F\xBF", true, -1},   // last code point before the surrogates
        {"x\x80", false, -1},         // stray continuation as lead byte
        {"\xF8\x88\x80\x80\x80", false, -1},
    };
    for (const Case& c : cases) {
        int bad = -1;
        EXPECT_EQ(StrUtil::isValidUTF8(c.text, bad), c.valid) << c.text;
        EXPECT_EQ(bad, c.badPosition) << c.text;
    }
}

// Replaced text is not searched again: "aaaa" with "aa" turned into "a" gives "aa", not "a". An
// empty search text leaves the input as it is.
TEST(StrUtil, ReplaceStringReplacesEveryOccurrence) {
    struct Case {
        const char* text;
        const char* find;
        const char* with;
        const char* out;
    } cases[] = {
        {"a\nb\n\nc", "\n", "", "abc"},
        {"{\"a\": 1,\"b\": \"x\"}", ": ", ":", "{\"a\":1,\"b\":\"x\"}"},
        {"Line1\\nLine2\\n", "\\n", "\n", "Line1\nLine2\n"},
        {"http://a.b/c:d", "/", "_", "http:__a.b_c:d"},
        {"abc", "", "x", "abc"},
        {"aaaa", "aa", "a", "aa"},
        // Used to loop for ever: the replacement starts with the one-byte search text.
        {"a-a", "a", "ab", "ab-ab"},
        {"xx", "x", "xx", "xxxx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrUtil::ReplaceString(c.text, c.find, c.with), c.out) << c.text;
    }
}

// A field that opens with a quote runs to the next quote standing right before a separator, so a"b
// survives as content. At the end of the line the last byte is dropped whatever it is, which is
// why a trailing \r goes and the quote before it stays. An empty line yields one empty field, and
// a trailing separator adds one more.
TEST(StrUtil, GetTokensFollowsTheTableQuotingRule) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* line;
        Fields fields;
    } cases[] = {
        {"", {""}},
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"a,b,", {"a", "b", ""}},
        {",", {"", ""}},
        {"\"quoted\"", {"quoted"}},
        {"k,\"last\"\r", {"k", "last\""}},  // byte before the end dropped, not the quote
        {"\"open,rest", {"open", "rest"}},  // no closing quote: only the opener goes
        {"\"open", {"open"}},
        {"\"a\"b\",c", {"a\"b", "c"}},  // the byte before the comma is dropped
        {"\"\",x", {"", "x"}},
        {"\"", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrUtil::getTokens(c.line, ','), c.fields) << c.line;
    }
    EXPECT_EQ(StrUtil::getTokens("a;b", ';'), (Fields{"a", "b"}));
}

}  // namespace
