// The launcher's own text field: an Edit whose background is a snapshot of the window's pixels
// where the field stands, so the page art shows through while the text still lies on an opaque
// rectangle. The snapshot is taken when the field is created and again whenever it moves; it is
// not retaken when what lies behind changes otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gfx/Surface.h"
#include "ui/controls/Edit.h"

namespace orvane {

class BackdropEdit : public Edit {
  public:
    // Free slots of the field's operation table: each takes only the field and does nothing.
    void Reserved1() {}
    void Reserved2() {}
    void Reserved3() {}
    void Reserved4() {}
    void Reserved5() {}
    void Reserved6() {}
    void Reserved7() {}
    void Reserved8() {}
    void Reserved9() {}
    void Reserved10() {}
    void Reserved11() {}
    void Reserved12() {}

    // Retakes the snapshot at the field's place in its window, shifted by (dx, dy), and redraws.
    void RefreshBackdrop(std::int32_t dx = 0, std::int32_t dy = 0);
    // The field's area of a decoded picture (window coordinates) becomes the snapshot.
    void SetBackdropImage(std::span<const std::uint8_t> bytes);
    // The whole decoded picture becomes the snapshot, without a redraw.
    void SetBackdropImageRaw(std::span<const std::uint8_t> bytes);
    // A copy of a window's back buffer (its background layer alone when asked), or of a
    // control's canvas.
    static std::optional<gfx::Surface> CaptureParentBackground(winsys::WindowId window,
                                                               bool backgroundOnly = false);
    static std::optional<gfx::Surface> CaptureParentBackground(ControlHandle control);

    const std::optional<gfx::Surface>& BackdropImage() const { return backdropImage_; }

  protected:
    std::intptr_t PreMessageHook(const ControlMessage& message) override;
    // A move is seen once the field stands at its new place.
    std::intptr_t MessageHook(const ControlMessage& message) override;
    void TextRectHook(gfx::RectF& rect) override;
    void BackgroundHook(PaintBlock& block) override;

  private:
    std::optional<gfx::Surface> backdropImage_;
};

}  // namespace orvane
