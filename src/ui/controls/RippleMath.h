// The numbers of the flat buttons' ripple: the two easing curves, one step of the growing disc
// and the colour the disc is filled with.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

namespace orvane {

// How far one timer tick moves the ripple; 27 ticks reach the end (27 x 0.038 = 1.026).
inline constexpr double kRippleStep = 0.038;
// The disc's alpha at the start of a ripple, falling to 0 as it grows.
inline constexpr int kRippleStartAlpha = 120;

// Both clamp t to 0..1 first (values within 1e-7 of the ends pass as they are).
// from + t^3 (to - from).
double EaseInCubic(double t, std::int32_t from, std::int32_t to);
// Quadratic ease-in for the first half, ease-out for the second.
double EaseInOutQuad(double t, std::int32_t from, std::int32_t to);

struct RippleFrame {
    double progress = 0;  // after this step; back to 0 when the ripple ended with it
    double eased = 0;
    int alpha = 0;
    bool finished = false;  // the timer stops; this frame is still drawn
    gfx::Rect disc;         // where the disc picture is stretched to
};

// One step from `progress`: the disc's left edge slides from the press point to 0 while its
// diameter grows from 0 to `width`, centred vertically on the press point.
RippleFrame NextRippleFrame(double progress, gfx::Point press, std::int32_t width);

// The disc's colour: the stored value's red and blue bytes exchanged and its alpha made 255, so
// a creator's alpha never hides the disc (the step's alpha does the fading).
gfx::Argb DiscColour(std::uint32_t rippleColor);

// A filled circle `width` pixels across in DiscColour, antialiased, on transparency; none for a
// width of 0 or less.
std::optional<gfx::Surface> RenderDisc(std::int32_t width, std::uint32_t rippleColor);

}  // namespace orvane
