#include "platform/winsys/x11/Pixels.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace orvane::winsys::x11 {

namespace {

std::uint32_t OverBackdrop(std::uint32_t p) {
    const std::uint32_t transparency = 255 - (p >> 24);
    std::uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel =
            ((p >> shift) & 0xFF) + ((((kBackdrop >> shift) & 0xFF) * transparency + 127) / 255);
        out |= (channel > 255 ? 255 : channel) << shift;
    }
    return out;
}

// A separate loop over rows that never overlap, so the compiler may process several pixels at once.
void FlattenRow(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int count) {
    for (int x = 0; x < count; ++x) to[x] = OverBackdrop(from[x]);
}

}  // namespace

void CopyPixels(const PixelView& view, const Rect& area, std::uint32_t* target, int targetStride,
                bool flatten) {
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* from = view.pixels + static_cast<std::size_t>(y) * view.stride;
        std::uint32_t* to = target + static_cast<std::size_t>(y) * targetStride;
        if (!flatten) {
            if (area.left < area.right)
                std::memcpy(to + area.left, from + area.left,
                            static_cast<std::size_t>(area.right - area.left) * sizeof(std::uint32_t));
            continue;
        }
        FlattenRow(from + area.left, to + area.left, area.right - area.left);
    }
}

void PrefaultForWriting(void* data, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

Region OutlineFromAlpha(const PixelView& view) {
    Region region;
    std::vector<Rect> previousRow;  // open rectangles that may grow downwards
    for (int y = 0; y < view.height; ++y) {
        std::vector<Rect> row;
        const std::uint32_t* line = view.pixels + static_cast<std::size_t>(y) * view.stride;
        for (int x = 0; x < view.width;) {
            if ((line[x] >> 24) < kOutlineAlpha) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < view.width && (line[x] >> 24) >= kOutlineAlpha) ++x;
            row.push_back({start, y, x, y + 1});
        }
        // A row with the same runs as the one above extends its rectangles.
        bool same = row.size() == previousRow.size();
        for (std::size_t i = 0; same && i < row.size(); ++i)
            same = row[i].left == previousRow[i].left && row[i].right == previousRow[i].right;
        if (same && !row.empty()) {
            for (Rect& open : previousRow) open.bottom = y + 1;
        } else {
            region.insert(region.end(), previousRow.begin(), previousRow.end());
            previousRow = std::move(row);
        }
    }
    region.insert(region.end(), previousRow.begin(), previousRow.end());
    return region;
}

}  // namespace orvane::winsys::x11
