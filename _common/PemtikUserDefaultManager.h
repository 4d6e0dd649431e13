#pragma once

#include <cstdint>
#include <string>

// Typed settings in the engine's key-value store, with both the setting names and their
// values encrypted under this installation's device key, so that a store copied to another
// installation reads as defaults there. A setting that is missing or unreadable reads as its
// default, which is then written back (not flushed). Setters do not flush either: callers
// flush after a group of writes. Main thread only.
class PemtikUserDefaultManager {
public:
    // The default handed to the engine's store, so that a missing entry can be told apart.
    static constexpr const char* NOTHING_VAL = "__NONE__";

    static bool getBoolForKey(std::string name, bool defaultValue);
    static void setBoolForKey(std::string name, bool value);
    static int getIntegerForKey(std::string name, int defaultValue);
    static void setIntegerForKey(std::string name, int value);
    static long getLongForKey(std::string name, long defaultValue);
    static void setLongForKey(std::string name, long value);
    static uint64_t getInt64ForKey(std::string name, uint64_t defaultValue);
    static void setInt64ForKey(std::string name, uint64_t value);
    static double getDoubleForKey(std::string name, double defaultValue);
    static void setDoubleForKey(std::string name, double value);
    static std::string getStringForKey(std::string name, const std::string& defaultValue);
    static void setStringForKey(std::string name, const std::string& value);

    static void flush();

private:
    // The decrypted text of a setting; empty when it is missing or unreadable.
    static std::string readText(const std::string& name);
    static void writeText(const std::string& name, const std::string& text);
};
