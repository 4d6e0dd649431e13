#pragma once

#include <string>

#include "_common/InstallationIdStore.h"

namespace engine {
class UserDefault;
}

// Keeps the installation identifier in the engine's key-value store, beside the settings, so
// that it survives restarts and goes with them when the app's data is cleared. Start-up attaches
// one to InstallationKey; tests give it a store on a file of their own.
class UserDefaultIdStore : public InstallationIdStore {
public:
    // Not owned; null means the engine's shared store.
    explicit UserDefaultIdStore(engine::UserDefault* store = nullptr) : store_(store) {}

    // Makes the engine's store the installation key's store, with the identifier's copy in the
    // configuration folder, unless a store is set already.
    static void installIfUnset();

    std::string getStringForKey(const std::string& key) override;
    void setStringForKey(const std::string& key, const std::string& value) override;
    std::string getDamagedStringForKey(const std::string& key) override;
    void flush() override;

private:
    engine::UserDefault& store() const;

    engine::UserDefault* store_;
};
