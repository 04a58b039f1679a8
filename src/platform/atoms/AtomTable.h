// The process's local atom table: short texts named by 16-bit numbers, compared without regard
// to ASCII case. String atoms run from 0xC000 up. Safe from any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane::atoms {

// Error codes as the toolkit reports them.
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;

inline constexpr std::uint16_t kFirstStringAtom = 0xC000;
// Longest text an atom can name.
inline constexpr std::size_t kMaxAtomLength = 255;

struct AtomResult {
    std::uint16_t atom = 0;  // 0 on failure
    std::uint32_t error = 0;
};

// Sizes the table's hash (a hint; the table grows as needed).
void InitAtomTable(int buckets);
// 0 when the text has no atom.
std::uint16_t FindAtom(std::string_view name);
// The text's atom, made on first use: an empty or too long text and a full table fail.
AtomResult AddAtom(std::string_view name);

}  // namespace orvane::atoms
