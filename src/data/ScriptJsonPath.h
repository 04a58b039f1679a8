// Script-style paths into a ScriptJson value: libraries[3].natives.linux,
// objects['<asset name>'].hash, [2].title.
//
// Grammar: a path is a sequence of steps. A name step is letters, digits, "_", "$" (and
// non-ASCII bytes) not beginning with a digit; every name step after the first follows a ".".
// A bracket step is "[" decimal digits "]" (element n of an array from 0, or the member named
// by those digits), or a quoted name "['...']" / "[\"...\"]" holding any byte but its closing
// quote (no escapes are read). Nothing else is a path: a path is never run as script, so a
// name shaped like script code simply matches nothing or fails to parse.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/ScriptJsonValue.h"

namespace orvane::scriptjson {

struct PathStep {
    std::string_view name;    // the member name (for an index step, its digits)
    std::int64_t index = -1;  // the element number when the name is a canonical array index
    bool bracket = false;
};

// The steps of one path; short paths (all the system's) need no heap memory.
class Path {
  public:
    void push_back(const PathStep& step) {
        if (count_ < inline_.size()) {
            inline_[count_] = step;
        } else {
            overflow_.push_back(step);
        }
        ++count_;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const PathStep& operator[](std::size_t i) const {
        return i < inline_.size() ? inline_[i] : overflow_[i - inline_.size()];
    }
    const PathStep& back() const { return (*this)[count_ - 1]; }

  private:
    std::array<PathStep, 8> inline_;
    std::vector<PathStep> overflow_;
    std::size_t count_ = 0;
};

// nullopt when the path is outside the grammar; a leading bracket step is accepted only when
// `allowLeadingBracket`. The steps point into `text`. An empty text gives no steps.
std::optional<Path> ParsePath(std::string_view text, bool allowLeadingBracket);

// Reading: evaluable is false when a step meets null or no value (or the path did not parse);
// otherwise `value` is the value reached, or null for "no value" (a step into a text, number or
// boolean, a missing member, an element past the end).
struct Lookup {
    bool evaluable = false;
    const Value* value = nullptr;
};
Lookup Find(const Value& root, const Path& steps);

// Writing: evaluates every step but the last and answers the slot the last step names inside
// the value reached, creating the member or growing the array (with null elements) as needed;
// null when the path cannot be evaluated there or the value reached is no array or object.
Value* PrepareSlot(Value& root, const Path& steps);

// The slot of element `index` of an array or the member named by its digits of an object,
// created as PrepareSlot does; null for other values or a negative index into an array.
Value* PrepareElementSlot(Value& container, std::int64_t index);

}  // namespace orvane::scriptjson
