/*
 * Turns cell texts into sort keys and reorders a list's rows by one column. Text is compared by
 * collation keys; numbers and dates are compared by 64-bit keys stored in each row's sortKey. Each
 * row's key is computed once, a vector of indices is stable-sorted, and the rows are then moved
 * into their new order in one pass. SortByColumn resets the selection, the hot row, the scroll
 * position and the column arrows around the sort, then refills the row cache and repaints.
 */
#include "ui/controls/ListBoxSort.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <numeric>
#include <string>

#include "platform/text/Collation.h"

namespace orvane {

// "  -42abc" gives -42, "+7" gives 7, and "abc" or "" gives 0.
std::int64_t NumberSortKey(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // The test runs before the multiply: if value * 10 + digit would pass the maximum, the key
        // is held at the limit for its sign.
        if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// "2023/6/7 9:05" gives the parts 2023, 6, 7, 9 and 5; the count is 5, so the seconds stay 0.
std::int64_t DateSortKey(std::string_view text) {
    // Up to six runs of digits: year, month, day, hour, minute, second.
    std::array<std::int64_t, 6> parts{};
    std::size_t count = 0, i = 0;
    while (i < text.size() && count < parts.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        std::int64_t value = 0;
        std::size_t digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
            if (digits < 9) value = value * 10 + (text[i] - '0');
        parts[count++] = value;
    }
    // A count of 4 is rejected because an hour with no minute is not a time; counts of 3, 5 and 6
    // pass.
    if (count < 3 || count == 4) return kNoDate;
    const auto [year, month, day, hour, minute, second] = parts;
    if (year > 32767 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        return kNoDate;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(int(year)), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    // Days that do not exist in their month, such as February 30, are rejected here after the
    // range checks above.
    if (!date.ok()) return kNoDate;
    constexpr year_month_day kEpoch{std::chrono::year(1860), December, std::chrono::day(30)};
    // 1860-12-30 itself gives day 0, and earlier dates give negative keys.
    const std::int64_t days = (sys_days(date) - sys_days(kEpoch)).count();
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

void SortListRows(std::vector<ListRow>& rows, std::size_t column, std::int32_t direction, std::int32_t kind) {
    if (rows.size() < 2) return;
    auto cell = [column](const ListRow& row) -> std::string_view {
        return column < row.texts.size() ? std::string_view(row.texts[column]) : std::string_view();
    };
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (kind == kSortText) {
        // Any other direction leaves the rows untouched, before any keys are built.
        if (direction != 1 && direction != 2) return;
        // The collator is built once and shared by every later text sort.
        static const text::Collator collator("zh");
        std::vector<std::string> keys;
        keys.reserve(rows.size());
        for (const ListRow& row : rows) keys.push_back(collator.SortKey(cell(row)));
        // Descending swaps the operands instead of negating the comparison, so rows with equal
        // keys keep their original order in both directions.
        if (direction == 1)
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        else
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return keys[b] < keys[a]; });
    } else {
        for (ListRow& row : rows)
            row.sortKey = kind == kSortDate ? DateSortKey(cell(row)) : NumberSortKey(cell(row));
        // For numbers and dates, any direction other than 1 sorts in descending order.
        if (direction == 1)
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return rows[a].sortKey < rows[b].sortKey; });
        else
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return rows[b].sortKey < rows[a].sortKey; });
    }
    std::vector<ListRow> sorted;
    sorted.reserve(rows.size());
    // Each row is moved exactly once, so `rows` must not be used until it is replaced on the next
    // line.
    for (const std::size_t index : order) sorted.push_back(std::move(rows[index]));
    rows = std::move(sorted);
}

// The current row, the selected rows and the hot row all go back to normal, because the same index
// would point at a different row after the sort. The selection is cleared even when a text sort
// leaves the order unchanged.
void ListBox::SortByColumn(std::int32_t column, std::int32_t direction, std::int32_t kind) {
    if (!Column(column) || RowCount() < 2) return;
    if (ListRow* current = MutableRow(currentRow_)) current->state = kRowNormal;
    for (const std::int32_t row : selection_)
        if (ListRow* r = MutableRow(row)) r->state = kRowNormal;
    selection_.clear();
    // Rows move: no row stays hot under a pointer that has not moved.
    if (ListRow* hot = MutableRow(hotRow_); hot && hot->state == kRowHot) hot->state = kRowNormal;
    hotRow_ = 0;
    for (ListColumn& c : columns_) c.sortState = 0;
    SortListRows(rows_, std::size_t(column - 1), direction, kind);
    // Only the sorted column's arrow shows; it takes the direction value as given.
    columns_[std::size_t(column - 1)].sortState = direction;
    vScrollBar_.Position(0, true);
    scrollY_ = 0;
    topRow_ = 1;
    // The cache is rebuilt from the top without per-row commits, and a single Paint then shows the
    // result.
    for (std::int32_t row = 1; row <= visibleRows_ + 1; ++row) DrawRow(row, false);
    Paint();
}

}  // namespace orvane
