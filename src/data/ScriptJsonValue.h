// The value model behind ScriptJson documents: the values of a script language's JSON
// (numbers are doubles), objects that keep their members in the order each was first set,
// and a state for "no value" (a missing member, an element past the end, a member whose
// value was unset). Texts are UTF-8 byte strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orvane::scriptjson {

class Object;
class Value;
using Array = std::vector<Value>;

enum class Kind : std::uint8_t { kNone, kNull, kBool, kNumber, kText, kArray, kObject };

// A deep-copying value. Arrays and objects are boxed so a Value stays small.
class Value {
  public:
    Value() = default;  // no value
    static Value Null() { return Value(Kind::kNull); }
    explicit Value(bool b) : data_(b) {}
    explicit Value(double n) : data_(n) {}
    explicit Value(std::string text) : data_(std::move(text)) {}
    explicit Value(Array array);
    explicit Value(Object object);

    Value(const Value& other);
    Value& operator=(const Value& other);
    Value(Value&&) noexcept;
    Value& operator=(Value&&) noexcept;
    ~Value();

    Kind kind() const;
    bool IsNone() const { return kind() == Kind::kNone; }
    // A value other than null or no value.
    bool IsPresent() const { return kind() > Kind::kNull; }

    bool AsBool() const { return std::get<bool>(data_); }
    double AsNumber() const { return std::get<double>(data_); }
    const std::string& AsText() const { return std::get<std::string>(data_); }
    const Array& AsArray() const { return *std::get<std::unique_ptr<Array>>(data_); }
    Array& AsArray() { return *std::get<std::unique_ptr<Array>>(data_); }
    const Object& AsObject() const { return *std::get<std::unique_ptr<Object>>(data_); }
    Object& AsObject() { return *std::get<std::unique_ptr<Object>>(data_); }

  private:
    struct NullTag {};
    explicit Value(Kind) : data_(NullTag{}) {}
    std::variant<std::monostate, NullTag, bool, double, std::string, std::unique_ptr<Array>,
                 std::unique_ptr<Object>>
        data_;
};

// Members in first-set order. Lookup is by a hash index once the object holds more than a
// handful of members, so reading every member of a large object by name stays linear overall.
class Object {
  public:
    Object() = default;
    Object(const Object& other);
    Object& operator=(const Object& other);
    Object(Object&&) noexcept = default;
    Object& operator=(Object&&) noexcept = default;
    ~Object();

    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    const std::vector<std::pair<std::string, Value>>& members() const { return members_; }

    Value* Find(std::string_view name);
    const Value* Find(std::string_view name) const;
    // The member's value slot: an existing member keeps its place, a new one goes last.
    Value& Slot(std::string_view name);
    Value& Slot(std::string&& name);

  private:
    static constexpr std::size_t kLinearLimit = 8;
    struct IndexSlot {
        std::uint32_t position = 0;  // member position + 1; 0 marks an empty slot
        std::uint32_t hash = 0;
    };
    // members_.size() when absent; `hashOut` receives the name's hash when the object is indexed.
    std::size_t IndexOf(std::string_view name, std::uint32_t* hashOut = nullptr) const;
    void AddToIndex(std::uint32_t position, std::uint32_t hash);
    void Rehash(std::size_t slotCount);

    std::vector<std::pair<std::string, Value>> members_;
    // Open addressing with linear probing; built once the object passes kLinearLimit members.
    std::vector<IndexSlot> index_;
};

// The script language's number text: shortest digits that read back as the same double,
// plain notation from 1e-6 up to 1e21, exponent notation outside ("1e+21", "1.5e-7").
// Not-finite values give "NaN", "Infinity" or "-Infinity".
std::string NumberText(double value);
void AppendNumberText(std::string& out, double value);
// The C format "%.13g", independent of the locale.
std::string Format13g(double value);
// The value rounded to 13 significant digits.
double Round13(double value);

}  // namespace orvane::scriptjson
