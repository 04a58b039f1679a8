/*
 * Keep decides after each frame how the last picture can be rebuilt later. The picture is either
 * left in the window's image as it is, left there flattened with alpha runs that undo it, or
 * copied into a buffer of its own. Picture rebuilds it from whichever Keep chose, and Reset
 * forgets it.
 */
#include "platform/winsys/x11/KeptPicture.h"

#include <cstring>

namespace orvane::winsys::x11 {

namespace {

void CopyArea(const PixelView& view, const Rect& area, std::uint32_t* target) {
    CopyPixels(view, area, target, view.width, false);
}

}  // namespace

void KeptPicture::Keep(const PixelView& view, const Rect& shown, const std::uint32_t* image, int imageStride,
                       bool flattened, std::optional<std::vector<AlphaRun>>& undoingRuns) {
    const Size size{view.width, view.height};
    const Rect whole{0, 0, size.width, size.height};
    const bool sameImage = mode_ == Mode::kInImage && size_ == size && flattened_ == flattened;
    // The image holds the whole picture in three cases: an unflattened frame covered all of it, an
    // unflattened frame updated the same unflattened image, or a flattened frame brought runs that
    // undo it.
    if ((!flattened && (shown == whole || sameImage)) || (flattened && undoingRuns)) {
        mode_ = Mode::kInImage;
        flattened_ = flattened;
        size_ = size;
        if (flattened)
            alpha_ = std::move(*undoingRuns);
        else
            alpha_.clear();
        copy_.reset();
        return;
    }
    if (mode_ == Mode::kCopied && size_ == size) {
        CopyArea(view, shown, copy_.get());
        return;
    }
    // The picture so far where this frame leaves it, then the frame.
    const bool fromImage = sameImage && shown != whole;
    // Only a flattened image without undoing runs reaches the image path. Picture, called while
    // mode_ still names the image, unflattens it with the old runs. The shown part, which this
    // frame changed, is then taken from the view.
    PixelBuffer copy = fromImage ? Picture(image, imageStride)
                                 : AllocatePixels(static_cast<std::size_t>(size.width) * size.height);
    CopyArea(view, fromImage ? shown : whole, copy.get());
    copy_ = std::move(copy);
    alpha_.clear();
    mode_ = Mode::kCopied;
    size_ = size;
}

void KeptPicture::Reset() {
    mode_ = Mode::kEmpty;
    alpha_.clear();
    copy_.reset();
    size_ = {};
}

PixelBuffer KeptPicture::Picture(const std::uint32_t* image, int imageStride) const {
    const std::size_t width = static_cast<std::size_t>(size_.width);
    PixelBuffer picture = AllocatePixels(width * size_.height);
    if (mode_ == Mode::kEmpty) return picture;
    if (mode_ == Mode::kInImage && flattened_) {
        Unflatten(image, imageStride, alpha_, size_.width, size_.height, picture.get());
        return picture;
    }
    // A copy's stride is its width; the image has its own stride.
    const std::uint32_t* from = mode_ == Mode::kCopied ? copy_.get() : image;
    const std::size_t stride = mode_ == Mode::kCopied ? width : static_cast<std::size_t>(imageStride);
    for (int y = 0; y < size_.height; ++y)
        std::memcpy(picture.get() + y * width, from + y * stride, width * sizeof(std::uint32_t));
    return picture;
}

}  // namespace orvane::winsys::x11
