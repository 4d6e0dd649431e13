/*
 * Finds or makes the identifier that, joined to the app key, forms the device key.
 * getInstalledUID() looks in memory, the settings store, the file beside the records and the
 * damaged store, and draws a new one when these give none. The store and the file both hold it
 * encrypted under the app key, and with a store set, a whole identifier found in one is written to
 * the other.
 */
#include "_common/InstallationKey.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <cstdio>
#include <optional>
#include <random>

#include "_common/AESCodec.h"
#include "_common/BuildSettings.h"
#include "_common/FileAccess.h"
#include "_common/InstallationIdStore.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"

namespace {

// "seconds.microseconds.NNNNN", as getInstalledUID() makes them.
bool isInstalledUID(const std::string& text) {
    int seconds = 0;
    int micros = 0;
    unsigned long suffix = 0;
    int length = 0;
    // %n records how many characters were read and is not counted in the result, so 3 means all
    // the numbers matched.
    if (std::sscanf(text.c_str(), "%d.%d.%5lu%n", &seconds, &micros, &suffix, &length) != 3) {
        return false;
    }
    // sscanf alone would also take signs, spaces and a shorter suffix. "1700000000.5.00042"
    // passes, its last dot and five digits making 6 characters; "1700000000.5.42" makes 3 and
    // fails.
    const std::size_t lastDot = text.rfind('.');
    return static_cast<std::size_t>(length) == text.size() && text.size() - lastDot == 6 &&
           text.find_first_not_of("0123456789.") == std::string::npos && text[0] != '.';
}

}  // namespace

void InstallationKey::setStore(InstallationIdStore* store, std::string copyFile) {
    store_ = store;
    copyFile_ = std::move(copyFile);
    uid_.clear();
}

std::string InstallationKey::readCopy() const {
    if (copyFile_.empty()) return {};
    struct stat info {};
    // lstat does not follow a link, so a link in the file's place is set aside like a damaged
    // copy. A missing copy is normal and returns without a warning.
    if (::lstat(copyFile_.c_str(), &info) != 0) return {};
    if (S_ISREG(info.st_mode)) {
        const std::optional<std::string> bytes = readWholeFile(copyFile_);
        std::string uid = bytes ? AESDecrypt(*bytes, getAppEncKey()) : std::string();
        // Checked on its own: only a whole identifier counts.
        if (isInstalledUID(uid)) return uid;
    }
    // Damaged, or something else in its place: kept aside and written again.
    const std::string aside = engine::FileUtils::getInstance()->keepAside(copyFile_);
    engine::logWarning(
        "InstallationKey: the identifier's copy '%s' cannot be read; %s", copyFile_.c_str(),
        aside.empty() ? "it could not be moved aside" : ("kept as '" + aside + "'").c_str());
    return {};
}

void InstallationKey::writeCopy() const {
    if (copyFile_.empty()) return;
    writeFileAtomically(copyFile_, AESEncrypt(uid_, getAppEncKey()) + "\n");
}

std::string InstallationKey::getAppEncKey() const {
    return buildsettings::kAppKey;
}

std::string InstallationKey::storageKey() const {
    // The entry's name must come out the same on every run to be found again; it does, as the
    // codec gives equal output for equal text and key.
    return AESEncrypt(buildsettings::kIdStorageKey, getAppEncKey());
}

std::string InstallationKey::getInstalledUID() {
    if (!uid_.empty()) return uid_;
    const std::string copy = readCopy();
    if (store_ != nullptr) {
        const std::string stored = store_->getStringForKey(storageKey());
        if (!stored.empty()) {
            uid_ = AESDecrypt(stored, getAppEncKey());
            if (isInstalledUID(uid_)) {
                // Brings a missing, damaged or differing copy in line with the store, which wins
                // when both are whole.
                if (copy != uid_) writeCopy();
                return uid_;
            }
            if (copy.empty()) return uid_;  // damaged: the device key is then the app key
        }
        // The settings store was damaged and set aside: its identifier entry may still be
        // whole, and without it every record written so far becomes unreadable. The copy
        // beside the records is checked as a whole, so it goes first.
        std::string found = copy;
        const char* from = "its copy beside the records";
        if (found.empty()) {
            const std::string damaged = store_->getDamagedStringForKey(storageKey());
            if (!damaged.empty()) found = AESDecrypt(damaged, getAppEncKey());
            from = "the damaged store";
        }
        if (isInstalledUID(found)) {
            engine::logWarning("InstallationKey: identifier recovered from %s", from);
            uid_ = std::move(found);
            store_->setStringForKey(storageKey(), AESEncrypt(uid_, getAppEncKey()));
            store_->flush();
            if (copy != uid_) writeCopy();
            return uid_;
        }
    } else if (!copy.empty()) {
        uid_ = copy;
        return uid_;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    std::uniform_int_distribution<unsigned long> draw(0, 99999);
    const unsigned long suffix = draw(engine::sharedRandomEngine());
    // The suffix is padded to five digits because isInstalledUID() asks for exactly five; the
    // microseconds are not padded. 1700000000 seconds, 5 microseconds and a draw of 42 give
    // "1700000000.5.00042".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d.%d.%05lu", static_cast<int>(now.tv_sec),
                  static_cast<int>(now.tv_usec), suffix);
    uid_ = buffer;
    if (store_ != nullptr) {
        store_->setStringForKey(storageKey(), AESEncrypt(uid_, getAppEncKey()));
        // Flushed before the identifier is handed out, since records written under it cannot be
        // read without it.
        store_->flush();
    }
    writeCopy();
    return uid_;
}

std::string InstallationKey::getInstalledEncID() {
    return getAppEncKey() + getInstalledUID();
}
