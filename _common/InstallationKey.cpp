#include "_common/InstallationKey.h"

#include <sys/time.h>

#include <cstdio>
#include <random>

#include "_common/AESCodec.h"
#include "_common/BuildSettings.h"
#include "_common/InstallationIdStore.h"
#include "engine/base/Random.h"

void InstallationKey::setStore(InstallationIdStore* store) {
    store_ = store;
    uid_.clear();
}

std::string InstallationKey::getAppEncKey() const {
    return buildsettings::kAppKey;
}

std::string InstallationKey::storageKey() const {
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
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    std::uniform_int_distribution<unsigned long> draw(0, 99999);
    const unsigned long suffix = draw(engine::sharedRandomEngine());
    char buffer[64];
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
