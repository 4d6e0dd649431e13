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

    // The identifier's second copy, beside the records: the settings store alone could take
    // the key of every record along when it is damaged.
    static constexpr const char* kCopyFileName = "installid.dat";

    // The store that keeps the identifier between runs; not owned, may be null (then a new
    // identifier lasts for this process only). `copyFile`, when not empty, is where the second
    // copy is kept. Forgets the identifier held in memory.
    void setStore(InstallationIdStore* store, std::string copyFile = {});
    [[nodiscard]] InstallationIdStore* getStore() const { return store_; }

    [[nodiscard]] std::string getAppEncKey() const;
    // "seconds.microseconds.NNNNN", made on first use and then kept.
    std::string getInstalledUID();
    // getAppEncKey() followed by getInstalledUID().
    std::string getInstalledEncID();

    // The store key under which the encrypted identifier is kept.
    [[nodiscard]] std::string storageKey() const;

private:
    // The identifier as the copy file holds it; "" when it is missing or damaged.
    [[nodiscard]] std::string readCopy() const;
    void writeCopy() const;

    InstallationIdStore* store_ = nullptr;
    std::string copyFile_;
    std::string uid_;
};
