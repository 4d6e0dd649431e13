#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "_common/AESCodec.h"
#include "_common/FileAccess.h"
#include "_common/InstallationKey.h"
#include "_common/JsonReaders.h"
#include "_common/JsonRecord.h"
#include "_common/ProgressSection.h"
#include "_common/RecordFile.h"
#include "_common/privateInfo.h"
#include "_common/publicInfo.h"
#include "tests/common/MemoryIdStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// A stand-in for the game's managers: a few values with their initial state.
struct Progress {
    unsigned long long best = 7;
    std::string lang = "ko";
    int reads = 0;

    void write(RecordJsonWriter& w) const {
        w.StartObject();
        w.Key("BestScore");
        w.Uint64(best);
        w.Key("lang");
        w.String(lang.c_str());
        w.Key("note");
        w.String("Reward: 5");
        w.EndObject();
    }
    void read(const rapidjson::Value& d) {
        ++reads;
        best = getJsonUint64Value(d, "BestScore", 0);
        lang = getJsonStringValue(d, "lang", "auto");
    }
};

class JsonRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallationKey::getInstance()->setStore(&store);
        setProgressSection({[this](RecordJsonWriter& w) { progress.write(w); },
                            [this](const rapidjson::Value& d) { progress.read(d); }});
    }
    void TearDown() override {
        setProgressSection({});
        InstallationKey::getInstance()->setStore(nullptr);
    }
    std::string folder() const { return dir.file(""); }

    MemoryIdStore store;
    testsupport::TempFolder dir;
    Progress progress;
};

TEST_F(JsonRecordTest, SaveWritesTheCompactDocumentAndLoadReadsItBack) {
    {
        privateInfo record(folder());  // no file yet: nothing read
        EXPECT_EQ(progress.reads, 0);
        progress.best = 12345;
        progress.lang = "ja";
        record.save();
    }
    const std::string path = dir.file(privateInfo::kFileName);
    EXPECT_EQ(readRecordFile(path),
              "{\"D\":{\"BestScore\":12345,\"lang\":\"ja\",\"note\":\"Reward: 5\"}}");
    progress = Progress{};
    privateInfo again(folder());
    EXPECT_EQ(progress.reads, 1);
    EXPECT_EQ(progress.best, 12345u);
    EXPECT_EQ(progress.lang, "ja");
}

TEST_F(JsonRecordTest, BadDocumentsLeaveTheValuesAlone) {
    JsonRecord record(dir.file("r.dat"), nullptr,
                      [this](const rapidjson::Value& d) { progress.read(d); });
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"", true},
        {"{\"D\":", false},
        {"{\"D\":{},}", false},      // trailing comma: strict JSON
        {"{/*c*/\"D\":{}}", false},  // comments: strict JSON
        {"{\"D\":{}} x", false},
        {"{'D':{}}", false},
        {"{\"X\":{}}", true},  // no "D": success, nothing read
        {"{\"D\":null}", true},
        {"{\"D\":5}", true},  // not an object: as if missing
        {"{\"D\":[1]}", true},
        {"[1,2]", true},
        {"\"text\"", true},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(record.resetData(c.text, false), c.ok) << c.text;
        EXPECT_EQ(log.lines().size(), c.ok ? 0u : 1u) << c.text;  // one line per failed parse
    }
    EXPECT_EQ(progress.reads, 0);
    EXPECT_EQ(progress.best, 7u);
    // Deep nesting is a parse error, not a stack overflow.
    const std::string deep = "{\"D\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_TRUE(record.resetData(deep, false));
    EXPECT_FALSE(record.resetData(std::string(200000, '['), false));
    EXPECT_EQ(progress.reads, 0);

    // {"D":{}} reaches the reader, which resets its members to their defaults.
    EXPECT_TRUE(record.resetData("{\"D\":{}}", false));
    EXPECT_EQ(progress.reads, 1);
    EXPECT_EQ(progress.best, 0u);
    EXPECT_EQ(progress.lang, "auto");
}

TEST_F(JsonRecordTest, DamagedOrForeignFilesKeepTheInitialValues) {
    const std::string path = dir.file(privateInfo::kFileName);
    {
        privateInfo record(folder());
        progress.best = 99;
        record.save();
    }
    const std::string good = readWholeFile(path).value();
    const std::string variants[] = {
        good.substr(0, good.size() / 2),  // cut
        std::string(good.size(), 'g'),    // not hex
        "",                               // empty
        AESEncrypt("{\"D\":{\"BestScore\":5}}", "another installation") + "\n",
        [&] {
            std::string s = good;
            s[10] = s[10] == 'a' ? 'b' : 'a';
            return s;
        }(),
    };
    std::vector<std::string> keptAside;
    for (const std::string& bytes : variants) {
        SCOPED_TRACE(bytes.substr(0, 40));
        ASSERT_TRUE(writeFileAtomically(path, bytes));
        progress = Progress{};
        testsupport::LogCapture log;
        privateInfo record(folder());
        EXPECT_EQ(progress.reads, 0);
        EXPECT_EQ(progress.best, 7u);
        // Regression: the next save replaced an unreadable record, the player's only copy.
        // It is kept aside, without replacing one kept earlier; an empty file is just new.
        record.save();
        if (bytes.empty()) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_EQ(log.lines().size(), 1u);
        keptAside.push_back(bytes);
        for (std::size_t i = 0; i < keptAside.size(); ++i) {
            const std::string name = path + ".corrupt" + (i ? "." + std::to_string(i) : "");
            EXPECT_EQ(readWholeFile(name).value_or("(missing)"), keptAside[i]) << name;
        }
        EXPECT_EQ(readRecordFile(path),
                  "{\"D\":{\"BestScore\":7,\"lang\":\"ko\",\"note\":\"Reward: 5\"}}");
    }
    EXPECT_EQ(keptAside.size(), 4u);
}

TEST_F(JsonRecordTest, SaveAfterResetAndGuardedSaves) {
    const std::string path = dir.file(privateInfo::kFileName);
    privateInfo record(folder());
    EXPECT_TRUE(record.resetData("{\"D\":{\"BestScore\":3,\"lang\":\"de\"}}", true));
    EXPECT_EQ(readRecordFile(path),
              "{\"D\":{\"BestScore\":3,\"lang\":\"de\",\"note\":\"Reward: 5\"}}");

    // Without the game's section writer nothing is written over the progress.
    setProgressSection({});
    record.save();
    EXPECT_EQ(readRecordFile(path),
              "{\"D\":{\"BestScore\":3,\"lang\":\"de\",\"note\":\"Reward: 5\"}}");

    // A section writer that leaves its object open is refused.
    JsonRecord broken(
        dir.file("broken.dat"), [](RecordJsonWriter& w) { w.StartObject(); }, nullptr);
    EXPECT_FALSE(broken.save());
    EXPECT_FALSE(isFileExist(dir.file("broken.dat")));
}

TEST_F(JsonRecordTest, PublicRecordIsAlwaysAnEmptySection) {
    publicInfo record(folder());
    record.save();
    EXPECT_EQ(readRecordFile(dir.file(publicInfo::kFileName)), "{\"D\":{}}");
    EXPECT_TRUE(record.resetData("{\"D\":{\"x\":1}}", false));
    EXPECT_EQ(progress.reads, 0);
}

}  // namespace
