#pragma once

#include <map>
#include <string>

#include "_common/InstallationIdStore.h"

// An installation's key-value store kept in memory; one object per simulated installation.
class MemoryIdStore : public InstallationIdStore {
public:
    std::string getStringForKey(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    void setStringForKey(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
    void flush() override { ++flushes; }

    std::map<std::string, std::string> values;
    int flushes = 0;
};
