/*
 * Loads typed values from one file, serves and changes them in memory under a mutex, and writes
 * them back as a whole. The constructor loads; setters go through put(), which marks the store
 * dirty only on a real change, and flush() encodes the map and replaces the file if it is dirty.
 * An undecodable file is moved aside, and what can be salvaged from it stays in a separate map
 * that only getDamagedStringForKey() reads.
 */
#include "engine/io/UserDefault.h"

#include <sys/stat.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefaultCodec.h"

namespace engine {

namespace {

// Guards the creation and destruction of the shared store, not its use: a pointer from
// getInstance() is dead once destroyInstance() has run.
std::mutex g_instanceMutex;
std::unique_ptr<UserDefault> g_instance;

// Something other than a file where the store belongs (a folder, a link): no store can be read
// from it or written over it, so it goes aside like a damaged file.
bool moveAsideIfNotAFile(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, where stat would follow it and report the target. An empty
    // path and a regular file both give false, and the caller carries on as usual.
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return false;
    const std::string aside = FileUtils::getInstance()->keepAside(path);
    if (!aside.empty()) {
        logWarning("UserDefault: '%s' is not a file; moved it to '%s', starting empty",
                   path.c_str(), aside.c_str());
    } else {
        logError("UserDefault: '%s' is not a file and cannot be moved aside", path.c_str());
    }
    // True even when the move failed, so load() does not go on to read through whatever is there.
    return true;
}

std::string folderOf(const std::string& path) {
    // Keeps the slash: "a/b/c.bin" gives "a/b/". Without a slash the result is empty and flush()
    // creates no folder.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) {
        g_instance =
            std::make_unique<UserDefault>(FileUtils::getInstance()->getWritablePath() + kFileName);
    }
    return g_instance.get();
}

void UserDefault::destroyInstance() {
    std::lock_guard lock(g_instanceMutex);
    // The destructor flushes while the lock is held, so a getInstance() on another thread waits
    // and then loads the file just written.
    g_instance.reset();
}

UserDefault::UserDefault(std::string filePath) : _filePath(std::move(filePath)) {
    load();
}

UserDefault::~UserDefault() {
    // The result is dropped here and there is no later retry; code that must know whether the
    // write worked has to call flush() itself beforehand.
    flush();
}

// Runs only from the constructor, before another thread can see the object, so it takes no lock.
void UserDefault::load() {
    auto* fu = FileUtils::getInstance();
    if (moveAsideIfNotAFile(_filePath)) return;
    if (fu->getFileSize(_filePath) < 0) return;  // a fresh installation
    const auto bytes = fu->getDataFromFile(_filePath);
    if (bytes) {
        if (auto entries = UserDefaultCodec::decode(bytes->data(), bytes->size())) {
            _entries = std::move(*entries);
            return;
        }
    }
    // Reached with bytes that did not decode, or with no bytes at all; in the second case there is
    // nothing to salvage, but the file is still moved aside.
    if (bytes) _damaged = UserDefaultCodec::salvage(bytes->data(), bytes->size());
    // Keep the damaged file for inspection instead of overwriting it at the next flush.
    const std::string aside = fu->keepAside(_filePath);
    if (!aside.empty()) {
        logWarning("UserDefault: '%s' is damaged or unreadable; kept as '%s', starting empty",
                   _filePath.c_str(), aside.c_str());
    } else {
        logError("UserDefault: '%s' is damaged and could not be kept aside; starting empty",
                 _filePath.c_str());
    }
}

std::string UserDefault::getDamagedStringForKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    const auto it = _damaged.find(key);
    return it == _damaged.end() || it->second.getType() != Value::Type::String
               ? std::string()
               : it->second.asString();
}

// The caller must hold _mutex, which is not recursive, and be done with the pointer before
// releasing it, since put() or a deletion may change or free the value.
const Value* UserDefault::lookup(std::string_view key) const {
    const auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

bool UserDefault::hasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return lookup(key) != nullptr;
}

