#pragma once

#include <string>

#include "_common/Singleton.h"

class InstallationIdStore;

// The key material of the save codec: the application key (a build setting), the identifier
// made once per installation, and the device key built from both. A record or setting
// written under one installation's key does not decrypt under another's. Main thread only.
class InstallationKey : public Singleton<InstallationKey> {
public:
    InstallationKey() = default;

    // The store that keeps the identifier between runs; not owned, may be null (then a new
    // identifier lasts for this process only). Forgets the identifier held in memory.
    void setStore(InstallationIdStore* store);
    [[nodiscard]] InstallationIdStore* getStore() const { return store_; }

    [[nodiscard]] std::string getAppEncKey() const;
    // "seconds.microseconds.NNNNN", made on first use and then kept.
    std::string getInstalledUID();
    // getAppEncKey() followed by getInstalledUID().
    std::string getInstalledEncID();

    // The store key under which the encrypted identifier is kept.
    [[nodiscard]] std::string storageKey() const;

private:
    InstallationIdStore* store_ = nullptr;
    std::string uid_;
};
