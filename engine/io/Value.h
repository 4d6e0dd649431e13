#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;
using ValueBytes = std::vector<uint8_t>;

// One node of a property list: null, a truth value, an integer, a real, a text, raw bytes, an
// array or a dictionary. Copies are deep. The as...() accessors convert between the scalar
// kinds where that is meaningful and return the given default otherwise, so a reader can ask
// for what it expects without checking types first.
class Value {
public:
    enum class Type { Null, Boolean, Integer, Double, String, Data, Vector, Map };

    // Scalars convert implicitly so that literals read naturally in tables and tests.
    Value() = default;
    Value(bool v) : _data(v) {}
    Value(int v) : _data(int64_t{v}) {}
    Value(int64_t v) : _data(v) {}
    Value(double v) : _data(v) {}
    Value(const char* v) : _data(std::string(v ? v : "")) {}
    Value(std::string v) : _data(std::move(v)) {}
    explicit Value(ValueBytes v) : _data(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value();

    [[nodiscard]] Type getType() const { return static_cast<Type>(_data.index()); }
    [[nodiscard]] bool isNull() const { return getType() == Type::Null; }

    // Booleans, numbers and the texts "true"/"false"/"yes"/"no"/numbers convert.
    [[nodiscard]] bool asBool(bool def = false) const;
    // Numbers convert (reals truncate toward zero, clamped to the range); texts holding a whole
    // number parse; truth values give 0 or 1.
    [[nodiscard]] int asInt(int def = 0) const;
    [[nodiscard]] int64_t asInt64(int64_t def = 0) const;
    [[nodiscard]] float asFloat(float def = 0.0f) const;
    [[nodiscard]] double asDouble(double def = 0.0) const;
    // Texts as they are; numbers and truth values in their plain text form.
    [[nodiscard]] std::string asString(const std::string& def = {}) const;

    // The stored bytes, array or dictionary; an empty one when the value is of another type.
    [[nodiscard]] const ValueBytes& asData() const;
    [[nodiscard]] const ValueVector& asVector() const;
    [[nodiscard]] const ValueMap& asMap() const;
    // Mutable access; turns a value of another type into an empty container first.
    ValueVector& asVector();
    ValueMap& asMap();

    // Dictionary member lookup: null when absent or when this is not a dictionary.
    [[nodiscard]] const Value* find(std::string_view key) const;
    [[nodiscard]] const Value& operator[](std::string_view key) const;

    bool operator==(const Value& other) const;

    static const Value& null();

private:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, ValueBytes,
                                 std::unique_ptr<ValueVector>, std::unique_ptr<ValueMap>>;

    [[nodiscard]] std::optional<double> numeric() const;

    Storage _data;
};

}  // namespace engine
