/*
 * Stores typed settings as encrypted text in the engine's key-value store. Setters format the
 * value and pass it to writeText(); getters parse what readText() returns. When that is empty, a
 * getter also writes its default, so reading can change the store. Names are encrypted with the
 * device codec, values first with the setting's name and then with the device codec.
 */
#include "_common/PemtikUserDefaultManager.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "_common/AESCodec.h"
#include "_common/DeviceCodec.h"
#include "_common/UserDefaultIdStore.h"
#include "engine/io/UserDefault.h"

namespace {

// Each access to the store goes through here before a device codec call, so the identifier's
// source is in place by the time the key is needed.
engine::UserDefault* store() {
    // The device key comes from the identifier kept in this same store.
    UserDefaultIdStore::installIfUnset();
    return engine::UserDefault::getInstance();
}

// The leading decimal integer, as atoll reads it, but without overflow: out-of-range values
// saturate instead of being undefined.
long long leadingInteger(const std::string& text) {
    errno = 0;
    // Text without leading digits gives 0, and "12abc" gives 12.
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Limits a value to the range of the target type instead of cutting off bits: 3000000000 read as a
// 32-bit int gives 2147483647.
template <typename Int>
Int clampTo(long long v) {
    if (v < static_cast<long long>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    if (v > static_cast<long long>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(v);
}

}  // namespace

// Undoes writeText() in reverse, device layer first. Empty means no entry, a layer that did not
// decrypt, or an empty stored text; callers cannot tell these apart.
std::string PemtikUserDefaultManager::readText(const std::string& name) {
    engine::UserDefault* kv = store();
    // The encrypted name is the lookup key, so the codec must give the same result for the same
    // name each time, here and in writeText().
    const std::string raw = kv->getStringForKey(AESEncryptWithDevice(name), NOTHING_VAL);
    if (raw == NOTHING_VAL) return {};
    const std::string inner = AESDecryptWithDevice(raw);
    if (inner.empty()) return {};
    return AESDecrypt(inner, name);
}

void PemtikUserDefaultManager::writeText(const std::string& name, const std::string& text) {
    engine::UserDefault* kv = store();
    kv->setStringForKey(AESEncryptWithDevice(name), AESEncryptWithDevice(AESEncrypt(text, name)));
}

// The first default sticks once written: after a call with true on a missing key, a later call
// with false returns true.
bool PemtikUserDefaultManager::getBoolForKey(std::string name, bool defaultValue) {
    const std::string t = readText(name);
    if (t.empty()) {
        setBoolForKey(name, defaultValue);
        return defaultValue;
    }
    // Only 1 is true; any other number or text reads as false.
    return leadingInteger(t) == 1;
}

void PemtikUserDefaultManager::setBoolForKey(std::string name, bool value) {
    writeText(name, value ? "1" : "0");
}

int PemtikUserDefaultManager::getIntegerForKey(std::string name, int defaultValue) {
    const std::string t = readText(name);
    if (t.empty()) {
        setIntegerForKey(name, defaultValue);
        return defaultValue;
    }
    return clampTo<int>(leadingInteger(t));
}

void PemtikUserDefaultManager::setIntegerForKey(std::string name, int value) {
    writeText(name, std::to_string(value));
}

// The clamp matters where long has 32 bits; with 64 bits each parsed value fits.
long PemtikUserDefaultManager::getLongForKey(std::string name, long defaultValue) {
    const std::string t = readText(name);
    if (t.empty()) {
        setLongForKey(name, defaultValue);
        return defaultValue;
    }
    return clampTo<long>(leadingInteger(t));
}

void PemtikUserDefaultManager::setLongForKey(std::string name, long value) {
    writeText(name, std::to_string(value));
}

uint64_t PemtikUserDefaultManager::getInt64ForKey(std::string name, uint64_t defaultValue) {
    const std::string t = readText(name);
    if (t.empty()) {
        setInt64ForKey(name, defaultValue);
        return defaultValue;
    }
    // Read as unsigned: the value is written with "%llu", and a signed read would cap every
    // value from 2^63 up.
    return static_cast<uint64_t>(std::strtoull(t.c_str(), nullptr, 10));
}

void PemtikUserDefaultManager::setInt64ForKey(std::string name, uint64_t value) {
    // The largest value has 20 digits, so it fits with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
    writeText(name, text);
}

double PemtikUserDefaultManager::getDoubleForKey(std::string name, double defaultValue) {
    const std::string t = readText(name);
    if (t.empty()) {
        setDoubleForKey(name, defaultValue);
        return defaultValue;
    }
    return std::strtod(t.c_str(), nullptr);
}

// "%f" keeps six decimals, so 0.1234567 reads back as 0.123457. The largest double needs 309
// digits before the point, which the buffer holds.
void PemtikUserDefaultManager::setDoubleForKey(std::string name, double value) {
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    writeText(name, text);
}

// A setting holding an empty text counts as missing: the default is returned and written over it.
std::string PemtikUserDefaultManager::getStringForKey(std::string name,
                                                      const std::string& defaultValue) {
    std::string t = readText(name);
    if (t.empty()) {
        setStringForKey(name, defaultValue);
        return defaultValue;
    }
    return t;
}

void PemtikUserDefaultManager::setStringForKey(std::string name, const std::string& value) {
    writeText(name, value);
}

// The setters do not call this themselves.
void PemtikUserDefaultManager::flush() {
    store()->flush();
}
