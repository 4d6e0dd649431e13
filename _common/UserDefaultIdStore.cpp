#include "_common/UserDefaultIdStore.h"

#include "_common/InstallationKey.h"
#include "engine/io/UserDefault.h"

void UserDefaultIdStore::installIfUnset() {
    static UserDefaultIdStore store;
    InstallationKey* key = InstallationKey::getInstance();
    if (key->getStore() == nullptr) key->setStore(&store);
}

std::string UserDefaultIdStore::getStringForKey(const std::string& key) {
    return engine::UserDefault::getInstance()->getStringForKey(key);
}

void UserDefaultIdStore::setStringForKey(const std::string& key, const std::string& value) {
    engine::UserDefault::getInstance()->setStringForKey(key, value);
}

void UserDefaultIdStore::flush() {
    engine::UserDefault::getInstance()->flush();
}
