/*
 * Implements the per-state face pictures. Each of the five slots holds either a decoded
 * ButtonPicture or raw bytes waiting to be decoded, and PictureIn decodes waiting bytes the first
 * time a slot is drawn or read. The single-picture setters decode at once and repaint, while
 * SetImages only stores bytes and repaints once. BackgroundHook picks the slot for the paint
 * state, falls back to the normal picture, and fills the bounds with the shared draw mode and grid
 * margins.
 */
#include "ui/controls/ImageButton.h"

#include <cmath>

#include "platform/winsys/Message.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/SkinDrawing.h"

namespace orvane {

// Truncation goes toward zero: left 3.7 and nothing else gives {3, 0, 0, 0}, and -2.5 gives -2.
gfx::RectF GridMarginsFrom(std::optional<float> left, std::optional<float> top, std::optional<float> right,
                           std::optional<float> bottom) {
    auto whole = [](std::optional<float> v) { return std::trunc(v.value_or(0.0f)); };
    return {whole(left), whole(top), whole(right), whole(bottom)};
}

// Shared by the five picture properties. A setter decodes at once and repaints; the read goes
// through PictureIn so that bytes still waiting are decoded before their bytes are answered.
std::vector<std::uint8_t> ImageButton::Picture(Slot slot,
                                               std::optional<std::span<const std::uint8_t>> bytes) {
    if (bytes) {
        // Waiting bytes are dropped first; otherwise a later PictureIn would decode them over the
        // picture set here.
        pendingBytes_[slot].reset();
        pictures_[slot] = LoadButtonPicture(*bytes);
        Redraw();
    }
    return PictureIn(slot) ? pictures_[slot]->bytes : std::vector<std::uint8_t>{};
}

// Waiting bytes are decoded once and then discarded. If they are no picture, the slot stays empty
// and is not retried on the next call.
const std::optional<ButtonPicture>& ImageButton::PictureIn(Slot slot) {
    if (pendingBytes_[slot]) {
        pictures_[slot] = LoadButtonPicture(*pendingBytes_[slot]);
        pendingBytes_[slot].reset();
    }
    return pictures_[slot];
}

std::vector<std::uint8_t> ImageButton::NormalImage(std::optional<std::span<const std::uint8_t>> bytes) {
    return Picture(kNormal, bytes);
}
std::vector<std::uint8_t> ImageButton::HoverImage(std::optional<std::span<const std::uint8_t>> bytes) {
    return Picture(kHover, bytes);
}
std::vector<std::uint8_t> ImageButton::PressedImage(std::optional<std::span<const std::uint8_t>> bytes) {
    return Picture(kPressed, bytes);
}
std::vector<std::uint8_t> ImageButton::FocusImage(std::optional<std::span<const std::uint8_t>> bytes) {
    return Picture(kFocus, bytes);
}
std::vector<std::uint8_t> ImageButton::DisabledImage(std::optional<std::span<const std::uint8_t>> bytes) {
    return Picture(kDisabled, bytes);
}

std::int32_t ImageButton::DrawMode(std::optional<std::int32_t> mode) {
    return UpdateProperty(*this, drawMode_, mode);
}

gfx::RectF ImageButton::GridMargins(std::optional<float> left, std::optional<float> top,
                                    std::optional<float> right, std::optional<float> bottom) {
    // With nothing given this is a pure read. GridMargins(std::nullopt, 5) stores {0, 5, 0, 0},
    // not just a new top.
    if (left || top || right || bottom) {
        gridMargins_ = GridMarginsFrom(left, top, right, bottom);
        Redraw();
    }
    return gridMargins_;
}

void ImageButton::SetImages(const ImageButtonSet& set) {
    // The pointers follow the Slot enum order, so index slot picks the member for that slot.
    const std::optional<std::span<const std::uint8_t>>* given[kSlots] = {
        &set.normal, &set.hover, &set.pressed, &set.focus, &set.disabled};
    for (int slot = 0; slot < kSlots; ++slot)
        if (*given[slot]) {
            // Clearing the decoded picture makes PictureIn decode the new bytes instead of keeping
            // the old face. Slots not given keep what they had.
            pictures_[slot].reset();
            pendingBytes_[slot].emplace((*given[slot])->begin(), (*given[slot])->end());
        }
    if (set.drawMode) drawMode_ = *set.drawMode;
    // Taken as given, without the truncation GridMargins applies.
    if (set.gridMargins) gridMargins_ = *set.gridMargins;
    Redraw();
}

std::intptr_t ImageButton::MessageHook(const ControlMessage& message) {
    // A derived kind's hook sees every message first, and a nonzero answer ends the handling here.
    if (const std::intptr_t inner = InnerMessageHook(message)) return inner;
    switch (message.id) {
        case winsys::WM_CREATE:
            // Creation puts the face in stretched mode and relabels the control class.
            drawMode_ = kDrawStretched;
            Relabel(kImageButtonClassId, "ImageButton");
            return 0;
        case winsys::WM_DESTROY:
            // Both the decoded pictures and any bytes still waiting are released.
            for (auto& picture : pictures_) picture.reset();
            for (auto& bytes : pendingBytes_) bytes.reset();
            return 0;
        case UIM_DISABLED_CHANGED:
            // With its own disabled picture the button shows its disabled look itself.
            if (!PictureIn(kDisabled)) return 0;
            // Paints right away with the disabled picture and answers nonzero.
            Paint();
            return 1;
        default:
            return 0;
    }
}

bool ImageButton::BackgroundHook(PaintBlock& block, std::uint32_t state) {
    // Only the normal state is redirected for a disabled button; hover, pressed or focus states
    // keep their own slot.
    if (state == kFaceNormal && IsDisabled()) state = kFaceDisabled;
    const std::optional<ButtonPicture>* chosen = nullptr;
    switch (state) {
        case kFaceNormal:
            chosen = &pictures_[kNormal];
            break;
        case kFaceDisabled:
            chosen = &pictures_[kDisabled];
            break;
        case kFaceHover:
            chosen = &pictures_[kHover];
            break;
        case kFacePressed:
            chosen = &pictures_[kPressed];
            break;
        case kFaceFocus:
            chosen = &pictures_[kFocus];
            break;
        default:
            break;
    }
    // The pointer difference gives the slot index, e.g. &pictures_[kPressed] minus data() is 2.
    // Re-pointing through PictureIn decodes that slot's waiting bytes.
    if (chosen) chosen = &PictureIn(static_cast<Slot>(chosen - pictures_.data()));
    // An unknown state or an empty slot falls back to normal: hover without a hover picture draws
    // the normal face.
    if (!chosen || !*chosen) chosen = &PictureIn(kNormal);
    if (*chosen)
        DrawImageFill(*block.canvas, &(*chosen)->image, block.boundsRect, std::nullopt, drawMode_,
                      gridMargins_);
    // Answers true even when no picture exists and nothing was drawn.
    return true;
}

bool ImageButton::TextHook(PaintBlock& block, std::uint32_t state, const gfx::RectF& textRect,
                           gfx::Argb& color) {
    // Only a button with its own disabled picture gets the grey caption colour; the false answer
    // is returned either way.
    if (IsDisabled() && PictureIn(kDisabled)) color = RgbToArgb(0x606060);
    return false;
}

}  // namespace orvane
