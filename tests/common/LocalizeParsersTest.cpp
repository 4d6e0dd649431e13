/*
 * Runs the CSV and key-value parsers on texts held in memory and compares the complete resulting
 * map, so an unwanted entry fails a test just as a missing one does. Two helpers give each call an
 * empty table. The cases fix the exact treatment of columns, blanks, quotes and line ends, odd
 * results included, so a change to a parser that looks harmless may show up here.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "_common/LocalizeParsers.h"

namespace {

using Table = std::map<std::string, std::string>;

// header names the wanted language column, and a null header asks for the English one. The parser
// adds to the table it is given, so starting from an empty one shows the entries of this text
// alone.
Table csv(const std::string& content, const char* header) {
    Table table;
    parseLocalizedCsv(content, header, table);
    return table;
}

Table keyValues(const std::string& content) {
    Table table;
    parseLocalizedKeyValues(content, table);
    return table;
}

TEST(LocalizeParsers, CsvColumnsAndFallbacks) {
    // The doubled backslashes put a backslash and an n into the cell, which the parser turns into
    // one line feed.
    const std::string table =
        "Key,English,Korean\n"
        "a,Hello,Annyeong\n"
        "b,Only English\n"       // no Korean cell: English
        "c,English,\n"           // empty Korean cell: nothing, no fall-back
        "d,\"x, y\",\"k, l\"\n"  // quoted cells keep their commas
        "e,Line1\\nLine2,L1\\nL2\n";
    // "b" has no third cell and takes the English text, while "c" has an empty one and is left out
    // of the result.
    EXPECT_EQ(csv(table, "Korean"),
              (Table{{"a", "Annyeong"}, {"b", "Only English"}, {"d", "k, l"}, {"e", "L1\nL2"}}));
    EXPECT_EQ(csv(table, nullptr), (Table{{"a", "Hello"},
                                          {"b", "Only English"},
                                          {"c", "English"},
                                          {"d", "x, y"},
                                          {"e", "Line1\nLine2"}}));
    // The scan stops at the language's column: an English column after it is never seen.
    EXPECT_EQ(csv("Key,Korean,English\nk,,Hello\nm,Ko\n", "Korean"), (Table{{"m", "Ko"}}));
    // Neither column: the first data line ends the table.
    EXPECT_TRUE(csv("Key,French\nk,Bonjour\n", "Korean").empty());
}

TEST(LocalizeParsers, CsvLineRules) {
    // Most rules need only two columns. A quote that is not closed does not protect the comma
    // after it, so the last case keeps just "open".
    struct Case {
        const char* name;
        std::string content;
        Table expected;
    } cases[] = {
        {"blank line ends the table", "Key,English\na,1x\n\nb,2x\n", {{"a", "1x"}}},
        {"one field ends it too", "Key,English\na,1x\nlonely\nb,2x\n", {{"a", "1x"}}},
        {"header with one field", "Key\na,1x\n", {}},
        {"empty content", "", {}},
        {"BOM before the first header", "\xEF\xBB\xBFKey,English\na,A1\n", {{"a", "A1"}}},
        {"no final line feed", "Key,English\na,A1", {{"a", "A1"}}},
        {"CR LF keeps a one-byte cell's CR",
         "Key,English\r\na,x\r\nb,xy\r\n",
         {{"a", "x\r"}, {"b", "xy"}}},
        {"CR LF quoted last cell", "Key,English\r\na,\"quoted\"\r\n", {{"a", "quoted"}}},
        // Trimming never looks at a cell's first byte: "a " keeps its blank.
        {"cells are trimmed",
         "Key , English \nkey ,  spaced  \na ,x1\n",
         {{"key", "spaced"}, {"a ", "x1"}}},
        {"one trailing quote goes", "Key,English\na,say \"hi\"\n", {{"a", "say \"hi"}}},
        {"later rows replace earlier", "Key,English\na,1x\na,2x\n", {{"a", "2x"}}},
        {"unterminated quote", "Key,English\na,\"open, rest\n", {{"a", "open"}}},
    };
    for (const Case& c : cases) {
        // "Korean" is asked for although no case has that column, so the expected texts come
        // through the fallback to English.
        EXPECT_EQ(csv(c.content, "Korean"), c.expected) << c.name;
    }
}

TEST(LocalizeParsers, KeyValueLines) {
    const std::string content =
        "\"title\" = \"Zandoriks\";\n"
        "\"multi\" = \"Line1\\nLine2\";\n"
        "\"empty\" = \"\";\n"
        "\"url\" = \"http://x\";\n"  // "//" anywhere: skipped
        "/* comment */\n"
        "no equals sign\n"
        "= \"orphan value\";\n"  // "=" first: skipped
        "\t\"tabbed\"\t=\t\"v\";;\t\n"
        "\"quoted\"=\"tight\";\n"  // the byte before "=" is dropped
        "\"crlf\" = \"v\";\r\n"    // CR stays: the format is LF only
        "\"ko\" = \"\xEC\x95\x88\xEB\x85\x95\";";
    // For "crlf" the carriage return is the last byte, so the quote and semicolon before it are
    // not stripped and stay in the value. For "tabbed" both semicolons and the tabs around them
    // go. The last line is stored although it has no line feed.
    EXPECT_EQ(keyValues(content), (Table{{"title", "Zandoriks"},
                                         {"multi", "Line1\nLine2"},
                                         {"empty", ""},
                                         {"tabbed", "v"},
                                         {"quoted", "tight"},
                                         {"crlf", "v\";\r"},
                                         {"ko", "\xEC\x95\x88\xEB\x85\x95"}}));
    EXPECT_TRUE(keyValues("").empty());
    // Both lines begin with "=", so neither gives an entry.
    EXPECT_EQ(keyValues("=\n=="), Table{});
    // The byte before "=" is dropped whatever it is. Normally that is a blank or the closing
    // quote; here it is the whole key "a", which leaves an empty key. The value needs no quotes.
    EXPECT_EQ(keyValues("a=b"), (Table{{"", "b"}}));
}

}  // namespace