bool UserDefault::getBoolForKey(std::string_view key, bool def) const {
    std::lock_guard lock(_mutex);
    const Value* v = lookup(key);
    return v ? v->asBool(def) : def;
}

int UserDefault::getIntegerForKey(std::string_view key, int def) const {
    std::lock_guard lock(_mutex);
    const Value* v = lookup(key);
    return v ? v->asInt(def) : def;
}

int64_t UserDefault::getInt64ForKey(std::string_view key, int64_t def) const {
    std::lock_guard lock(_mutex);
    const Value* v = lookup(key);
    return v ? v->asInt64(def) : def;
}

float UserDefault::getFloatForKey(std::string_view key, float def) const {
    std::lock_guard lock(_mutex);
    const Value* v = lookup(key);
    return v ? v->asFloat(def) : def;
}

double UserDefault::getDoubleForKey(std::string_view key, double def) const {
    std::lock_guard lock(_mutex);
    const Value* v = lookup(key);
    return v ? v->asDouble(def) : def;
}

std::string UserDefault::getStringForKey(std::string_view key, const std::string& def) const {
    std::lock_guard lock(_mutex);
    const Value* v = lookup(key);
    return v ? v->asString(def) : def;
}

ValueBytes UserDefault::getDataForKey(std::string_view key, const ValueBytes& def) const {
    std::lock_guard lock(_mutex);
    const Value* v = lookup(key);
    // No conversion here, unlike the scalar getters: a value of another type gives the default.
    return v && v->getType() == Value::Type::Data ? v->asData() : def;
}

void UserDefault::put(std::string_view key, Value value) {
    std::lock_guard lock(_mutex);
    // Storing 5 over an equal 5 leaves _dirty as it was, so repeated identical sets cost no file
    // write.
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        _entries.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return;  // unchanged: nothing to write
    } else {
        it->second = std::move(value);
    }
    _dirty = true;
}

void UserDefault::setBoolForKey(std::string_view key, bool value) {
    put(key, Value(value));
}
void UserDefault::setIntegerForKey(std::string_view key, int value) {
    put(key, Value(value));
}
void UserDefault::setInt64ForKey(std::string_view key, int64_t value) {
    put(key, Value(value));
}
void UserDefault::setFloatForKey(std::string_view key, float value) {
    // Widening to double is exact: 0.1f is kept as the float's own value, about 0.1000000015, not
    // as 0.1.
    put(key, Value(static_cast<double>(value)));
}
void UserDefault::setDoubleForKey(std::string_view key, double value) {
    put(key, Value(value));
}
void UserDefault::setStringForKey(std::string_view key, const std::string& value) {
    put(key, Value(value));
}
void UserDefault::setDataForKey(std::string_view key, const ValueBytes& value) {
    put(key, Value(value));
}

void UserDefault::deleteValueForKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    const auto it = _entries.find(key);
    if (it == _entries.end()) return;
    _entries.erase(it);
    _dirty = true;
}

bool UserDefault::flush() {
    // Held through the file write, so no setter can slip a change in between encoding the map and
    // clearing _dirty, which would lose it.
    std::lock_guard lock(_mutex);
    if (!_dirty) return true;
    auto* fu = FileUtils::getInstance();
    const std::string folder = folderOf(_filePath);
    if (!folder.empty() && !fu->createDirectory(folder)) return false;
    const auto bytes = UserDefaultCodec::encode(_entries);
    // The result is not needed: if the path is still blocked, the write below decides the outcome.
    moveAsideIfNotAFile(_filePath);  // put there while the game ran
    if (!fu->writeFileAtomically(_filePath, bytes.data(), bytes.size())) return false;
    // Reached only after a successful write; the early returns above leave the flag set, which is
    // what makes the next flush try again.
    _dirty = false;
    return true;
}

}  // namespace engine
