#pragma once

#include <string>

#include "_common/InstallationIdStore.h"

// Keeps the installation identifier in the engine's key-value store, beside the settings, so
// that it survives restarts and goes with them when the app's data is cleared.
class UserDefaultIdStore : public InstallationIdStore {
public:
    // Makes the engine's store the installation key's store, unless a store is set already.
    static void installIfUnset();

    std::string getStringForKey(const std::string& key) override;
    void setStringForKey(const std::string& key, const std::string& value) override;
    void flush() override;
};
