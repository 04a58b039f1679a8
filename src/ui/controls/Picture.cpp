/*
 * Holds a picture in one of three forms: decoded still pixels, a GIF decoded one frame at a time,
 * or carried bytes decoded on first use. FromBytes sniffs the format and either opens GIF frames
 * under the outside caps or decodes a still. Still() turns carried bytes into pixels once. Frame()
 * keeps only the last decoded frame, in one reused surface that Encode also reads. PrepareStretch
 * fills stretched_, which Stretched() returns only for the exact size it was made for.
 */
#include "ui/controls/Picture.h"

#include <cstring>
#include <utility>

#include "ui/core/ImageRoutines.h"
#include "ui/core/SkinDrawing.h"

namespace orvane {

namespace {

// Caps for pictures from outside: each side at most kMaxPictureSide and the pixel count at its
// square, widened to 64 bits before multiplying.
gfx::DecodeLimits OutsideLimits() {
    gfx::DecodeLimits limits;
    limits.maxSide = kMaxPictureSide;
    limits.maxPixels = std::int64_t(kMaxPictureSide) * kMaxPictureSide;
    return limits;
}

}  // namespace

std::optional<Picture> Picture::FromBytes(std::span<const std::uint8_t> bytes) {
    Picture picture;
    picture.format_ = gfx::SniffImageFormat(bytes);
    if (picture.format_ == gfx::ImageFormat::kGif) {
        picture.animation_ = gfx::GifFrames::Open(bytes, OutsideLimits());
        // Frame 0 is decoded here, so a GIF whose first frame fails is refused at once, and that
        // frame stays cached in frame_.
        if (!picture.animation_ || !picture.Frame(0)) return std::nullopt;
        return picture;
    }
    std::optional<gfx::Surface> still = LoadImageFromBytes(bytes);
    if (!still) return std::nullopt;
    picture.still_ = std::move(*still);
    return picture;
}

Picture Picture::FromSurface(gfx::Surface surface) {
    Picture picture;
    picture.still_ = std::move(surface);
    return picture;
}

Picture Picture::FromCarriedBytes(std::span<const std::uint8_t> bytes, gfx::Size size,
                                  gfx::Surface stretched) {
    Picture picture;
    picture.format_ = gfx::SniffImageFormat(bytes);
    picture.carried_ = bytes;
    picture.carriedSize_ = size;
    picture.stretched_ = std::move(stretched);
    return picture;
}

const gfx::Surface& Picture::Still() {
    // carried_ is cleared even when decoding fails, so a failed decode is not retried and leaves
    // still_ as it was, empty for a carried picture.
    if (!carried_.empty()) {
        if (std::optional<gfx::Surface> still = LoadImageFromBytes(carried_)) still_ = std::move(*still);
        carried_ = {};
    }
    return still_;
}

gfx::Size Picture::Size() const {
    if (animation_) return animation_->ScreenSize();
    // A carried picture reports the size given at creation without decoding.
    return carried_.empty() ? still_.size() : carriedSize_;
}

int Picture::FrameCount() const {
    return animation_ ? animation_->FrameCount() : 1;
}

std::vector<int> Picture::DelaysCs() const {
    return animation_ ? animation_->DelaysCs() : std::vector<int>{};
}

const gfx::Surface* Picture::Frame(int index) {
    // A still picture has only frame 0; any other index gives null.
    if (!animation_) return index == 0 ? &Still() : nullptr;
    // The cached frame is returned without decoding again; frameIndex_ starts at -1, so the first
    // request for frame 0 decodes.
    if (index == frameIndex_) return &frame_;
    const gfx::ArgbImage* image = animation_->Frame(index);
    if (!image) return nullptr;
    // One surface for every frame: the pixels are premultiplied into it in place.
    if (frame_.size() != gfx::Size{image->width, image->height}) {
        std::optional<gfx::Surface> made = gfx::Surface::Create(image->width, image->height);
        if (!made) return nullptr;
        frame_ = std::move(*made);
    }
    frame_.Flush();
    for (int y = 0; y < image->height; ++y) {
        gfx::Argb* row = frame_.Row(y);
        // Each row copies width pixels of 4 bytes from the packed source rows, then is
        // premultiplied in place.
        std::memcpy(row, image->pixels.data() + std::size_t(y) * image->width, std::size_t(image->width) * 4);
        gfx::PremultiplyPixels({row, std::size_t(image->width)});
    }
    frame_.MarkDirty();
    frameIndex_ = index;
    return &frame_;
}

ByteArray Picture::Encode() {
    if (format_ == gfx::ImageFormat::kUnknown) return {};
    // An animation encodes its last shown frame, or frame 0 when frameIndex_ is still -1.
    const gfx::Surface* shown = animation_ ? Frame(std::max(frameIndex_, 0)) : &Still();
    if (!shown || shown->empty()) return {};
    return gfx::EncodeImage(gfx::ToArgbImage(*shown), format_);
}

void Picture::PrepareStretch(gfx::Size size) {
    // Animations, empty stills and sizes of 0 or less get no stretch; Still() here may decode
    // carried bytes.
    if (animation_ || Still().empty() || size.width <= 0 || size.height <= 0) return;
    std::optional<gfx::Surface> target = gfx::Surface::Create(size.width, size.height);
    if (!target) return;
    DrawImageFill(*target, &still_, {0, 0, float(size.width), float(size.height)}, std::nullopt, 1, {});
    stretched_ = std::move(*target);
}

const gfx::Surface* Picture::Stretched(gfx::Size size) const {
    // Only an exact size match counts: a stretch made for 200x100 gives null when 200x101 is asked
    // for.
    return !stretched_.empty() && stretched_.size() == size ? &stretched_ : nullptr;
}

}  // namespace orvane
