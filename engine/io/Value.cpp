/*
 * Converts, copies, compares and looks up the nodes of a property tree. Scalars sit directly in
 * the variant, while arrays and dictionaries are held through a unique_ptr, so copying and
 * comparing have to follow that pointer by hand. Integer reads first try an exact route; other
 * conversions to a number rest on numeric(), which gives a double or nothing, and nothing means
 * the caller's default. Reading a container or a member that is not there yields a shared empty
 * object, so chained reads need no checks in between.
 */
#include "engine/io/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// The const accessors return references to these when the kind does not match, so one object
// serves every such call and no temporary is exposed.
const ValueBytes kEmptyBytes;
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Whole-text parses only: "12abc" is not a number.
std::optional<int64_t> parseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtoll leaves errno alone on success, so an ERANGE from an earlier call would otherwise be
    // taken for an overflow here.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || end == text.c_str() || *end != '\0') return std::nullopt;
    return static_cast<int64_t>(v);
}

// Takes whole texts too, but has no range check: "1e999" comes back as infinity, which clampToInt
// later turns into the largest integer.
std::optional<double> parseReal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return v;
}

template <typename Int>
Int clampToInt(double v, Int def) {
    if (std::isnan(v)) return def;
    constexpr auto lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr auto hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (v <= lo) return std::numeric_limits<Int>::min();
    // For int64_t, hi rounds up to 2^63, one past the largest value, so the test has to include
    // equality: a v of exactly 2^63 would otherwise reach the cast, which is undefined for it.
    // Reals in between lose their fraction, so -2.7 gives -2.
    if (v >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

}  // namespace

Value::Value(ValueVector v) : _data(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _data(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) {
    *this = other;
}

// Clones by kind, since a unique_ptr cannot be copied. Copying a container copies its elements
// through the copy constructor, which comes back here, so the whole tree below is duplicated.
Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    switch (other.getType()) {
        case Type::Vector:
            _data = std::make_unique<ValueVector>(other.asVector());
            break;
        case Type::Map:
            _data = std::make_unique<ValueMap>(other.asMap());
            break;
        case Type::Null:
            _data = std::monostate{};
            break;
        case Type::Boolean:
            _data = std::get<bool>(other._data);
            break;
        case Type::Integer:
            _data = std::get<int64_t>(other._data);
            break;
        case Type::Double:
            _data = std::get<double>(other._data);
            break;
        case Type::String:
            _data = std::get<std::string>(other._data);
            break;
        case Type::Data:
            _data = std::get<ValueBytes>(other._data);
            break;
    }
    return *this;
}

Value::~Value() = default;

const Value& Value::null() {
    // Built on first use, so initialisers of other static objects can call this too.
    static const Value kNull;
    return kNull;
}

std::optional<double> Value::numeric() const {
    switch (getType()) {
        case Type::Boolean:
            return std::get<bool>(_data) ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<int64_t>(_data));
        case Type::Double:
            return std::get<double>(_data);
        case Type::String:
            return parseReal(std::get<std::string>(_data));
        default:
            return std::nullopt;
    }
}

bool Value::asBool(bool def) const {
    if (getType() == Type::String) {
        const auto& s = std::get<std::string>(_data);
        if (s == "true" || s == "YES" || s == "yes") return true;
        if (s == "false" || s == "NO" || s == "no") return false;
    }
    // Texts other than the listed words are tried as numbers: "2.5" is true, "0" is false, and
    // "TRUE" yields def.
    const auto n = numeric();
    return n ? *n != 0.0 : def;
}

int64_t Value::asInt64(int64_t def) const {
    if (getType() == Type::Integer) return std::get<int64_t>(_data);
    if (getType() == Type::String) {
        // Exact for large integers, which a detour through double would round.
        if (auto i = parseInteger(std::get<std::string>(_data))) return *i;
    }
    // "12.7" fails the integer parse and arrives here, giving 12; "99999999999999999999" overflows
    // that parse and is clamped to the largest int64_t.
    const auto n = numeric();
    return n ? clampToInt<int64_t>(*n, def) : def;
}

int Value::asInt(int def) const {
    std::optional<int64_t> exact;
    if (getType() == Type::Integer) exact = std::get<int64_t>(_data);
    if (getType() == Type::String) exact = parseInteger(std::get<std::string>(_data));
    // The range is checked in 64 bits before narrowing, so with a 32-bit int 3000000000 gives
    // 2147483647 instead of wrapping.
    if (exact) {
        if (*exact < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        if (*exact > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        return static_cast<int>(*exact);
    }
    const auto n = numeric();
    return n ? clampToInt<int>(*n, def) : def;
}

double Value::asDouble(double def) const {
    const auto n = numeric();
    return n ? *n : def;
}

float Value::asFloat(float def) const {
    const auto n = numeric();
    return n ? static_cast<float>(*n) : def;
}

std::string Value::asString(const std::string& def) const {
    char buffer[32];
    switch (getType()) {
        case Type::String:
            return std::get<std::string>(_data);
        case Type::Boolean:
            return std::get<bool>(_data) ? "true" : "false";
        case Type::Integer:
            std::snprintf(buffer, sizeof buffer, "%lld",
                          static_cast<long long>(std::get<int64_t>(_data)));
            return buffer;
        case Type::Double:
            // Shortest text that reads back to the same double.
            for (int precision = 6; precision <= 17; ++precision) {
                // 0.1 is done at 6 digits, one third needs 16, and 17 are enough for every finite
                // double. NaN equals nothing, itself included, so its loop runs to the end and the
                // last text is used.
                std::snprintf(buffer, sizeof buffer, "%.*g", precision, std::get<double>(_data));
                if (std::strtod(buffer, nullptr) == std::get<double>(_data)) break;
            }
            return buffer;
        default:
            return def;
    }
}

const ValueBytes& Value::asData() const {
    if (getType() == Type::Data) return std::get<ValueBytes>(_data);
    return kEmptyBytes;
}

const ValueVector& Value::asVector() const {
    if (getType() == Type::Vector) return *std::get<std::unique_ptr<ValueVector>>(_data);
    return kEmptyVector;
}

const ValueMap& Value::asMap() const {
    if (getType() == Type::Map) return *std::get<std::unique_ptr<ValueMap>>(_data);
    return kEmptyMap;
}

ValueVector& Value::asVector() {
    // The old content is dropped, so calling this on a text or a dictionary loses what it held.
    if (getType() != Type::Vector) _data = std::make_unique<ValueVector>();
    return *std::get<std::unique_ptr<ValueVector>>(_data);
}

ValueMap& Value::asMap() {
    if (getType() != Type::Map) _data = std::make_unique<ValueMap>();
    return *std::get<std::unique_ptr<ValueMap>>(_data);
}

const Value* Value::find(std::string_view key) const {
    if (getType() != Type::Map) return nullptr;
    const auto& map = asMap();
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// A missing member and a stored null look the same here, while find() tells them apart by
// returning nullptr only for the missing one.
const Value& Value::operator[](std::string_view key) const {
    const Value* found = find(key);
    return found ? *found : null();
}

bool Value::operator==(const Value& other) const {
    // Kinds are compared before contents, so integer 1 and real 1.0 are not equal.
    if (getType() != other.getType()) return false;
    // Comparing the variants directly would compare the addresses in the unique_ptrs, so
    // containers are compared element by element instead.
    switch (getType()) {
        case Type::Vector:
            return asVector() == other.asVector();
        case Type::Map:
            return asMap() == other.asMap();
        default:
            return _data == other._data;
    }
}

}  // namespace engine
