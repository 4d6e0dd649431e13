/*
 * Supplies the keys for saved data. getInstalledUID looks in memory, then in the store, then in
 * what a damaged store left behind, and only then makes a new identifier; a recovered or new one
 * is written to the store and flushed at once. setStore belongs before the first record is
 * written, since it forgets an identifier made without a store.
 */
#include "_common/InstallationKey.h"

#include <sys/time.h>

#include <cstdio>
#include <random>

#include "_common/AESCodec.h"
#include "_common/BuildSettings.h"
#include "_common/InstallationIdStore.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

// "seconds.microseconds.NNNNN", as getInstalledUID() makes them.
bool isInstalledUID(const std::string& text) {
    int seconds = 0;
    int micros = 0;
    unsigned long suffix = 0;
    int length = 0;
    if (std::sscanf(text.c_str(), "%d.%d.%5lu%n", &seconds, &micros, &suffix, &length) != 3) {
        return false;
    }
    // sscanf alone would let signs and spaces through, so the text must also be consumed whole,
    // hold only digits and dots, and have five digits after its last dot: "12.345.00678" passes,
    // "12.345.678" does not.
    const std::size_t lastDot = text.rfind('.');
    return static_cast<std::size_t>(length) == text.size() && text.size() - lastDot == 6 &&
           text.find_first_not_of("0123456789.") == std::string::npos && text[0] != '.';
}

}  // namespace

void InstallationKey::setStore(InstallationIdStore* store) {
    store_ = store;
    uid_.clear();
}

std::string InstallationKey::getAppEncKey() const {
    return buildsettings::kAppKey;
}

std::string InstallationKey::storageKey() const {
    // The codec uses no random input, so the same name encrypts to the same store key on every run
    // and the entry is found again.
    return AESEncrypt(buildsettings::kIdStorageKey, getAppEncKey());
}

std::string InstallationKey::getInstalledUID() {
    if (!uid_.empty()) return uid_;
    if (store_ != nullptr) {
        const std::string stored = store_->getStringForKey(storageKey());
        if (!stored.empty()) {
            // May be empty when the entry was damaged; the device key is then the app key.
            uid_ = AESDecrypt(stored, getAppEncKey());
            return uid_;
        }
        // The settings store was damaged and set aside: its identifier entry may still be
        // whole, and without it every record written so far becomes unreadable.
        const std::string damaged = store_->getDamagedStringForKey(storageKey());
        if (!damaged.empty()) {
            std::string uid = AESDecrypt(damaged, getAppEncKey());
            if (isInstalledUID(uid)) {
                engine::logWarning("InstallationKey: identifier recovered from the damaged store");
                uid_ = std::move(uid);
                store_->setStringForKey(storageKey(), damaged);
                store_->flush();
                return uid_;
            }
        }
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    std::uniform_int_distribution<unsigned long> draw(0, 99999);
    const unsigned long suffix = draw(engine::sharedRandomEngine());
    char buffer[64];
    // %05lu pads the suffix to five digits (42 becomes 00042), the shape isInstalledUID requires
    // on recovery.
    std::snprintf(buffer, sizeof buffer, "%d.%d.%05lu", static_cast<int>(now.tv_sec),
                  static_cast<int>(now.tv_usec), suffix);
    uid_ = buffer;
    if (store_ != nullptr) {
        store_->setStringForKey(storageKey(), AESEncrypt(uid_, getAppEncKey()));
        store_->flush();
    }
    return uid_;
}

std::string InstallationKey::getInstalledEncID() {
    return getAppEncKey() + getInstalledUID();
}
