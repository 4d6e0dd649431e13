/*
 * Checks how an installation's identifier is made, stored and recovered. It is kept encrypted
 * under the app key in an id store and, if a path is given, in a copy file; appended to the app
 * key it forms the installation's encryption key. Keys are built directly here instead of taken
 * from the singleton, so a second object on the same store plays the next process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "_common/AESCodec.h"
#include "_common/BuildSettings.h"
#include "_common/FileAccess.h"
#include "_common/InstallationKey.h"
#include "tests/common/MemoryIdStore.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(InstallationKey, InstallationIdentifierIsMadeOnceAndKept) {
    MemoryIdStore store;
    InstallationKey first;
    first.setStore(&store);
    EXPECT_EQ(first.getAppEncKey(), buildsettings::kAppKey);
    const std::string uid = first.getInstalledUID();
    // "seconds.microseconds.NNNNN"
    const size_t dot1 = uid.find('.');
    // With no dot at all, dot1 is npos and dot1 + 1 wraps to 0, so this search gives npos too and
    // the ASSERT covers both dots.
    const size_t dot2 = uid.find('.', dot1 + 1);
    ASSERT_NE(dot2, std::string::npos) << uid;
    // For "1700000000.123456.04242" the size is 23 and dot2 is 17, which leaves 23 - 17 - 1 = 5
    // digits.
    EXPECT_EQ(uid.size() - dot2 - 1, 5u) << uid;
    EXPECT_EQ(uid.find_first_not_of("0123456789."), std::string::npos) << uid;
    EXPECT_EQ(first.getInstalledEncID(), first.getAppEncKey() + uid);
    // AES keys have at most 32 bytes, so the app key and the identifier together must stay within
    // that.
    EXPECT_LE(first.getInstalledEncID().size(), 32u);
    EXPECT_EQ(store.flushes, 1);
    // Stored encrypted under the app key, at the encrypted storage key.
    ASSERT_EQ(store.values.size(), 1u);
    EXPECT_EQ(store.values.begin()->first, AESEncrypt("qriwl.nhfu.wrw", first.getAppEncKey()));
    EXPECT_EQ(AESDecrypt(store.values.begin()->second, first.getAppEncKey()), uid);

    InstallationKey restarted;  // same installation, next process
    restarted.setStore(&store);
    EXPECT_EQ(restarted.getInstalledUID(), uid);
    // Still one flush: an identifier that was found is not written again.
    EXPECT_EQ(store.flushes, 1);

    MemoryIdStore otherStore;
    InstallationKey other;
    other.setStore(&otherStore);
    EXPECT_NE(other.getInstalledEncID(), first.getInstalledEncID());

    InstallationKey noStore;  // lasts for the process only
    EXPECT_FALSE(noStore.getInstalledUID().empty());
    // Without a store the object itself has to remember the identifier, or two calls would differ.
    EXPECT_EQ(noStore.getInstalledUID(), noStore.getInstalledUID());
}

TEST(InstallationKey, DamagedStoreEntryGivesTheAppKeyAlone) {
    MemoryIdStore store;
    InstallationKey key;
    // An entry whose block starts with a zero byte decrypts to nothing.
    store.values[key.storageKey()] = AESEncrypt(std::string("\0x", 2), key.getAppEncKey());
    key.setStore(&store);
    // With no copy path there is nothing to recover from. The damaged entry yields an empty
    // identifier, not a new one.
    EXPECT_EQ(key.getInstalledUID(), "");
    EXPECT_EQ(key.getInstalledEncID(), key.getAppEncKey());
}

TEST(InstallationKey, EitherTheStoreOrTheCopyBesideTheRecordsKeepsTheIdentifier) {
    namespace fs = std::filesystem;
    testsupport::TempFolder dir;
    const std::string copy = dir.file(InstallationKey::kCopyFileName);
    MemoryIdStore original;
    InstallationKey made;
    made.setStore(&original, copy);
    const std::string uid = made.getInstalledUID();
    const std::string entry = original.values.at(made.storageKey());
    // A missing copy becomes an empty string, which fails the comparison below instead of
    // throwing.
    const std::string copyBytes = readWholeFile(copy).value_or("");
    EXPECT_EQ(copyBytes, AESEncrypt(uid, made.getAppEncKey()) + "\n");

    const struct {
        const char* name;
        std::function<void(MemoryIdStore&)> damage;
    } cases[] = {
        {"store lost (truncated, zeroed)", [](MemoryIdStore& s) { s.values.clear(); }},
        {"store entry altered",
         [&](MemoryIdStore& s) { s.values[made.storageKey()] = std::string(entry.size(), 'f'); }},
        {"store set aside with the entry altered",
         [&](MemoryIdStore& s) {
             s.values.clear();
             s.damaged[made.storageKey()] = "0" + entry.substr(1);
         }},
        {"copy damaged", [&](MemoryIdStore&) { writeFileAtomically(copy, "0" + copyBytes); }},
        {"copy cut", [&](MemoryIdStore&) { writeFileAtomically(copy, copyBytes.substr(0, 20)); }},
        {"copy replaced by a folder",
         [&](MemoryIdStore&) {
             fs::remove(copy);
             // A folder with something in it cannot be deleted by a plain remove or replaced by
             // renaming a file over it.
             fs::create_directories(copy + "/inside");
         }},
        {"copy gone", [&](MemoryIdStore&) { fs::remove(copy); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, including its folder and any file set aside.
        for (const auto& e : fs::directory_iterator(dir.file(""))) fs::remove_all(e.path());
        ASSERT_TRUE(writeFileAtomically(copy, copyBytes));
        // Copied by value, so the damage of one case does not reach the original used by the next.
        MemoryIdStore store = original;
        c.damage(store);
        InstallationKey restarted;
        restarted.setStore(&store, copy);
        EXPECT_EQ(restarted.getInstalledUID(), uid);
        // Both are whole again.
        EXPECT_EQ(AESDecrypt(store.values[made.storageKey()], made.getAppEncKey()), uid);
        EXPECT_EQ(readWholeFile(copy).value_or(""), copyBytes);
    }
}

}  // namespace
