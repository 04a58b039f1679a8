// A theme's atlas: the pack's PNG decoded to straight ARGB pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvane::runtime {

inline constexpr int kMaxAtlasSide = 4096;

struct AtlasImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, rows `width` apart
};

// None for bytes that are not a complete PNG or whose sides are 0 or above 4096.
std::optional<AtlasImage> DecodeAtlas(std::span<const std::uint8_t> png);

}  // namespace orvane::runtime
