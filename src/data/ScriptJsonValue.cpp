/*
 * Implements the Value and Object storage and the script language's number texts. A Value is a
 * variant whose alternative order matches Kind; arrays and objects are held through unique_ptr and
 * deep-copied. An Object keeps members in a vector in first-set order. Past kLinearLimit members
 * it adds an open-addressing table of member positions and cached hashes, which IndexOf probes and
 * Slot extends. Member names are turned into valid UTF-8 before every lookup and insertion. The
 * number functions produce the script language's shortest text, a %.13g text and a 13-digit
 * rounding.
 */
#include "data/ScriptJsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>

#include "platform/text/Encoding.h"

namespace orvane::scriptjson {

// ---- Value ----

Value::Value(Array array) : data_(std::make_unique<Array>(std::move(array))) {}
Value::Value(Object object) : data_(std::make_unique<Object>(std::move(object))) {}
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

// Boxed arrays and objects are copied element by element, so the copy shares no storage with
// `other`.
Value::Value(const Value& other) {
    switch (other.kind()) {
        case Kind::kArray:
            data_ = std::make_unique<Array>(other.AsArray());
            break;
        case Kind::kObject:
            data_ = std::make_unique<Object>(other.AsObject());
            break;
        case Kind::kNone:
            break;
        case Kind::kNull:
            data_ = NullTag{};
            break;
        case Kind::kBool:
            data_ = other.AsBool();
            break;
        case Kind::kNumber:
            data_ = other.AsNumber();
            break;
        case Kind::kText:
            data_ = other.AsText();
            break;
    }
}

// The copy is built first, so if copying throws, *this is left unchanged.
Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Reordering either Kind or the variant's alternatives would break this mapping.
Kind Value::kind() const {
    // The variant's alternatives are in Kind's order.
    return static_cast<Kind>(data_.index());
}

// ---- Object ----

Object::Object(const Object& other) : members_(other.members_), index_(other.index_) {}
Object& Object::operator=(const Object& other) {
    if (this != &other) {
        members_ = other.members_;
        index_ = other.index_;
    }
    return *this;
}
Object::~Object() = default;

namespace {
// Stored per slot, so a rehash never reads the names again and most mismatches skip the compare.
std::uint32_t HashName(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}
}  // namespace

// Up to kLinearLimit members there is no table and names are compared in order. Otherwise probing
// starts at hash & mask and steps forward one slot at a time. `hashOut` is written only in the
// indexed case.
std::size_t Object::IndexOf(std::string_view name, std::uint32_t* hashOut) const {
    if (index_.empty()) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (members_[i].first == name) return i;
        }
        return members_.size();
    }
    const std::uint32_t hash = HashName(name);
    if (hashOut) *hashOut = hash;
    const std::size_t mask = index_.size() - 1;
    // The loop ends because Slot keeps the table at most half full, so an empty slot always
    // exists.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const IndexSlot& entry = index_[slot];
        if (entry.position == 0) return members_.size();
        // The cached hash is compared first, so most probes skip the string compare.
        if (entry.hash == hash && members_[entry.position - 1].first == name) return entry.position - 1;
    }
}

void Object::AddToIndex(std::uint32_t position, std::uint32_t hash) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = hash & mask;
    while (index_[slot].position != 0) slot = (slot + 1) & mask;
    // The position is stored plus one, so a zero-initialized slot reads as empty.
    index_[slot] = IndexSlot{position + 1, hash};
}

// Swaps in a zeroed table of slotCount slots, which must be a power of two for the mask. On the
// first build, every member name is hashed. Later builds reinsert from the cached hashes.
void Object::Rehash(std::size_t slotCount) {
    std::vector<IndexSlot> old(slotCount);
    old.swap(index_);
    if (old.empty()) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            AddToIndex(static_cast<std::uint32_t>(i), HashName(members_[i].first));
        }
        return;
    }
    for (const IndexSlot& entry : old) {
        if (entry.position != 0) AddToIndex(entry.position - 1, entry.hash);
    }
}

