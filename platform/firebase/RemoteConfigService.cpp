/*
 * Fetches a JSON object of settings from the services server and answers typed lookups from it.
 * Fetch does its work in a task on the worker and only stores the result; lookups see it after
 * ActivateFetched, so values do not change under a caller before that. A getter prefers an active
 * value to a default and converts what it finds to the type asked for. One mutex guards the maps
 * that the worker and the callers share.
 */
#include "platform/firebase/RemoteConfigService.h"

#include <rapidjson/document.h>

#include <cerrno>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/BoundedJson.h"
#include "platform/net/ServiceHttp.h"

namespace firebase::remote_config {

namespace {

// Reads the number a text begins with: "12px" gives 12 and "abc" gives 0. A number out of range
// also gives 0, not the nearest limit.
int64_t leadingInteger(const std::string& text) {
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : v;
}

}  // namespace

// Fills values from the members of one JSON object. They are cleared first, so a text that does
// not parse or is not an object leaves them empty.
bool RemoteConfigService::readValues(std::string_view json, std::map<std::string, Variant>& values,
                                     std::string* why) {
    values.clear();
    rapidjson::Document doc;
    if (!engine::parseBoundedJson(doc, json, why)) return false;
    if (!doc.IsObject()) {
        if (why) *why = "not an object of values";
        return false;
    }
    for (const auto& m : doc.GetObject()) {
        const std::string key(m.name.GetString(), m.name.GetStringLength());
        const auto& v = m.value;
        if (v.IsBool())
            values[key] = v.GetBool();
        else if (v.IsInt64())
            values[key] = v.GetInt64();
        else if (v.IsUint64())
            values[key] = static_cast<int64_t>(INT64_MAX);
        else if (v.IsNumber())
            values[key] = v.GetDouble();
        else if (v.IsString())
            values[key] = std::string(v.GetString(), v.GetStringLength());
        // Arrays, objects and nulls are no config values: the key keeps its default.
    }
    return true;
}

void RemoteConfigService::SetDefaults(const ConfigKeyValueVariant* defaults, unsigned count) {
    std::lock_guard lock(_mutex);
    // The new defaults replace the old set as a whole; a key listed twice keeps its last value.
    _defaults.clear();
    for (unsigned i = 0; i < count; ++i) _defaults[defaults[i].key] = defaults[i].value;
}

void RemoteConfigService::Fetch(std::function<void(bool)> done) {
    _worker.post([this, done = std::move(done)] {
        const ServiceReply reply = serviceGet("/rc");
        std::map<std::string, Variant> values;
        std::string why;
        // The values stay local until the whole text has been read, so a failed fetch leaves
        // earlier fetched and active values as they were.
        if (!reply.ok() || !readValues(reply.body, values, &why)) {
            engine::logInfo("remote config: fetch failed (status %d%s%s); defaults stay",
                            reply.status, reply.ok() ? ", " : "", why.c_str());
            if (done) done(false);
            return;
        }
        {
            std::lock_guard lock(_mutex);
            _fetched = std::move(values);
            _hasFetched = true;
        }
        // Called on the worker after the lock is released, so done may itself call ActivateFetched
        // or a getter.
        if (done) done(true);
    });
}

bool RemoteConfigService::ActivateFetched() {
    std::lock_guard lock(_mutex);
    if (!_hasFetched) return false;
    // The whole set is replaced: a key missing from the newest fetch falls back to its default
    // even if an earlier fetch had it.
    _active = _fetched;
    _hasFetched = false;
    return true;
}

// The caller must hold _mutex for as long as it uses the pointer, which leads into a map that
// another thread may replace.
const Variant* RemoteConfigService::find(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return &it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return &it->second;
    return nullptr;
}

std::string RemoteConfigService::GetString(const std::string& key) {
    std::lock_guard lock(_mutex);
    const Variant* v = find(key);
    if (!v) return {};
    if (auto* s = std::get_if<std::string>(v)) return *s;
    if (auto* b = std::get_if<bool>(v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
    return std::to_string(std::get<double>(*v));
}

int64_t RemoteConfigService::GetLong(const std::string& key) {
    std::lock_guard lock(_mutex);
    const Variant* v = find(key);
    if (!v) return 0;
    if (auto* i = std::get_if<int64_t>(v)) return *i;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(v)) return leadingInteger(*s);
    const double d = std::get<double>(*v);
    // Written as a negated range so that NaN, which fails both comparisons, gives 0 too.
    // Converting a double outside the int64_t range is undefined, and 9.2e18 lies just inside it.
    if (!(d > -9.2e18 && d < 9.2e18)) return 0;
    return static_cast<int64_t>(d);
}

bool RemoteConfigService::GetBoolean(const std::string& key) {
    std::lock_guard lock(_mutex);
    const Variant* v = find(key);
    if (!v) return false;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* i = std::get_if<int64_t>(v)) return *i != 0;
    // Only these exact spellings are true; "TRUE" or "on" gives false.
    if (auto* s = std::get_if<std::string>(v)) return *s == "true" || *s == "1" || *s == "yes";
    return std::get<double>(*v) != 0.0;
}

}  // namespace firebase::remote_config
