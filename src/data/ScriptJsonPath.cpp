/*
 * Turns script-style path text into steps and walks them over a Value, either to read or to
 * prepare a place to write. ParsePath splits the text into PathStep entries whose names are views
 * into that text, so the text must outlive the Path. It also gives each step the array index its
 * name spells, or -1. Find follows the steps read-only. PrepareSlot follows all but the last step
 * the same way, then hands the last step to SlotIn, which creates an object member or grows an
 * array.
 */
#include "data/ScriptJsonPath.h"

#include <string>

namespace orvane::scriptjson {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes at or above 0x80 are accepted one by one without decoding, so a non-ASCII name passes
// whole whatever its encoding.
bool IsNameByte(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Arrays are addressed by canonical decimal names ("0", "17"; not "01", not "-1").
constexpr std::int64_t kMaxIndex = 0xFFFFFFFE;
// 1 << 24 is 16,777,216; a write to an array element at or past it is refused by SlotIn.
constexpr std::int64_t kMaxGrownIndex = 1 << 24;
// Gives -1 for any name that is not canonical: "17" gives 17, while "017", "" and "-1" give -1.
// "4294967295" has ten digits but exceeds kMaxIndex (4294967294), so it also gives -1. The
// ten-digit limit keeps the loop far from int64 overflow.
std::int64_t CanonicalIndex(std::string_view name) {
    if (name.empty() || name.size() > 10 || (name.size() > 1 && name[0] == '0')) return -1;
    std::int64_t n = 0;
    for (char c : name) {
        if (!IsDigit(c)) return -1;
        n = n * 10 + (c - '0');
    }
    return n <= kMaxIndex ? n : -1;
}

// The step applied to a container: a pointer to the value, or null for no value.
const Value* StepInto(const Value& container, const PathStep& step) {
    // An object is searched by the step's name even for a bracket step, so "[3]" finds the member
    // named "3".
    if (container.kind() == Kind::kObject) return container.AsObject().Find(step.name);
    if (container.kind() == Kind::kArray) {
        const Array& array = container.AsArray();
        // A name that is not an index (index -1) or an index past the end gives no value, not a
        // failure.
        if (step.index < 0 || static_cast<std::uint64_t>(step.index) >= array.size()) return nullptr;
        return &array[static_cast<std::size_t>(step.index)];
    }
    return nullptr;
}

Value* SlotIn(Value& container, std::string_view name, std::int64_t index) {
    // For an object, Slot appends the member when it is absent, so any name can be written.
    if (container.kind() == Kind::kObject) return &container.AsObject().Slot(name);
    // Growing an array to a far index would fill memory with null elements: such a write is refused.
    if (container.kind() != Kind::kArray || index < 0 || index >= kMaxGrownIndex) return nullptr;
    Array& array = container.AsArray();
    const auto i = static_cast<std::size_t>(index);
    while (array.size() <= i) array.push_back(Value::Null());
    return &array[i];
}

}  // namespace

std::optional<Path> ParsePath(std::string_view text, bool allowLeadingBracket) {
    Path steps;
    std::size_t i = 0;
    while (i < text.size()) {
        PathStep step;
        if (text[i] == '[') {
            if (steps.empty() && !allowLeadingBracket) return std::nullopt;
            step.bracket = true;
            ++i;
            if (i < text.size() && (text[i] == '\'' || text[i] == '"')) {
                const char quote = text[i++];
                const std::size_t close = text.find(quote, i);
                // The closing quote must be followed at once by ']'. No escapes are read, so a
                // name holding its own quote character cannot be written this way.
                if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ']') {
                    return std::nullopt;
                }
                step.name = text.substr(i, close - i);
                // Skips both the closing quote and the ']'.
                i = close + 2;
            } else {
                const std::size_t start = i;
                while (i < text.size() && IsDigit(text[i])) ++i;
                // Rejects "[]", a non-digit inside the brackets and a missing ']'.
                if (i == start || i >= text.size() || text[i] != ']') return std::nullopt;
                step.name = text.substr(start, i - start);
                ++i;
                // "[007]" names element 7 as the script language reads the number.
                while (step.name.size() > 1 && step.name[0] == '0') step.name.remove_prefix(1);
            }
        } else {
            // Only the first name step may stand without a leading '.'; after a bracket or a name,
            // "a b" or "[0]x" fails here.
            if (!steps.empty()) {
                if (text[i] != '.') return std::nullopt;
                ++i;
            }
            const std::size_t start = i;
            while (i < text.size() && IsNameByte(text[i])) ++i;
            // An empty name fails, as in "a..b" or a trailing '.'. So does a name starting with a
            // digit.
            if (i == start || IsDigit(text[start])) return std::nullopt;
            step.name = text.substr(start, i - start);
        }
        // Quoted names get an index too, so "['3']" also addresses element 3 of an array.
        step.index = CanonicalIndex(step.name);
        steps.push_back(step);
    }
    return steps;
}

// Each step is taken only from a present value. With root {"a":null}, "a" is evaluable with value
// pointing at the null, "c" is evaluable with value null, and "a.b" or "c.d" is not evaluable. An
// empty path answers the root itself.
Lookup Find(const Value& root, const Path& steps) {
    const Value* current = &root;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (current == nullptr || current->kind() <= Kind::kNull) return {};
        current = StepInto(*current, steps[i]);
    }
    return {true, current};
}

Value* PrepareSlot(Value& root, const Path& steps) {
    // The root itself is never a writable slot.
    if (steps.empty()) return nullptr;
    Value* current = &root;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (current == nullptr || current->kind() <= Kind::kNull) return nullptr;
        // The read-only walk is reused. The pointer it returns leads into `root`, which the caller
        // passed as non-const.
        current = const_cast<Value*>(StepInto(*current, steps[i]));
    }
    // A missing intermediate value refuses the write. A reached value that is neither array nor
    // object is refused by SlotIn.
    if (current == nullptr) return nullptr;
    return SlotIn(*current, steps.back().name, steps.back().index);
}

Value* PrepareElementSlot(Value& container, std::int64_t index) {
    // An object gets a member named by the decimal digits: 7 gives "7", and -5 gives "-5".
    if (container.kind() == Kind::kObject) return &container.AsObject().Slot(std::to_string(index));
    // For arrays only the index matters, so no name is passed.
    return SlotIn(container, {}, index);
}

}  // namespace orvane::scriptjson