namespace {

// Names are held as valid UTF-8, as the script engine holds them (a bad byte is U+FFFD): names
// that differ only in bad bytes name one member, so a document written out reads back whole.
std::string_view ValidName(std::string_view name, std::string& scratch) {
    // A valid name is returned as a view of itself without a copy. An invalid one is rewritten
    // into `scratch`, which is why each caller keeps `scratch` alive while using the result.
    if (text::IsValidUtf8(name)) return name;
    scratch = text::SanitizeUtf8(name);
    return scratch;
}

}  // namespace

Value* Object::Find(std::string_view name) {
    std::string scratch;
    const std::size_t i = IndexOf(ValidName(name, scratch));
    return i < members_.size() ? &members_[i].second : nullptr;
}

const Value* Object::Find(std::string_view name) const {
    std::string scratch;
    const std::size_t i = IndexOf(ValidName(name, scratch));
    return i < members_.size() ? &members_[i].second : nullptr;
}

// An existing member is found without building a std::string; only a new name is copied.
Value& Object::Slot(std::string_view name) {
    std::string scratch;
    name = ValidName(name, scratch);
    const std::size_t i = IndexOf(name);
    if (i < members_.size()) return members_[i].second;
    // The rvalue overload validates and searches once more before appending.
    return Slot(std::string(name));
}

Value& Object::Slot(std::string&& name) {
    if (!text::IsValidUtf8(name)) name = text::SanitizeUtf8(name);
    // When the object is unindexed the hash stays 0, but it is then unused: Rehash(32) hashes
    // every name itself.
    std::uint32_t hash = 0;  // set by IndexOf when the object is indexed
    const std::size_t i = IndexOf(name, &hash);
    if (i < members_.size()) return members_[i].second;
    if (members_.empty()) members_.reserve(4);
    members_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(name)),
                          std::forward_as_tuple());
    const std::size_t count = members_.size();
    // Example: the 9th member triggers Rehash(32). The 17th gives 34 > 32, so the table doubles to
    // 64 before the new member is added.
    if (count > kLinearLimit) {
        if (index_.empty()) {
            Rehash(32);  // indexes every member, the new one included
        } else {
            if (count * 2 > index_.size()) Rehash(index_.size() * 2);  // keep the table at most half full
            AddToIndex(static_cast<std::uint32_t>(count - 1), hash);
        }
    }
    return members_.back().second;
}

// ---- Number texts ----

void AppendNumberText(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    if (value == 0) {
        out += '0';  // -0 is written 0
        return;
    }
    char buf[40];
    // Scientific format with no precision gives the shortest digits that read back as the same
    // double.
    const char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    // buf holds [-]d[.ddd]e(+|-)xx; take the digits and the decimal exponent apart.
    const char* p = buf;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    std::string digits;
    while (*p != 'e') {
        if (*p != '.') digits += *p;
        ++p;
    }
    ++p;  // 'e'
    // from_chars for integers rejects a leading '+', so it is skipped. A '-' is parsed as part of
    // the number.
    if (*p == '+') ++p;
    int exponent = 0;
    std::from_chars(p, end, exponent);
    // k is the count of significant digits and n is the position of the decimal point. For 123.5
    // the text "1.235e+02" gives digits "1235", k=4, n=3, so the second branch writes "123.5". For
    // 1200 the text "1.2e+03" gives k=2, n=4, so the first branch writes "1200".
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // the decimal point sits after n digits
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        // 1e21 gives n=22 and is written "1e+21".
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
}

std::string NumberText(double value) {
    std::string out;
    AppendNumberText(out, value);
    return out;
}

std::string Format13g(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[48];
    // General format with precision 13 matches %.13g for finite values, and to_chars never
    // consults the locale.
    char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 13).ptr;
    return std::string(buf, end);
}

double Round13(double value) {
    if (!std::isfinite(value)) return value;
    char buf[48];
    // Twelve digits after the point make 13 significant digits. For example 0.30000000000000004
    // becomes "3.000000000000e-01", which reads back as 0.3.
    const char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 12).ptr;
    double rounded = value;
    std::from_chars(buf, end, rounded);
    return rounded;
}

}  // namespace orvane::scriptjson
