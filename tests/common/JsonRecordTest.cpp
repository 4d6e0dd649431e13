/*
 * Tests the encrypted JSON records: what a save writes, which documents are refused, and how a
 * record and its copy repair each other. SetUp registers a Progress object as the game's section,
 * so building a privateInfo loads into it and save() takes the values from it. Tests put progress
 * back to its defaults before a load, so that what they find afterwards must come from disk. The
 * section and the installation key's store are global and refer to fixture members, so TearDown
 * detaches both.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <string>

#include "_common/AESCodec.h"
#include "_common/FileAccess.h"
#include "_common/InstallationKey.h"
#include "_common/JsonReaders.h"
#include "_common/JsonRecord.h"
#include "_common/ProgressSection.h"
#include "_common/RecordFile.h"
#include "_common/SavedRecord.h"
#include "_common/privateInfo.h"
#include "_common/publicInfo.h"
#include "tests/common/MemoryIdStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// A stand-in for the game's managers: a few values with their initial state.
struct Progress {
    // The initial 7 and "ko" differ on purpose from the fallbacks 0 and "auto" in read(). A test
    // can thus tell values never read from values read out of an empty section.
    unsigned long long best = 7;
    std::string lang = "ko";
    // Counts calls of the reader, which shows whether a document reached it at all.
    int reads = 0;

    void write(RecordJsonWriter& w) const {
        w.StartObject();
        w.Key("BestScore");
        w.Uint64(best);
        w.Key("lang");
        w.String(lang.c_str());
        w.Key("note");
        // Never read back. The space after the colon shows that compact output leaves the inside
        // of strings alone.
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
    // Also sets reads back to 0, so the 1 expected below counts this load alone.
    progress = Progress{};
    privateInfo again(folder());
    EXPECT_EQ(progress.reads, 1);
    EXPECT_EQ(progress.best, 12345u);
    EXPECT_EQ(progress.lang, "ja");
}

TEST_F(JsonRecordTest, BadDocumentsLeaveTheValuesAlone) {
    // The writer may be null because each resetData() call here passes false and nothing is saved.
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
        // A new capture for each text, so the count below belongs to this parse only.
        testsupport::LogCapture log;
        EXPECT_EQ(record.resetData(c.text, false), c.ok) << c.text;
        EXPECT_EQ(log.lines().size(), c.ok ? 0u : 1u) << c.text;  // one line per failed parse
    }
    EXPECT_EQ(progress.reads, 0);
    EXPECT_EQ(progress.best, 7u);
    // Deep nesting is a parse error, not a stack overflow.
    const std::string deep = "{\"D\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    // All brackets are closed, so this is valid JSON and returns true even at 200000 levels; "D"
    // is an array, so the reader is skipped. The unclosed row in the next check fails to parse.
    // Neither may exhaust the stack.
    EXPECT_TRUE(record.resetData(deep, false));
    EXPECT_FALSE(record.resetData(std::string(200000, '['), false));
    EXPECT_EQ(progress.reads, 0);

    // {"D":{}} reaches the reader, which resets its members to their defaults.
    EXPECT_TRUE(record.resetData("{\"D\":{}}", false));
    EXPECT_EQ(progress.reads, 1);
    // 0 and "auto" are the reader's fallbacks, not the initial 7 and "ko", so the empty object did
    // reach it.
    EXPECT_EQ(progress.best, 0u);
    EXPECT_EQ(progress.lang, "auto");
}

TEST_F(JsonRecordTest, ADamagedRecordOrCopyIsReadFromTheOtherAndNothingUnreadableIsSavedOver) {
    namespace fs = std::filesystem;
    const std::string path = dir.file(privateInfo::kFileName);
    const std::string copy = path + SavedRecord::kCopySuffix;
    {
        privateInfo record(folder());
        progress.best = 99;
        record.save();
    }
    const std::string good = readWholeFile(path).value();
    EXPECT_EQ(readWholeFile(copy).value_or("(missing)"), good);
    const auto reset = [&] {
        // Files set aside by the previous case must go too, or the check for ".corrupt" would find
        // an old one.
        for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
        ASSERT_TRUE(writeFileAtomically(path, good));
        ASSERT_TRUE(writeFileAtomically(copy, good));
    };
    const auto replace = [](const std::string& bytes) {
        // The returned action keeps its own copy of the bytes, since the strings passed in are
        // mostly temporaries that are gone when it runs.
        return [bytes](const std::string& p) { ASSERT_TRUE(writeFileAtomically(p, bytes)); };
    };
    std::string flipped = good;
    // Picks a digit that differs from the present one: 'a' becomes 'b', anything else becomes 'a'.
    // The text keeps its length and is still hex, so the damage has to be noticed by other means.
    flipped[10] = flipped[10] == 'a' ? 'b' : 'a';
    const struct {
        const char* name;
        std::function<void(const std::string&)> apply;
        bool keptAside;  // something of it is left to look at
    } damages[] = {
        {"cut", replace(good.substr(0, good.size() / 2)), true},
        {"not hex", replace(std::string(good.size(), 'g')), true},
        {"empty", replace(""), true},
        {"one digit changed", replace(flipped), true},
        {"another installation",
         replace(AESEncrypt("{\"D\":{\"BestScore\":5}}", "another installation") + "\n"), true},
        {"a folder in its place",
         [](const std::string& p) {
             fs::remove(p);
             // The inner folder makes the target non-empty, so a plain remove or a rename over it
             // would fail.
             fs::create_directories(p + "/inside");
         },
         true},
        {"gone", [](const std::string& p) { fs::remove(p); }, false},
    };
    // Each of the 7 damages is applied once to the record and once to the copy, with the other
    // file intact: 14 runs.
    for (const std::string& target : {path, copy}) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(target + ": " + damage.name);
            reset();
            damage.apply(target);
            // Back to 7, so the 99 below was loaded from the undamaged file.
            progress = Progress{};
            testsupport::LogCapture log;
            privateInfo record(folder());
            EXPECT_EQ(progress.best, 99u);
            // A missing copy is made again without a word (saves of earlier versions had none).
            EXPECT_EQ(log.lines().size(), target == copy && !damage.keptAside ? 0u : 1u);
            // Both are whole again at once, and the damaged one waits aside.
            EXPECT_EQ(readWholeFile(path).value_or("(missing)"), good);
            EXPECT_EQ(readWholeFile(copy).value_or("(missing)"), good);
            EXPECT_EQ(fs::exists(target + ".corrupt"), damage.keptAside);
        }
    }

    // Neither readable: the initial values, both kept aside, and the next save starts anew.
    reset();
    // Well-formed and complete, but encrypted under a different key, so it cannot be read here.
    const std::string foreign =
        AESEncrypt("{\"D\":{\"BestScore\":5}}", "another installation") + "\n";
    ASSERT_TRUE(writeFileAtomically(path, foreign));
    ASSERT_TRUE(writeFileAtomically(copy, good.substr(0, 40)));
    progress = Progress{};
    testsupport::LogCapture log;
    privateInfo record(folder());
    EXPECT_EQ(progress.reads, 0);
    EXPECT_EQ(progress.best, 7u);
    // One line for each of the two unreadable files.
    EXPECT_EQ(log.lines().size(), 2u);
    record.save();
    // The save has written new files by now, and the unreadable bytes still wait aside unchanged.
    EXPECT_EQ(readWholeFile(path + ".corrupt").value_or("(missing)"), foreign);
    EXPECT_EQ(readWholeFile(copy + ".corrupt").value_or("(missing)"), good.substr(0, 40));
    EXPECT_EQ(readRecordFile(path),
              "{\"D\":{\"BestScore\":7,\"lang\":\"ko\",\"note\":\"Reward: 5\"}}");
    EXPECT_EQ(readWholeFile(copy), readWholeFile(path));

    // A folder put in the record's place during the session goes aside at the next save.
    fs::remove(path);
    fs::create_directories(path);
    progress.best = 123;
    record.save();
    // The name ".corrupt" is still taken by the foreign record from above. The folder gets the
    // next free name instead of replacing it.
    EXPECT_TRUE(fs::is_directory(path + ".corrupt.1"));
    progress = Progress{};
    privateInfo again(folder());
    EXPECT_EQ(progress.best, 123u);
}

TEST_F(JsonRecordTest, SaveAfterResetAndGuardedSaves) {
    const std::string path = dir.file(privateInfo::kFileName);
    privateInfo record(folder());
    // The true asks for a save after the reading. The file then holds "note", which the given text
    // lacks, so it was written from the section and is not the input passed through.
    EXPECT_TRUE(record.resetData("{\"D\":{\"BestScore\":3,\"lang\":\"de\"}}", true));
    EXPECT_EQ(readRecordFile(path),
              "{\"D\":{\"BestScore\":3,\"lang\":\"de\",\"note\":\"Reward: 5\"}}");

    // Without the game's section writer nothing is written over the progress.
    setProgressSection({});
    // With the section gone this save must leave the file as it was; an empty "D" would wipe the
    // progress.
    record.save();
    EXPECT_EQ(readRecordFile(path),
              "{\"D\":{\"BestScore\":3,\"lang\":\"de\",\"note\":\"Reward: 5\"}}");

    // A section writer that leaves its object open is refused.
    JsonRecord broken(
        dir.file("broken.dat"), [](RecordJsonWriter& w) { w.StartObject(); }, nullptr);
    EXPECT_FALSE(broken.save());
    // The refusal comes before any file is made, so no partial record is left.
    EXPECT_FALSE(isFileExist(dir.file("broken.dat")));
}

TEST_F(JsonRecordTest, PublicRecordIsAlwaysAnEmptySection) {
    publicInfo record(folder());
    record.save();
    EXPECT_EQ(readRecordFile(dir.file(publicInfo::kFileName)), "{\"D\":{}}");
    // The text is valid and accepted, but its members are ignored and the progress reader is not
    // called.
    EXPECT_TRUE(record.resetData("{\"D\":{\"x\":1}}", false));
    EXPECT_EQ(progress.reads, 0);
}

}  // namespace
