// A progress bar drawn with shapes alone: a translucent background, a bar whose length follows
// the position between a minimum and a maximum, filled with a two-colour gradient spanning the
// whole control (the bar only uncovers it), and a one-pixel border, all with optional rounded
// corners. Horizontal bars grow to the right, vertical ones upwards.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gfx/Color.h"
#include "ui/core/UiControl.h"

namespace orvane {

// A gradient colour that stands for the host window's background colour at alpha 204.
inline constexpr gfx::Argb kProgressWindowColour = 0xFFFFFFFF;

struct ProgressOptions {
    std::int32_t position = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    bool vertical = false;
    gfx::Argb firstColor = kProgressWindowColour;
    std::optional<gfx::Argb> secondColor;  // left out: the first colour
    gfx::Argb borderColor = 0x0B000000;
    gfx::Argb backColor = 0x0B000000;          // 0: no background
    std::optional<std::int32_t> cornerRadius;  // left out: the host window's
    bool visible = true;
};

// The bar inside `outer` (inset by 1): its length is the inner length times the position's share
// of the range, rounded; a vertical bar grows up from 2 px above the bottom. Positions outside the
// range are not clamped. A range of no width (minimum = maximum) gives an empty bar.
gfx::RectF ProgressBarRect(const gfx::RectF& outer, std::int32_t position, std::int32_t minimum,
                           std::int32_t maximum, bool vertical);

class Progress : public UiControl {
  public:
    ControlHandle Create(ParentRef parent, int x, int y, int width, int height,
                         const ProgressOptions& options = {});

    std::int32_t Position(std::optional<std::int32_t> value = std::nullopt);
    gfx::Argb FirstColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb SecondColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb BackColor(std::optional<gfx::Argb> value = std::nullopt);
    // The bar's length at the last paint.
    std::int32_t BarLength() const { return barLength_; }

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;
    // Hooks for kinds built on this one, all doing nothing here: the message hook runs first
    // (nonzero ends the handling); ContentRectHook may change the rect drawn in; a true answer
    // from BackgroundHook means background and border were drawn, from BarHook the bar.
    virtual std::intptr_t MessageHook(const ControlMessage& message) { return 0; }
    virtual void ContentRectHook(PaintBlock& block, gfx::RectF& rect) {}
    virtual bool BackgroundHook(PaintBlock& block) { return false; }
    virtual bool BarHook(PaintBlock& block, const gfx::RectF& bar) { return false; }

  private:
    void Paint();
    gfx::Argb GradientColour(gfx::Argb color) const;

    std::int32_t position_ = 0;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 100;
    bool vertical_ = false;
    gfx::Argb firstColor_ = kProgressWindowColour;
    gfx::Argb secondColor_ = kProgressWindowColour;
    gfx::Argb borderColor_ = 0x0B000000;
    std::int32_t cornerRadius_ = 0;
    gfx::Argb backColor_ = 0x0B000000;
    std::int32_t barLength_ = 0;
};

}  // namespace orvane
