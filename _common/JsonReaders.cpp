/*
 * Reads one named member of a JSON object as a requested type, giving the caller's default when
 * the object or member is absent or the value's type is unsuitable. The pointer overloads find the
 * value through member() and choose by its JSON type; the reference overloads forward to them.
 * Integer readers accept a number only if it fits the type, but parse a string by its leading
 * digits. No error is reported, so a default looks the same as an equal value in the data.
 */
#include "_common/JsonReaders.h"

#include <rapidjson/document.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "_common/StrUtil.h"

namespace {

// The member's value, or null when `object` is no object or lacks the member.
const rapidjson::Value* member(const rapidjson::Value* object, const char* name) {
    if (object == nullptr || name == nullptr || !object->IsObject()) return nullptr;
    const auto it = object->FindMember(name);
    // The pointer leads into the document, so it must not outlive the object or a change to it.
    return it == object->MemberEnd() ? nullptr : &it->value;
}

// The leading integer of a string as the C library's atoi/atol read it on the game's
// 32-bit targets (saturating at the 32-bit range), without atoi's undefined overflow.
int32_t leadingInt32(const rapidjson::Value& value) {
    // strtoll skips leading white space and stops at the first character that does not fit:
    // "12abc" gives 12. Text without a number gives 0, not the caller's default.
    const long long parsed = std::strtoll(value.GetString(), nullptr, 10);
    if (parsed > INT32_MAX) return INT32_MAX;
    if (parsed < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(parsed);
}

int64_t leadingInt64(const rapidjson::Value& value) {
    return std::strtoll(value.GetString(), nullptr, 10);  // saturates like atoll
}

}  // namespace

int32_t getJsonInt32Value(const rapidjson::Value* object, const char* name, int32_t def) {
    const rapidjson::Value* v = member(object, name);
    if (v == nullptr) return def;
    // Numbers are not truncated or clamped: 2.5 or 3000000000 gives def, whereas the string
    // "3000000000" is capped at 2147483647.
    if (v->IsNumber()) return v->IsInt() ? v->GetInt() : def;
    if (v->IsString()) return leadingInt32(*v);
    return def;
}

int64_t getJsonInt64Value(const rapidjson::Value* object, const char* name, int64_t def) {
    const rapidjson::Value* v = member(object, name);
    if (v == nullptr) return def;
    if (v->IsNumber()) return v->IsInt64() ? v->GetInt64() : def;
    // atol on the 32-bit targets: the string is read as 32 bits.
    if (v->IsString()) return leadingInt32(*v);
    return def;
}

uint32_t getJsonUint32Value(const rapidjson::Value* object, const char* name, uint32_t def) {
    const rapidjson::Value* v = member(object, name);
    if (v == nullptr) return def;
    if (v->IsNumber()) return v->IsUint() ? v->GetUint() : def;
    // The string is read as signed first, so "-1" wraps to 4294967295 and "3000000000" stops at
    // 2147483647, although the plain number 3000000000 is returned whole.
    if (v->IsString()) return static_cast<uint32_t>(leadingInt32(*v));
    return def;
}

uint64_t getJsonUint64Value(const rapidjson::Value* object, const char* name, uint64_t def) {
    const rapidjson::Value* v = member(object, name);
    if (v == nullptr) return def;
    if (v->IsNumber()) return v->IsUint64() ? v->GetUint64() : def;
    // Strings are read as signed 64-bit here: those above INT64_MAX stop at that limit, and
    // negative ones wrap.
    if (v->IsString()) return static_cast<uint64_t>(leadingInt64(*v));
    return def;
}

double getJsonDoubleValue(const rapidjson::Value* object, const char* name, double def) {
    const rapidjson::Value* v = member(object, name);
    if (v == nullptr) return def;
    if (v->IsNumber()) return v->GetDouble();
    if (v->IsString()) return std::strtod(v->GetString(), nullptr);
    // true gives 0.0 as well, not 1.0, and a null member gives 0.0 and not def.
    if (v->IsBool() || v->IsNull()) return 0.0;
    return def;  // object or array
}

bool getJsonBoolValue(const rapidjson::Value* object, const char* name, bool def) {
    const rapidjson::Value* v = member(object, name);
    if (v == nullptr) return def;
    if (v->IsBool()) return v->GetBool();
    if (v->IsString()) {
        const std::string text =
            StrUtil::ToLower(std::string(v->GetString(), v->GetStringLength()));
        if (text == "t" || text == "true" || text == "y" || text == "yes") return true;
        if (text == "f" || text == "false" || text == "n" || text == "no") return false;
    }
    // Numbers end up here, so 0 and 1 give def; getJsonBool2Value is the reader that understands
    // them. Unlisted words give def too.
    return def;
}

bool getJsonBool2Value(const rapidjson::Value* object, const char* name, bool def) {
    // With the integer reader's rules, 0 is false and other integers that fit are true. A JSON
    // true or false is no number and gives def, while the string "true" has no leading digits,
    // reads as 0 and gives false.
    return getJsonInt32Value(object, name, def ? 1 : 0) != 0;
}

std::string getJsonStringValue(const rapidjson::Value* object, const char* name,
                               const std::string& def) {
    const rapidjson::Value* v = member(object, name);
    if (v == nullptr) return def;
    // Passing the length keeps text after an embedded zero character.
    if (v->IsString()) return {v->GetString(), v->GetStringLength()};
    if (v->IsBool()) return v->GetBool() ? "true" : "false";
    if (!v->IsNumber()) return def;
    char buffer[512];  // "%f" of the largest double is 316 characters
    // The integer checks come first so that whole numbers print without decimals. What is left is
    // a double and gets six: 1.5 becomes "1.500000".
    if (v->IsInt()) {
        std::snprintf(buffer, sizeof buffer, "%d", v->GetInt());
    } else if (v->IsInt64()) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v->GetInt64()));
    } else if (v->IsUint64()) {
        std::snprintf(buffer, sizeof buffer, "%llu",
                      static_cast<unsigned long long>(v->GetUint64()));
    } else {
        std::snprintf(buffer, sizeof buffer, "%f", v->GetDouble());
    }
    return buffer;
}

// The reference overloads spare callers the address-of; a value that is not an object still gives
// def, through the check in member().
std::string getJsonStringValue(const rapidjson::Value& object, const char* name,
                               const std::string& def) {
    return getJsonStringValue(&object, name, def);
}
int32_t getJsonInt32Value(const rapidjson::Value& object, const char* name, int32_t def) {
    return getJsonInt32Value(&object, name, def);
}
int64_t getJsonInt64Value(const rapidjson::Value& object, const char* name, int64_t def) {
    return getJsonInt64Value(&object, name, def);
}
uint32_t getJsonUint32Value(const rapidjson::Value& object, const char* name, uint32_t def) {
    return getJsonUint32Value(&object, name, def);
}
uint64_t getJsonUint64Value(const rapidjson::Value& object, const char* name, uint64_t def) {
    return getJsonUint64Value(&object, name, def);
}
double getJsonDoubleValue(const rapidjson::Value& object, const char* name, double def) {
    return getJsonDoubleValue(&object, name, def);
}
bool getJsonBoolValue(const rapidjson::Value& object, const char* name, bool def) {
    return getJsonBoolValue(&object, name, def);
}
bool getJsonBool2Value(const rapidjson::Value& object, const char* name, bool def) {
    return getJsonBool2Value(&object, name, def);
}
