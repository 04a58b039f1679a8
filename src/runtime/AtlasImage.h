// A theme's atlas: the pack's PNG decoded to straight ARGB pixels.
#pragma once

#include <cstdint>
#include <memory>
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

// An atlas whose sides are read and whose pixels are not yet: they go into memory the caller
// gives, so that they can be written straight where they are kept.
class AtlasReader {
  public:
    // None for bytes that do not begin as a PNG or whose sides are 0 or above 4096.
    static std::optional<AtlasReader> Open(std::span<const std::uint8_t> png);
    AtlasReader(AtlasReader&&) noexcept;
    AtlasReader& operator=(AtlasReader&&) noexcept;
    ~AtlasReader();

    int width() const { return width_; }
    int height() const { return height_; }
    // Writes every pixel into `argb` (width * height words, rows `width` apart); false when the
    // rest of the bytes is damaged or cut. The pixels are read once: a second call answers false.
    bool ReadInto(std::uint32_t* argb);
    // The pixels as ReadInto gives them, into an atlas of their own; none when damaged or cut.
    std::optional<AtlasImage> ReadImage();

  private:
    struct Png;
    explicit AtlasReader(std::unique_ptr<Png> png);

    std::unique_ptr<Png> png_;
    int width_ = 0;
    int height_ = 0;
};

// None for bytes that are not a complete PNG or whose sides are 0 or above 4096.
std::optional<AtlasImage> DecodeAtlas(std::span<const std::uint8_t> png);

}  // namespace orvane::runtime
