/*
 * Checks that property list XML turns into the right typed values, that malformed XML gives null
 * with one log line, and that written values read back equal. One sample sheet serves both the
 * in-memory parse and the lookup through search paths. The writer is tested through the reader, so
 * a failure there may lie on either side. Base64, which carries binary data as text, is checked
 * separately against fixed pairs.
 */
#include "engine/io/PlistReader.h"

#include <gtest/gtest.h>

#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::PlistReader;
using engine::Value;

// The sample holds awkward but valid forms on purpose: spaces around an integer, a number beyond
// 32 bits, base64 broken over indented lines, an escaped ampersand and an empty string. The tests
// depend on these exact values.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>block3</key>
        <dict>
            <key>frame</key><string>{{2,4},{60,62}}</string>
            <key>rotated</key><true/>
            <key>offset</key><string>{0,-1}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer> 2 </integer>
        <key>size</key><string>{256,128}</string>
        <key>scale</key><real>0.5</real>
        <key>big</key><integer>-9000000000</integer>
        <key>created</key><date>2024-01-02T03:04:05Z</date>
        <key>blob</key><data>
            aGVs
            bG8=
        </data>
        <key>list</key><array><integer>1</integer><false/><string>a &amp; b</string></array>
        <key>empty</key><string></string>
    </dict>
</dict>
</plist>)";

TEST(PlistReader, ReadsEveryElementKind) {
    const Value root = PlistReader::parse(kSheet);
    ASSERT_EQ(root.getType(), Value::Type::Map);
    const Value& frame = root["frames"]["block3"];
    EXPECT_EQ(frame["frame"].asString(), "{{2,4},{60,62}}");
    EXPECT_TRUE(frame["rotated"].asBool());
    const Value& meta = root["metadata"];
    // The type is checked as well as the number, because a string holding 2 might also convert to
    // 2.
    EXPECT_EQ(meta["format"].getType(), Value::Type::Integer);
    EXPECT_EQ(meta["format"].asInt(), 2);
    EXPECT_DOUBLE_EQ(meta["scale"].asDouble(), 0.5);
    EXPECT_EQ(meta["big"].asInt64(), -9000000000LL);
    EXPECT_EQ(meta["created"].asString(), "2024-01-02T03:04:05Z");
    // The line break and indentation inside the element are skipped, so aGVs and bG8= join and
    // decode to hel and lo.
    const auto& blob = meta["blob"].asData();
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "hello");
    ASSERT_EQ(meta["list"].asVector().size(), 3u);
    EXPECT_EQ(meta["list"].asVector()[0].asInt(), 1);
    // The fallback passed in is true, so a false result can only come from the element itself.
    EXPECT_FALSE(meta["list"].asVector()[1].asBool(true));
    EXPECT_EQ(meta["list"].asVector()[2].asString(), "a & b");
    EXPECT_EQ(meta["empty"].getType(), Value::Type::String);
    // An empty string is a real value, so the fallback x must not replace it.
    EXPECT_EQ(meta["empty"].asString("x"), "");
}

TEST(PlistReader, MalformedDocumentsGiveNullAndOneLogLine) {
    // The nesting is well formed and each array is closed, so this case can fail only on a depth
    // limit below 90 levels.
    std::string nested;
    for (int i = 0; i < 90; ++i) nested += "<array>";
    for (int i = 0; i < 90; ++i) nested += "</array>";
    // The twenty-digit integer is above the 64-bit maximum of about 9.2 * 10^18 and must be
    // refused rather than clamped. QQ=A has a data character after padding.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>x</string>",     // unclosed
        "<plist></plist>",                                 // no root object
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>x</string></dict></plist>",  // value without key
        "<plist><integer>12x</integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>abc</real></plist>",
        "<plist><data>!!!!</data></plist>",
        "<plist><data>QQ=A</data></plist>",
        "<plist><array><weird/></array></plist>",
        "<plist>" + nested + "</plist>",
    };
    for (const auto& xml : cases) {
        // The trace is cut to 60 characters to keep the nested case from flooding the output.
        SCOPED_TRACE(xml.substr(0, 60));
        testsupport::LogCapture log;
        EXPECT_TRUE(PlistReader::parse(xml, "case.plist").isNull());
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(PlistReader, ReadsFilesThroughSearchPathsAndReportsMissingOnes) {
    testsupport::TempFolder dir;
    auto* fu = engine::FileUtils::getInstance();
    const auto saved = fu->getSearchPaths();
    dir.write("sheet.plist", kSheet);
    fu->setSearchPaths({dir.path()});
    EXPECT_EQ(PlistReader::readFile("sheet.plist")["metadata"]["format"].asInt(), 2);
    {
        testsupport::LogCapture log;
        EXPECT_TRUE(PlistReader::readFile("missing.plist").isNull());
        EXPECT_TRUE(log.contains("missing.plist"));
    }
    // There is no fixture here to restore the shared search paths. The checks above use EXPECT,
    // which carries on after a failure, so this line is still reached.
    fu->setSearchPaths(saved);
}

// The values are chosen to break careless writers: 1e-300 turns into 0 with fixed decimals, the
// text needs escaping and ends in a space that must not be trimmed, and the list contains an empty
// map.
TEST(PlistWriter, RoundTripsThroughTheReader) {
    engine::ValueMap map;
    map["int"] = Value(int64_t{-5});
    map["real"] = Value(3.0);
    map["tiny"] = Value(1e-300);
    map["text"] = Value("<tag> & \"quotes\"  spaced ");
    map["yes"] = Value(true);
    map["bytes"] = Value(engine::ValueBytes{0, 255, 7});
    map["list"] = Value(engine::ValueVector{Value(1), Value("two"), Value(engine::ValueMap{})});
    const Value root(map);

    const Value back = PlistReader::parse(engine::PlistWriter::toXml(root));
    EXPECT_TRUE(back == root) << engine::PlistWriter::toXml(back);
    EXPECT_EQ(back["real"].getType(), Value::Type::Double);  // a whole real stays a real

    testsupport::TempFolder dir;
    ASSERT_TRUE(engine::PlistWriter::writeFile(root, dir.file("out.plist")));
    EXPECT_TRUE(PlistReader::readFile(dir.file("out.plist")) == root);
}

TEST(Base64, EncodesAndDecodesStandardVectors) {
    // The inputs cover each remainder of the length by three: one byte left over gives two padding
    // signs, two give one, and none gives no padding.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(plain.data());
        EXPECT_EQ(engine::Base64::encode(bytes, plain.size()), encoded);
        const auto decoded = engine::Base64::decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    // In order: a length that is not a multiple of four, a lone character, padding in the middle,
    // a single character that carries just 6 bits, and a sign outside the alphabet.
    for (const char* bad : {"Zg=", "Z", "Zg==Zg==", "Z===", "Zm9v!"}) {
        EXPECT_FALSE(engine::Base64::decode(bad).has_value()) << bad;
    }
}

}  // namespace
