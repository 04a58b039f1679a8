// The picture an image box shows: a still picture, or an animation whose frames are decoded one
// at a time (a long GIF never holds all its frames). Pictures from outside are capped at
// kMaxPictureSide on either side.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gfx/GifFrames.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/gfx/Surface.h"
#include "platform/text/Bytes.h"

namespace orvane {

class Picture {
  public:
    // None for empty bytes, bytes that are no picture, or a picture beyond the caps.
    static std::optional<Picture> FromBytes(std::span<const std::uint8_t> bytes);
    // A picture made in memory (an icon's, a drawn one): it has no file format.
    static Picture FromSurface(gfx::Surface surface);
    // A still picture the program carries (bytes that live as long as it, checked when it was
    // built), `size` pixels, with the stretch the build made of it for its box: a box that only
    // shows that stretch never needs the pixels, so they are decoded when first asked for.
    static Picture FromCarriedBytes(std::span<const std::uint8_t> bytes, gfx::Size size,
                                    gfx::Surface stretched);

    gfx::ImageFormat Format() const { return format_; }
    gfx::Size Size() const;
    int FrameCount() const;
    // Each frame's delay in hundredths of a second, as stored; empty for a still picture.
    std::vector<int> DelaysCs() const;
    // Frame `index` (from 0) as premultiplied pixels; null when it cannot be decoded.
    const gfx::Surface* Frame(int index);
    // The picture encoded in its own format (an animation: the frame last shown); empty for a
    // picture made in memory.
    ByteArray Encode();

    // A still picture stretched ahead of its first paint (on any thread, before the picture is
    // shared) to the size of the box that shows it, exactly as that box's paint would stretch it
    // onto a clear canvas.
    void PrepareStretch(gfx::Size size);
    // The prepared stretch when it was made for `size`; null otherwise.
    const gfx::Surface* Stretched(gfx::Size size) const;

  private:
    // The still picture's pixels, decoded from carried bytes first.
    const gfx::Surface& Still();

    gfx::ImageFormat format_ = gfx::ImageFormat::kUnknown;
    gfx::Surface still_;
    // Carried bytes not decoded yet, and the size they decode to.
    std::span<const std::uint8_t> carried_;
    gfx::Size carriedSize_;
    std::unique_ptr<gfx::GifFrames> animation_;
    gfx::Surface frame_;
    int frameIndex_ = -1;
    gfx::Surface stretched_;
};

}  // namespace orvane
