#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/TaskThread.h"

namespace firebase::remote_config {

using Variant = std::variant<int64_t, bool, double, std::string>;

struct ConfigKeyValueVariant {
    const char* key;
    Variant value;
};

// Remote Config: defaults, a fetch of the services server's values ("/rc"), activation, and
// typed reads of the active value or else the default. The fetch completes on the service's
// own thread, as the vendor's does.
class RemoteConfigService {
public:
    void SetDefaults(const ConfigKeyValueVariant* defaults, unsigned count);
    // `done(true)` after a fetch that got an object of values; `done(false)` when the server
    // is down, slow, answers an error or something that is not an object.
    void Fetch(std::function<void(bool)> done);
    // Makes the fetched values active; false when nothing new was fetched.
    bool ActivateFetched();

    [[nodiscard]] std::string GetString(const std::string& key);
    // Integers as they are, reals truncated, text by its leading integer, truth values 0/1.
    [[nodiscard]] int64_t GetLong(const std::string& key);
    // true/1/"true"/"1"/"yes" are true.
    [[nodiscard]] bool GetBoolean(const std::string& key);

    void waitIdle() { _worker.waitIdle(); }

    // The values of a fetched document: its members that are truth values, numbers or text
    // (an unsigned beyond int64 reads as INT64_MAX). False, with `values` empty and the
    // reason in `why`, for a document that is not JSON, too deep or not an object.
    static bool readValues(std::string_view json, std::map<std::string, Variant>& values,
                           std::string* why = nullptr);

private:
    [[nodiscard]] const Variant* find(const std::string& key) const;

    std::mutex _mutex;
    std::map<std::string, Variant> _defaults;
    std::map<std::string, Variant> _fetched;
    std::map<std::string, Variant> _active;
    bool _hasFetched = false;
    TaskThread _worker;
};

}  // namespace firebase::remote_config
