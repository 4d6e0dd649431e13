#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefaultCodec.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::UserDefault;
using engine::UserDefaultCodec;
using engine::Value;

// The length keeps the zero byte in the middle and also counts the literal's closing zero, so the
// text ends in a zero byte too. Code that treats it as a C string would cut it after nul.
const std::string kBinaryText("nul\0cr\rlf\n\xff end", 16);

// Keep this in step with expectEveryType, which expects exactly these keys and values.
void fillEveryType(UserDefault& store) {
    store.setBoolForKey("sound.bgm", true);
    store.setBoolForKey("sound.vib_miss", false);
    store.setIntegerForKey("int", -123456);
    store.setInt64ForKey("int64", std::numeric_limits<int64_t>::min());
    store.setFloatForKey("float", 0.25f);
    store.setDoubleForKey("double", 1.0 / 3.0);
    store.setStringForKey("text", kBinaryText);
    store.setStringForKey("", "empty key");
    store.setDataForKey("bytes", {0, 1, 254, 255});
}

// The fallbacks given for the two flags are the opposite of the stored values, so a lost key
// cannot pass unnoticed.
void expectEveryType(const UserDefault& store) {
    EXPECT_TRUE(store.getBoolForKey("sound.bgm", false));
    EXPECT_FALSE(store.getBoolForKey("sound.vib_miss", true));
    EXPECT_EQ(store.getIntegerForKey("int"), -123456);
    EXPECT_EQ(store.getInt64ForKey("int64"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store.getFloatForKey("float"), 0.25f);
    EXPECT_EQ(store.getDoubleForKey("double"), 1.0 / 3.0);  // bit-exact
    EXPECT_EQ(store.getStringForKey("text"), kBinaryText);
    EXPECT_EQ(store.getStringForKey(""), "empty key");
    EXPECT_EQ(store.getDataForKey("bytes"), (engine::ValueBytes{0, 1, 254, 255}));
}

TEST(UserDefault, RoundTripsEveryTypeThroughARealFile) {
    testsupport::TempFolder dir;
    const std::string path = dir.file("sub/folder/store.bin");  // folders made on flush
    {
        // The inner scopes close one store before the next opens the same path, so later values
        // come from the file and not from memory.
        UserDefault store(path);
        EXPECT_EQ(store.getIntegerForKey("int", 9), 9);  // missing gives the default
        EXPECT_FALSE(store.hasKey("int"));
        fillEveryType(store);
        expectEveryType(store);
        ASSERT_TRUE(store.flush());
    }
    {
        UserDefault store(path);
        expectEveryType(store);
        // Overwrite, delete and leave the rest to the destructor's flush.
        store.setIntegerForKey("int", 7);
        store.deleteValueForKey("text");
        store.setStringForKey("new", "value");
    }
    UserDefault store(path);
    EXPECT_EQ(store.getIntegerForKey("int"), 7);
    EXPECT_FALSE(store.hasKey("text"));
    EXPECT_EQ(store.getStringForKey("text", "gone"), "gone");
    EXPECT_EQ(store.getStringForKey("new"), "value");
    // Getters convert between scalar kinds; bytes are only bytes.
    EXPECT_EQ(store.getStringForKey("int"), "7");
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("int"), 7.0);
    // An integer is not turned into bytes; the getter returns the fallback, here the single byte
    // 9.
    EXPECT_EQ(store.getDataForKey("int", {9}), (engine::ValueBytes{9}));
}

TEST(UserDefault, WritesOnlyWhenSomethingChanged) {
    testsupport::TempFolder dir;
    const std::string path = dir.file("store.bin");
    UserDefault store(path);
    store.setStringForKey("lang", "ko");
    ASSERT_TRUE(store.flush());
    // Deleting the file behind the store makes writes visible: the file comes back only if a flush
    // really writes.
    std::filesystem::remove(path);
    store.setStringForKey("lang", "ko");  // same value
    // Having nothing to write counts as success, so callers need not check for changes first.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(dir.exists("store.bin"));
    store.setStringForKey("lang", "en");
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(dir.exists("store.bin"));
}

