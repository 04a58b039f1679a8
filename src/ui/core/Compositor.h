// Composition of a window's controls into its back buffer: each visible control's canvas is
// blended over what lies below it with the control's alpha, in tree order (a control, its focus
// frame, its descendants, then its next sibling). A fading control is drawn as a cross-fade from
// its old look to its new one.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

namespace orvane {

class LazyBackground;
class UiWindow;
class UiControl;

// One frame of a control's fade, handed to the control as UIM_ANIMATION_FRAME; a control that
// answers 0 gets the default cross-fade with these values.
struct FadeFrameBlock {
    gfx::Surface* target = nullptr;          // the window's back buffer
    const gfx::Surface* canvas = nullptr;    // the new look
    const gfx::Surface* snapshot = nullptr;  // the old look, already at the control's alpha
    gfx::Surface* scratch = nullptr;         // clip-sized
    gfx::RectF control;                      // parent coordinates
    gfx::RectF clip;                         // the part being composed, parent coordinates
    std::int32_t frame = 0;
    std::int32_t frames = 0;
    double progress = 0;
    std::int32_t alpha = 255;
    std::int32_t offsetX = 0;  // the parent's origin in the window
    std::int32_t offsetY = 0;
};

// Composes `first` and its following siblings (through `last` when given) with their
// descendants. `clip` is in the coordinates of these siblings' parent, whose origin lies at
// (offsetX, offsetY) in the window. With `background`, the part of the back buffer it still owes
// gets its pixels through the blends that cover it.
void ComposeControls(UiWindow& window, const gfx::Rect& clip, int offsetX, int offsetY, UiControl* first,
                     UiControl* last = nullptr, LazyBackground* background = nullptr);

// The default fade frame: the old look over what lies below, then the new look over what lay
// below blended on top by alpha x progress.
void CrossFade(FadeFrameBlock& block);

// Frame types: 0 nothing, 1 sunken, 2 raised, 3 single line (0xFF646464 unless a colour is
// given), 4 dotted focus frame (0x51000000 unless given); any other value is the ARGB colour of
// a plain frame.
void DrawFrame(gfx::Surface& target, const gfx::RectF& rect, std::uint32_t type,
               std::optional<gfx::Argb> colour = std::nullopt, float width = 1.0f,
               const gfx::Region* clip = nullptr);

}  // namespace orvane
