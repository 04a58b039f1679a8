// Colour tests of the controls: the parts of an ARGB colour, whether it is dark, and whether
// white text reads better than black over what a window shows behind a control.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"
#include "ui/core/Handles.h"

namespace orvane {

inline unsigned ColourAlpha(gfx::Argb color) {
    return gfx::AlphaOf(color);
}
inline gfx::Argb SetColourAlpha(gfx::Argb color, unsigned alpha) {
    return (color & 0x00FFFFFF) | (gfx::Argb(alpha & 255) << 24);
}
struct ArgbParts {
    unsigned alpha, blue, green, red;
};
inline ArgbParts SplitArgb(gfx::Argb color) {
    return {gfx::AlphaOf(color), gfx::BlueOf(color), gfx::GreenOf(color), gfx::RedOf(color)};
}

// More than half opaque and of luma (0.299 r + 0.587 g + 0.114 b) below 192.
bool IsDarkOpaqueColour(gfx::Argb color);

// The background colour of the window that hosts the control; 0 without one.
gfx::Argb WindowBackColour(ControlHandle control);

// The corners and edge midpoints of a rect, each coordinate truncated.
std::array<gfx::Point, 8> SamplePoints(const gfx::RectF& rect);
// How many of the rect's sample points lie on a dark part of the picture: a pixel counts when
// it is more than half opaque and its colour (alpha taken out) has a luma below 128. Points
// outside the picture do not count.
int CountDarkSamples(const gfx::Surface& picture, const gfx::RectF& rect);
// Whether white text reads better on the window's composed picture under the control: more than
// 4 of the 8 sample points are dark. Without `keep` the control's own rect in window coordinates
// is sampled instead of `rect`.
bool SampleBackground(ControlHandle control, const gfx::RectF& rect, bool keep = false);

}  // namespace orvane
