/*
 * Forwards the installation key's reads, writes and flushes to an engine::UserDefault, picked by
 * store() on each call.
 */
#include "_common/UserDefaultIdStore.h"

#include "_common/InstallationKey.h"
#include "_common/PathManager.h"
#include "engine/io/UserDefault.h"

void UserDefaultIdStore::installIfUnset() {
    // Static, so the raw pointer handed to the key below stays valid after this call returns.
    static UserDefaultIdStore shared;
    InstallationKey* key = InstallationKey::getInstance();
    if (key->getStore() == nullptr)
        key->setStore(&shared,
                      PathManager::getInstance()->getConfigPath() + InstallationKey::kCopyFileName);
}

engine::UserDefault& UserDefaultIdStore::store() const {
    // With no store given, the shared one is looked up at each use, not at construction.
    return store_ != nullptr ? *store_ : *engine::UserDefault::getInstance();
}

std::string UserDefaultIdStore::getStringForKey(const std::string& key) {
    return store().getStringForKey(key);
}

void UserDefaultIdStore::setStringForKey(const std::string& key, const std::string& value) {
    store().setStringForKey(key, value);
}

std::string UserDefaultIdStore::getDamagedStringForKey(const std::string& key) {
    return store().getDamagedStringForKey(key);
}

void UserDefaultIdStore::flush() {
    store().flush();
}
