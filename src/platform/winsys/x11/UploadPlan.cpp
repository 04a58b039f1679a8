#include "platform/winsys/x11/UploadPlan.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace orvane::winsys::x11 {

namespace {

// The one value of all the tile's pixels, if they have one. Each row is compared whole, without
// stopping at the first difference, which lets the compiler compare several pixels at a time.
std::optional<std::uint32_t> PlainValue(const std::uint32_t* pixels, int stride, const Rect& tile) {
    const std::uint32_t value = pixels[static_cast<std::size_t>(tile.top) * stride + tile.left];
    for (int y = tile.top; y < tile.bottom; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
        std::uint32_t differ = 0;
        for (int x = tile.left; x < tile.right; ++x) differ |= row[x] ^ value;
        if (differ) return std::nullopt;
    }
    return value;
}

// The plan of `area` given each tile's value, tiles counted from the area's corner.
template <typename ValueOf>
UploadPlan PlanTiles(const Rect& area, ValueOf valueOf) {
    UploadPlan plan;
    if (area.IsEmpty()) return plan;
    for (int top = area.top; top < area.bottom; top += kPlainTileHeight) {
        const int bottom = std::min(top + kPlainTileHeight, area.bottom);
        // The run of the band being gathered: an image or a fill of one value, from runLeft on.
        int runLeft = area.left;
        std::optional<std::uint32_t> runValue;
        auto close = [&](int right) {
            if (right <= runLeft) return;
            const Rect run{runLeft, top, right, bottom};
            if (runValue)
                plan.fills.push_back({run, *runValue});
            else
                plan.images.push_back(run);
        };
        for (int left = area.left; left < area.right; left += kPlainTileWidth) {
            const Rect tile{left, top, std::min(left + kPlainTileWidth, area.right), bottom};
            const std::optional<std::uint32_t> value = valueOf(tile);
            if (left == area.left) {
                runValue = value;
            } else if (value != runValue) {
                close(left);
                runLeft = left;
                runValue = value;
            }
        }
        close(area.right);
    }
    std::stable_sort(plan.fills.begin(), plan.fills.end(),
                     [](const PlainFill& a, const PlainFill& b) { return a.pixel < b.pixel; });
    return plan;
}

}  // namespace

UploadPlan PlanUpload(const std::uint32_t* pixels, int stride, const Rect& area) {
    return PlanTiles(area, [&](const Rect& tile) { return PlainValue(pixels, stride, tile); });
}

UploadPlan PlanUpload(const PlainTiles& tiles, int width, int height) {
    return PlanTiles(Rect{0, 0, width, height}, [&](const Rect& tile) {
        return tiles.values[static_cast<std::size_t>(tile.top / kPlainTileHeight) * tiles.columns +
                            tile.left / kPlainTileWidth];
    });
}

}  // namespace orvane::winsys::x11
