/*
 * Judges colours by their weighted luma, and judges whether the area behind a control is dark by
 * testing eight points of a window's composed back buffer. SampleBackground finds the hosting
 * window through the control object and passes that buffer to CountDarkSamples, which tests the
 * points SamplePoints gives.
 */
#include "ui/controls/Colours.h"

#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

double Luma(gfx::Argb color) {
    return 0.299 * gfx::RedOf(color) + 0.587 * gfx::GreenOf(color) + 0.114 * gfx::BlueOf(color);
}

}  // namespace

bool IsDarkOpaqueColour(gfx::Argb color) {
    // The thresholds differ from CountDarkSamples: opaque grey 0xFF808080 has luma 128, so it is
    // dark here but not dark as a sampled pixel, where the luma must be below 128.
    return gfx::AlphaOf(color) > 128 && Luma(color) < 192;
}

gfx::Argb WindowBackColour(ControlHandle control) {
    const UiControl* object = UiControl::FromHandle(control);
    const UiWindow* window = object ? object->Window() : nullptr;
    return window ? window->Fields().backgroundColor : 0;
}

std::array<gfx::Point, 8> SamplePoints(const gfx::RectF& rect) {
    const auto at = [](float x, float y) { return gfx::Point{static_cast<int>(x), static_cast<int>(y)}; };
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // For a rect covering the whole picture, the points at x + w and y + h lie just past its last
    // pixel and are skipped by CountDarkSamples.
    return {at(x, y),     at(x + w / 2, y),     at(x + w, y),    at(x, y + h / 2), at(x + w, y + h / 2),
            at(x, y + h), at(x + w / 2, y + h), at(x + w, y + h)};
}

int CountDarkSamples(const gfx::Surface& picture, const gfx::RectF& rect) {
    // Non-finite coordinates are turned away before they could be truncated to int.
    if (!rect.IsFinite()) return 0;
    int dark = 0;
    for (const gfx::Point point : SamplePoints(rect)) {
        if (!picture.bounds().Contains(point.x, point.y)) continue;
        const gfx::Argb pixel = gfx::Unpremultiply(picture.Pixel(point.x, point.y));
        if (gfx::AlphaOf(pixel) > 128 && Luma(pixel) < 128) ++dark;
    }
    return dark;
}

bool SampleBackground(ControlHandle control, const gfx::RectF& rect, bool keep) {
    const UiControl* object = UiControl::FromHandle(control);
    const UiWindow* window = object ? object->Window() : nullptr;
    if (!window) return false;
    gfx::RectF area = rect;
    if (!keep) {
        const gfx::Point offset = object->WindowOffset();
        area = {float(offset.x), float(offset.y), float(object->Fields().width),
                float(object->Fields().height)};
    }
    // More than 4 means at least 5 of the 8 points must be dark.
    return CountDarkSamples(window->Fields().backBuffer, area) > 4;
}

}  // namespace orvane
