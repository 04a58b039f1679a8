/*
 * Implements a button whose faces are cells of one strip picture, split by frame count and gap.
 * FrameFor maps the paint state to a cell index, StripFrame turns that index into a pixel
 * rectangle, and BackgroundHook fills the control bounds from it with the draw mode and grid
 * margins. Unlike ImageButton, the strip is decoded as soon as it is set. Focus messages are
 * swallowed, and the disabled cell is used only when there are more than three frames.
 */
#include "ui/controls/ImageListButton.h"

#include "platform/winsys/Message.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/ImageButton.h"
#include "ui/core/SkinDrawing.h"

namespace orvane {

namespace {

// The index of the fourth cell; it counts as the disabled frame only when frameCount_ exceeds it.
constexpr std::int32_t kDisabledFrame = 3;

}  // namespace

// Cells may be fractional, and each position is truncated. A strip 100 wide with 3 frames and gap
// 2 has cells of 33.33, so index 2 gives x 66 and width 31.
std::optional<gfx::Rect> StripFrame(gfx::Size strip, std::int32_t frameCount, std::int32_t gap,
                                    std::int32_t index) {
    // Also keeps the division below from running with a zero count.
    if (frameCount <= 0) return std::nullopt;
    const double cell = static_cast<double>(strip.width) / frameCount;
    return gfx::Rect{static_cast<int>(index * cell), 0, static_cast<int>(cell - gap), strip.height};
}

std::vector<std::uint8_t> ImageListButton::StripImage(std::optional<std::span<const std::uint8_t>> bytes) {
    // Decoded immediately. Bytes that are no picture leave no strip, and the read then answers
    // empty.
    if (bytes) {
        strip_ = LoadButtonPicture(*bytes);
        Redraw();
    }
    return strip_ ? strip_->bytes : std::vector<std::uint8_t>{};
}

std::int32_t ImageListButton::FrameCount(std::optional<std::int32_t> count) {
    return UpdateProperty(*this, frameCount_, count);
}

std::int32_t ImageListButton::FrameGap(std::optional<std::int32_t> gap) {
    return UpdateProperty(*this, frameGap_, gap);
}

std::int32_t ImageListButton::DrawMode(std::optional<std::int32_t> mode) {
    return UpdateProperty(*this, drawMode_, mode);
}

gfx::RectF ImageListButton::GridMargins(std::optional<float> left, std::optional<float> top,
                                        std::optional<float> right, std::optional<float> bottom) {
    if (left || top || right || bottom) {
        gridMargins_ = GridMarginsFrom(left, top, right, bottom);
        Redraw();
    }
    return gridMargins_;
}

void ImageListButton::SetAll(std::span<const std::uint8_t> strip, std::int32_t frameCount, std::int32_t gap,
                             std::optional<std::int32_t> drawMode, std::optional<gfx::RectF> gridMargins) {
    // The strip is always replaced, even by bytes that decode to nothing.
    strip_ = LoadButtonPicture(strip);
    frameCount_ = frameCount;
    frameGap_ = gap;
    if (drawMode) drawMode_ = *drawMode;
    if (gridMargins) gridMargins_ = *gridMargins;
    Redraw();
}

std::int32_t ImageListButton::FrameFor(std::uint32_t state) const {
    // Disabled overrides every state: with 4 frames this gives 3, and with 3 frames it gives the
    // normal cell 0.
    if (IsDisabled()) return frameCount_ > kDisabledFrame ? kDisabledFrame : 0;
    switch (state) {
        case kFaceHover:
            return 1;
        case kFacePressed:
            return 2;
        // Focus and any other state show the normal cell.
        default:
            return 0;
    }
}

std::intptr_t ImageListButton::MessageHook(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_CREATE:
            Relabel(kImageListButtonClassId, "ImageListButton");
            DrawTabStop(false);
            return 0;
        case winsys::WM_DESTROY:
            strip_.reset();
            frameCount_ = 0;
            return 0;
        // Answering 1 keeps focus changes from reaching further handling, so the face stays the
        // same.
        case winsys::WM_SETFOCUS:
        case winsys::WM_KILLFOCUS:
            return 1;
        case UIM_DISABLED_CHANGED:
            // The disabled frame shows from the next paint on.
            return frameCount_ > kDisabledFrame ? 1 : 0;
        default:
            return 0;
    }
}

bool ImageListButton::BackgroundHook(PaintBlock& block, std::uint32_t state) {
    // Without a strip nothing is drawn, but the background still counts as handled.
    if (!strip_) return true;
    const std::optional<gfx::Rect> frame =
        StripFrame(strip_->image.size(), frameCount_, frameGap_, FrameFor(state));
    // A cell past the strip is skipped. With a frame count of 2, the pressed index 2 starts at x
    // equal to the strip width, so the intersection is empty.
    if (frame && !frame->Intersected(strip_->image.bounds()).IsEmpty())
        DrawImageFill(*block.canvas, &strip_->image, block.boundsRect, gfx::RectF::From(*frame), drawMode_,
                      gridMargins_);
    return true;
}

}  // namespace orvane
