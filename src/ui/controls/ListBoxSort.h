// Sort keys of list cells and the stable sort of a list's rows by one column.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "ui/controls/ListBox.h"

namespace orvane {

// What a text that reads as no date sorts as: before every date.
inline constexpr std::int64_t kNoDate = std::numeric_limits<std::int64_t>::min();

// The leading whole number of a text (spaces, an optional sign, digits); 0 when there is none,
// held at the 64-bit limits when too long.
std::int64_t NumberSortKey(std::string_view text);
// Seconds since 1860-12-30 00:00:00 of a date "Y-M-D" with an optional time "h:m[:s]" (any
// non-digit separators, so "2023/6/7 9:05", "2023-06-07T09:05:00+00:00" and "2023年6月7日" read);
// what follows the seconds is ignored. kNoDate for anything else.
std::int64_t DateSortKey(std::string_view text);

// Orders the rows by the cell of the column (0-based) as a stable sort, the same order a
// repeated exchange of out-of-order neighbours gives: text by the fixed-locale collation
// (direction 1 ascending, 2 descending, anything else keeps the order), numbers and dates
// ascending for direction 1 and descending otherwise. Sets each row's sortKey for those kinds.
void SortListRows(std::vector<ListRow>& rows, std::size_t column, std::int32_t direction, std::int32_t kind);

}  // namespace orvane
