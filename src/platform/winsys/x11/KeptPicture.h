// A translucent window's last picture, kept to show it again when a compositing manager comes
// or goes, at the least cost to each frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/winsys/Backend.h"
#include "platform/winsys/x11/Pixels.h"

namespace orvane::winsys::x11 {

// While a manager composes, the window's image holds the picture unchanged. Without one the
// image holds it flattened over the white backdrop, which each pixel's alpha undoes exactly, so
// only the alpha is kept, as runs (a window's alpha changes seldom along its rows). A picture
// that cannot come back that way (a colour above its pixel's alpha, too many runs, a part
// presented alone) is copied whole instead, as every frame once was.
class KeptPicture {
  public:
    // The most alpha runs worth keeping for a picture of `size`: more cost more than a copy saves.
    static std::size_t MaxRuns(Size size) { return static_cast<std::size_t>(size.width) * size.height / 16; }

    // After `shown` of `view` went into the window's image (of the view's size), flattened or not;
    // `undoingRuns`: the alpha runs read while the whole view was flattened, when they undo it.
    // `image` is read only when `shown` is a part of the view (it may be null otherwise).
    void Keep(const PixelView& view, const Rect& shown, const std::uint32_t* image, int imageStride,
              bool flattened, std::optional<std::vector<AlphaRun>>& undoingRuns);
    void Reset();
    bool empty() const { return mode_ == Mode::kEmpty; }
    Size size() const { return size_; }
    // The kept picture (stride: its width), read with the window's image as Keep last left it.
    PixelBuffer Picture(const std::uint32_t* image, int imageStride) const;

  private:
    enum class Mode { kEmpty, kInImage, kCopied };

    Mode mode_ = Mode::kEmpty;
    bool flattened_ = false;
    Size size_;
    std::vector<AlphaRun> alpha_;  // in the image, flattened
    PixelBuffer copy_;             // copied
};

}  // namespace orvane::winsys::x11
