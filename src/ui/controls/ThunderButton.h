// A button that draws its face from a small built-in sprite with rounded corners and shows the
// keyboard focus as a white glow spot running clockwise along its border (no dotted focus frame).
#pragma once

#include <cstdint>

#include "ui/controls/Button.h"

namespace orvane {

// Where the glow spot is: the border edge (1 top moving right, 2 right moving down, 3 bottom
// moving left, 4 left moving up) and its centre in control coordinates.
struct GlowSpot {
    std::int32_t side = 1;
    gfx::PointF dot{6, 0};
    friend bool operator==(const GlowSpot&, const GlowSpot&) = default;
};

// One step of 6 pixels along the border of a width x height button, turning at the corners:
// the top and bottom edges end at width - 2, the left and right ones at height - 4. Any other side
// becomes the top edge without moving.
GlowSpot StepGlowDot(GlowSpot spot, std::int32_t width, std::int32_t height);

// The sprite's face frame for a state: x 0 normal, 14 hover, 28 pressed; 13 x 28 pixels.
gfx::Rect ThunderFrame(std::uint32_t state);

class ThunderButton : public Button {
  public:
    bool GlowRunning() const { return focused_; }
    GlowSpot Glow() const { return glow_; }

  protected:
    std::intptr_t MessageHook(const ControlMessage& message) override;
    bool BackgroundHook(PaintBlock& block, std::uint32_t state) override;
    void ForegroundHook(PaintBlock& block, std::uint32_t state, gfx::RectF& textRect,
                        gfx::RectF& iconRect) override;

  private:
    void DrawGlow(PaintBlock& block);

    bool focused_ = false;
    bool animating_ = false;
    GlowSpot glow_;
};

}  // namespace orvane
