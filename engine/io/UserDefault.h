#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Value.h"

namespace engine {

// The key-value store for small settings: typed values under text keys, kept in memory and
// written as one file under the writable path by flush(). The file is replaced atomically, so
// it holds either the previous or the new content. A store file that cannot be read is moved
// aside to "<file>.corrupt" (with a log line) and the store starts empty.
// Getters convert between the scalar kinds like Value does; a missing key gives the default.
// Thread-safe, though the game uses it from the main thread.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.bin";

    // The shared store, opened on first use at getWritablePath() + kFileName.
    static UserDefault* getInstance();
    // Flushes and drops the shared store; the next getInstance() opens the file again (after
    // the writable path changed, or in tests).
    static void destroyInstance();

    // A store on a file of its own; loads it at once.
    explicit UserDefault(std::string filePath);
    // Flushes pending changes.
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    [[nodiscard]] bool getBoolForKey(std::string_view key, bool def = false) const;
    [[nodiscard]] int getIntegerForKey(std::string_view key, int def = 0) const;
    [[nodiscard]] int64_t getInt64ForKey(std::string_view key, int64_t def = 0) const;
    [[nodiscard]] float getFloatForKey(std::string_view key, float def = 0.0f) const;
    [[nodiscard]] double getDoubleForKey(std::string_view key, double def = 0.0) const;
    [[nodiscard]] std::string getStringForKey(std::string_view key,
                                              const std::string& def = {}) const;
    [[nodiscard]] ValueBytes getDataForKey(std::string_view key, const ValueBytes& def = {}) const;
    [[nodiscard]] bool hasKey(std::string_view key) const;
    // A text as the damaged file set aside at opening held it (see UserDefaultCodec::salvage);
    // "" when there was none. For values the caller can check, such as a key's own cipher text.
    [[nodiscard]] std::string getDamagedStringForKey(std::string_view key) const;

    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setInt64ForKey(std::string_view key, int64_t value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setStringForKey(std::string_view key, const std::string& value);
    void setDataForKey(std::string_view key, const ValueBytes& value);
    void deleteValueForKey(std::string_view key);

    // Writes the store when something changed since the last write; false when the write
    // failed (the changes stay pending and the next flush tries again).
    bool flush();

    [[nodiscard]] const std::string& getFilePath() const { return _filePath; }

private:
    void load();
    void put(std::string_view key, Value value);
    [[nodiscard]] const Value* lookup(std::string_view key) const;

    const std::string _filePath;
    mutable std::mutex _mutex;
    ValueMap _entries;
    ValueMap _damaged;  // what could be read of a damaged file; never written back
    bool _dirty = false;
};

}  // namespace engine
