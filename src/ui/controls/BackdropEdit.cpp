#include "ui/controls/BackdropEdit.h"

#include "platform/winsys/Constants.h"
#include "ui/core/ImageRoutines.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/UiWindow.h"

namespace orvane {

std::intptr_t BackdropEdit::PreMessageHook(const ControlMessage& message) {
    if (message.id == winsys::WM_CREATE) RefreshBackdrop();
    if (message.id == winsys::WM_DESTROY) backdropImage_.reset();
    return 0;
}

std::intptr_t BackdropEdit::MessageHook(const ControlMessage& message) {
    if (message.id == winsys::WM_MOVE) RefreshBackdrop();
    return 0;
}

void BackdropEdit::TextRectHook(gfx::RectF& rect) {
    rect.x += 5;
    rect.width -= 10;
}

void BackdropEdit::BackgroundHook(PaintBlock& block) {
    if (!backdropImage_ || !block.canvas) return;
    DrawImageAt(*block.canvas, &*backdropImage_,
                gfx::RectF{0, 0, float(Fields().width), float(Fields().height)});
}

void BackdropEdit::RefreshBackdrop(std::int32_t dx, std::int32_t dy) {
    backdropImage_.reset();
    UiWindow* window = Window();
    if (!window) return;
    // The field's pixels lie at its full offset in the window: its ancestors' places and the
    // window's margins, not only its place in its parent.
    const gfx::Point at = WindowOffset();
    const int x = at.x + dx, y = at.y + dy;
    // The back buffer there may still hold the field itself (it moved onto its old place, or was
    // composed already): the area is composed once without it first.
    const std::uint32_t state = Fields().state;
    Record().state |= kStateHidden;
    window->ComposeRegion({x, y, Fields().width, Fields().height}, false);
    Record().state = state;
    // Only the field's area is copied out of the back buffer, not a copy of the whole buffer.
    const gfx::Surface& back = window->Fields().backBuffer;
    if (!back.empty()) {
        back.Flush();
        backdropImage_ = CloneImageArea(back, x, y, Fields().width, Fields().height);
    }
    Redraw();
}

void BackdropEdit::SetBackdropImage(std::span<const std::uint8_t> bytes) {
    backdropImage_.reset();
    if (const std::optional<gfx::Surface> picture = LoadImageFromBytes(bytes)) {
        const gfx::Point at = WindowOffset();
        backdropImage_ = CloneImageArea(*picture, at.x, at.y, Fields().width, Fields().height);
    }
    Redraw();
}

void BackdropEdit::SetBackdropImageRaw(std::span<const std::uint8_t> bytes) {
    backdropImage_ = LoadImageFromBytes(bytes);
}

std::optional<gfx::Surface> BackdropEdit::CaptureParentBackground(winsys::WindowId window,
                                                                  bool backgroundOnly) {
    const UiWindow* host = UiWindow::FromHwnd(window);
    if (!host) return std::nullopt;
    if (backgroundOnly) return host->Fields().background.Copy();
    const gfx::Surface& source = host->Fields().backBuffer;
    if (source.empty()) return std::nullopt;
    source.Flush();
    return source.Clone();
}

std::optional<gfx::Surface> BackdropEdit::CaptureParentBackground(ControlHandle control) {
    const UiControl* source = UiControl::FromHandle(control);
    if (!source || source->Fields().canvas.empty()) return std::nullopt;
    source->Fields().canvas.Flush();
    return source->Fields().canvas.Clone();
}

}  // namespace orvane