TEST(UserDefault, FailedFlushKeepsChangesPending) {
    testsupport::TempFolder dir;
    // A regular file with the folder's name keeps the store from creating its folder, which makes
    // the first flush fail.
    dir.write("blocker", "a file where the folder should be");
    testsupport::LogCapture log;
    {
        UserDefault store(dir.file("blocker/store.bin"));
        store.setIntegerForKey("a", 1);
        EXPECT_FALSE(store.flush());
        std::filesystem::remove(dir.file("blocker"));
        // No value is set between the two flushes, so success here must come from changes kept
        // after the failure.
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(UserDefault(dir.file("blocker/store.bin")).getIntegerForKey("a"), 1);
    // The single line belongs to the failed flush. Opening a store whose file does not exist yet
    // logs nothing.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(UserDefault, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    engine::ValueMap entries;
    entries["frun"] = Value(true);
    entries["lang"] = Value("en");
    const auto valid = UserDefaultCodec::encode(entries);
    auto flipped = valid;
    // Flipping one bit in the middle leaves the length intact, so the damage has to be noticed
    // from the content.
    flipped[valid.size() / 2] ^= 0x01;
    // A file of zero length counts as damaged, in contrast to a missing file, which is a normal
    // first start.
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", "this is not a store file at all"},
        {"empty", ""},
        {"truncated", std::string(valid.begin(), valid.end() - 3)},
        {"one bit flipped", std::string(flipped.begin(), flipped.end())},
        {"xml text", "<?xml version=\"1.0\"?><userDefaultRoot/>"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        testsupport::TempFolder dir;
        dir.write("store.bin", content);
        testsupport::LogCapture log;
        {
            UserDefault store(dir.file("store.bin"));
            EXPECT_FALSE(store.hasKey("frun"));
            EXPECT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.contains("store.bin.corrupt"));
            EXPECT_EQ(dir.read("store.bin.corrupt"), content);  // not lost
            EXPECT_FALSE(dir.exists("store.bin"));
            // The new value is written by the destructor at the end of this block, which shows
            // that the store stays usable after the damaged file was moved.
            store.setStringForKey("lang", "ja");
        }
        UserDefault reopened(dir.file("store.bin"));
        EXPECT_EQ(reopened.getStringForKey("lang"), "ja");
        // Still one line in total: reopening the rewritten file must not report damage again.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(UserDefault, AFolderInTheStoresPlaceIsMovedAsideAndTheStoreSavesAgain) {
    testsupport::TempFolder dir;
    std::filesystem::create_directories(dir.file("store.bin/inside"));
    testsupport::LogCapture log;
    {
        // Regression: the folder stayed, every flush failed and each start began empty.
        UserDefault store(dir.file("store.bin"));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("store.bin.corrupt/inside")));
        store.setStringForKey("lang", "ja");
        EXPECT_TRUE(store.flush());
        // One put there while the game runs goes the same way.
        std::filesystem::remove(dir.file("store.bin"));
        std::filesystem::create_directories(dir.file("store.bin"));
        store.setStringForKey("lang", "ko");
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("store.bin.corrupt.1")));
    }
    EXPECT_EQ(UserDefault(dir.file("store.bin")).getStringForKey("lang"), "ko");
}

TEST(UserDefault, SharedStoreLivesUnderTheWritablePath) {
    testsupport::TempFolder dir;
    auto* fu = engine::FileUtils::getInstance();
    const std::string saved = fu->getWritablePath();
    fu->setWritablePath(dir.file("data"));
    // A shared store left from earlier use would keep its old path, so it is dropped before
    // getInstance is called under the new folder.
    UserDefault::destroyInstance();

    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), dir.file("data/") + UserDefault::kFileName);
    store->setBoolForKey("gamecenter.login_try", true);
    UserDefault::destroyInstance();  // flushes
    EXPECT_TRUE(dir.exists(std::string("data/") + UserDefault::kFileName));
    // The old instance is gone, so this one has to read the flag from the file.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("gamecenter.login_try"));

    // Destroy the store before restoring the path, or later tests would get an instance tied to
    // the temporary folder.
    UserDefault::destroyInstance();
    fu->setWritablePath(saved);
}

TEST(UserDefaultCodec, RejectsEveryTruncationAndEveryBitFlip) {
    engine::ValueMap entries;
    entries["b"] = Value(true);
    entries["i"] = Value(int64_t{-2});
    entries["d"] = Value(-0.5);
    entries["s"] = Value(kBinaryText);
    entries["x"] = Value(engine::ValueBytes{7, 8});
    // The encoder leaves this entry out without failing, so it is erased from the expected map
    // before the comparison.
    entries["skipped"] = Value(engine::ValueVector{Value(1)});  // not a storable kind
    const auto bytes = UserDefaultCodec::encode(entries);

    const auto back = UserDefaultCodec::decode(bytes.data(), bytes.size());
    ASSERT_TRUE(back.has_value());
    entries.erase("skipped");
    EXPECT_TRUE(*back == entries);

    // The loop covers lengths from 0 up to one byte short of the whole, so even a missing last
    // byte must be noticed.
    for (size_t n = 0; n < bytes.size(); ++n) {
        ASSERT_FALSE(UserDefaultCodec::decode(bytes.data(), n).has_value()) << "prefix " << n;
    }
    // Each bit of each byte is flipped alone, so no part of the encoding, including any header or
    // checksum, may go unchecked.
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            auto damaged = bytes;
            damaged[i] ^= static_cast<uint8_t>(1 << bit);
            ASSERT_FALSE(UserDefaultCodec::decode(damaged.data(), damaged.size()).has_value())
                << "byte " << i << " bit " << bit;
        }
    }
    EXPECT_FALSE(UserDefaultCodec::decode(nullptr, 0).has_value());
    // An empty map still encodes to some bytes that decode successfully, whereas zero bytes of
    // input are an error.
    const auto empty = UserDefaultCodec::encode({});
    EXPECT_TRUE(UserDefaultCodec::decode(empty.data(), empty.size())->empty());
}

}  // namespace
