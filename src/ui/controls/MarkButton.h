// What check boxes and radio buttons share: no button face, a small theme mark at the left edge
// (the part named after the kind, "_ck" added to the state while checked) and the caption to its
// right, with the focus frame drawn round the caption only.
#pragma once

#include <string_view>

#include "ui/controls/Button.h"

namespace orvane {

class MarkButton : public Button {
  public:
    // Setting the value it already has does nothing; otherwise it is stored and repainted. No
    // notification is raised.
    bool Checked(std::optional<bool> value = std::nullopt);
    void ContentRect(gfx::RectF& rect) const override { rect = focusRect_; }

  protected:
    explicit MarkButton(std::string_view part) : part_(part) {}

    bool BackgroundHook(PaintBlock& block, std::uint32_t state) override { return true; }
    void ForegroundHook(PaintBlock& block, std::uint32_t state, gfx::RectF& textRect,
                        gfx::RectF& iconRect) override;
    // The mark shows the new state at once: the click's handlers run after this repaint.
    void RepaintNow() { Paint(); }

    bool checked_ = false;

  private:
    std::string_view part_;
    gfx::RectF focusRect_;
};

}  // namespace orvane
