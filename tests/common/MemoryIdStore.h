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
    std::string getDamagedStringForKey(const std::string& key) override {
        auto it = damaged.find(key);
        return it == damaged.end() ? std::string() : it->second;
    }

    std::map<std::string, std::string> values;
    std::map<std::string, std::string> damaged;  // as a damaged store set aside held them
    int flushes = 0;
};
