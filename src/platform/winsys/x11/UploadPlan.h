// Which parts of a frame go to the server as pixels and which as plain fills.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/winsys/Geometry.h"

namespace orvane::winsys::x11 {

// A rectangle whose pixels all equal `pixel`.
struct PlainFill {
    Rect rect;
    std::uint32_t pixel = 0;
    friend bool operator==(const PlainFill&, const PlainFill&) = default;
};

// An area of a frame split for sending through the connection: a fill costs the server next to
// nothing, an uploaded pixel costs it four bytes to read and copy. Together they cover the area
// exactly once.
struct UploadPlan {
    std::vector<PlainFill> fills;  // ordered by pixel, so that each value is set once
    std::vector<Rect> images;
};

// Tiles of this size (the last ones of a row or column cut by the area) are sent as a fill when
// all their pixels are equal; neighbouring tiles of a band that go the same way are merged.
inline constexpr int kPlainTileWidth = 32;
inline constexpr int kPlainTileHeight = 16;

// The one value of each tile of a whole picture (none: its pixels differ), row by row: what
// PlanUpload finds in them, gathered beforehand.
struct PlainTiles {
    int columns = 0;
    std::vector<std::optional<std::uint32_t>> values;
};

// Splits `area` of the pixels (`stride` pixels per row) into fills and images.
UploadPlan PlanUpload(const std::uint32_t* pixels, int stride, const Rect& area);
// The same for a whole `width` x `height` picture from its tiles' values.
UploadPlan PlanUpload(const PlainTiles& tiles, int width, int height);

}  // namespace orvane::winsys::x11
