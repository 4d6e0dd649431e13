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
    // The value a damaged store held for the key, when the store was found damaged and set
    // aside at opening; "" otherwise. May be altered: the caller checks it.
    virtual std::string getDamagedStringForKey(const std::string& /*key*/) { return {}; }
    // Makes what was set survive a crash right after.
    virtual void flush() = 0;
};
