#pragma once

#include <string>

// Where the installation identifier is kept between runs: the engine's key-value store in the
// game, a map in tests.
class InstallationIdStore {
public:
    virtual ~InstallationIdStore() = default;
    // "" when the key is absent.
    virtual std::string getStringForKey(const std::string& key) = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
    // Makes what was set survive a crash right after.
    virtual void flush() = 0;
};
