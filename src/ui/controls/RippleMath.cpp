/*
 * Computes the ripple's numbers. NextRippleFrame advances progress by kRippleStep, eases it with
 * EaseInOutQuad, fades the alpha from kRippleStartAlpha and places the disc. RenderDisc draws the
 * disc picture in DiscColour.
 */
#include "ui/controls/RippleMath.h"

#include <cmath>

#include "platform/gfx/Painter.h"
#include "ui/controls/Tolerance.h"
#include "ui/core/MessageLoop.h"

namespace orvane {

namespace {

double ClampProgress(double t) {
    if (t < -kEpsilon) return 0;
    if (t - 1 > kEpsilon) return 1;
    return t;
}

}  // namespace

double EaseInCubic(double t, std::int32_t from, std::int32_t to) {
    t = ClampProgress(t);
    return from + t * t * t * (to - from);
}

double EaseInOutQuad(double t, std::int32_t from, std::int32_t to) {
    const double u = 2 * ClampProgress(t);
    const double change = static_cast<double>(to) - from;
    // First half: from + change/2 × u²; t = 0.25 gives u = 0.5 and from + change/8.
    if (u - 1 < -kEpsilon) return from + change / 2 * u * u;
    const double v = u - 1;
    // Second half, with v = u - 1: t = 0.5 gives from + change/2, and t = 1 gives v = 1 and from -
    // change/2 × (-2) = to.
    return from - change / 2 * (v * (v - 2) - 1);
}

RippleFrame NextRippleFrame(double progress, gfx::Point press, std::int32_t width) {
    RippleFrame frame;
    frame.progress = progress + kRippleStep;
    frame.eased = EaseInOutQuad(frame.progress, 0, 1);
    frame.alpha = static_cast<int>(kRippleStartAlpha - kRippleStartAlpha * frame.eased);
    // The step that reaches 1 ends the ripple and resets progress. eased and alpha were taken
    // before the reset, so the last frame shows the full disc at alpha 0.
    if (frame.progress - 1 >= -kEpsilon) {
        frame.finished = true;
        frame.progress = 0;
    }
    const double e = frame.eased;
    // With e = 0.5, press (40, 20) and width 100: x = 40 - 20 = 20, y = 20 - 25 = -5, diameter 50.
    frame.disc.x = static_cast<int>(press.x - press.x * e);
    frame.disc.y = static_cast<int>(press.y - width * e / 2);
    frame.disc.width = static_cast<int>(width * e);
    frame.disc.height = frame.disc.width;
    return frame;
}

gfx::Argb DiscColour(std::uint32_t rippleColor) {
    return RgbToArgb(rippleColor);
}

std::optional<gfx::Surface> RenderDisc(std::int32_t width, std::uint32_t rippleColor) {
    if (width <= 0) return std::nullopt;
    std::optional<gfx::Surface> disc = gfx::Surface::Create(width, width);
    if (!disc) return std::nullopt;
    gfx::Painter painter(*disc);
    painter.SetAntialias(true);
    const float side = static_cast<float>(width);
    painter.FillEllipse({0, 0, side, side}, gfx::Brush::Solid(DiscColour(rippleColor)));
    return disc;
}

}  // namespace orvane
