/*
 * Splits the button into a 4 x 4 grid of zones and remembers which zone a left press landed in.
 * While the button is pressed, its face is a quadrilateral whose corners near that zone are pulled
 * inward by depth percent of the size; hover adds a white frame. Zone sizes are measured on
 * creation and again on each resize, before the base takes the new size.
 */
#include "ui/controls/TiltButton.h"

#include <algorithm>
#include <cmath>

#include "platform/winsys/Message.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/ShapeDrawing.h"
#include "ui/core/Compositor.h"
#include "ui/core/MessageLoop.h"

namespace orvane {

namespace {

constexpr std::int32_t kZonesPerSide = 4;
constexpr std::uint32_t kFaceAlpha = 254;
constexpr gfx::Argb kHoverFrame = 0x6EFFFFFF;  // white at alpha 110

}  // namespace

std::int32_t TiltZoneIndex(std::int32_t column, std::int32_t row) {
    // Zones are numbered 1 to 16 row by row, so column 3 of row 2 is 4 + 3 = 7.
    return (row - 1) * kZonesPerSide + column;
}

std::int32_t TiltZoneAt(gfx::Point point, std::int32_t zoneWidth, std::int32_t zoneHeight) {
    // A zone size of 0 is treated as 1, and the column and row are clamped to 4. For a width of 50
    // the zones are 12 wide, and x = 49 gives 5, which is clamped to 4.
    const std::int32_t column = std::min(point.x / std::max(zoneWidth, 1) + 1, kZonesPerSide);
    const std::int32_t row = std::min(point.y / std::max(zoneHeight, 1) + 1, kZonesPerSide);
    return TiltZoneIndex(column, row);
}

TiltQuad TiltFace(std::int32_t width, std::int32_t height, std::int32_t depth, std::int32_t zone,
                  bool pressed) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Corners run top-left, bottom-left, bottom-right, top-right, so index i matches bit 1 << i.
    TiltQuad face = {{{0, 0}, {0, h}, {w, h}, {w, 0}}};
    if (!pressed) return face;
    // The inset is truncated: a width of 120 at depth 5 gives dx 6, and a height of 30 gives 1.5,
    // truncated to 1.
    const float dx = std::trunc(width / 100.0f * depth), dy = std::trunc(height / 100.0f * depth);
    const gfx::PointF inward[4] = {{dx, dy}, {dx, -dy}, {-dx, -dy}, {-dx, dy}};
    enum { kTopLeft = 1, kBottomLeft = 2, kBottomRight = 4, kTopRight = 8 };
    int corners = 0;
    // A corner zone moves one corner, an edge zone the two corners on its side, and the four
    // middle zones all four. A zone outside 1 to 16 moves none.
    switch (zone) {
        case 1:
            corners = kTopLeft;
            break;
        case 4:
            corners = kTopRight;
            break;
        case 13:
            corners = kBottomLeft;
            break;
        case 16:
            corners = kBottomRight;
            break;
        case 2:
        case 3:
            corners = kTopLeft | kTopRight;
            break;
        case 5:
        case 9:
            corners = kTopLeft | kBottomLeft;
            break;
        case 8:
        case 12:
            corners = kBottomRight | kTopRight;
            break;
        case 14:
        case 15:
            corners = kBottomLeft | kBottomRight;
            break;
        case 6:
        case 7:
        case 10:
        case 11:
            corners = kTopLeft | kBottomLeft | kBottomRight | kTopRight;
            break;
        default:
            break;
    }
    // Each set bit moves its corner by its inward vector, toward the centre.
    for (int i = 0; i < 4; ++i)
        if (corners & (1 << i)) face[i] = {face[i].x + inward[i].x, face[i].y + inward[i].y};
    return face;
}

std::int32_t TiltButton::SetDepth(float value) {
    // A value at or below 1e-7 becomes 1.2, which truncates to 1. Other values are truncated, so
    // 3.9 becomes 3.
    if (value <= 0.0000001f) value = 1.2f;
    depth_ = static_cast<std::int32_t>(value);
    return depth_;
}

void TiltButton::MeasureZones(std::int32_t width, std::int32_t height) {
    // Integer division leaves the remainder to the last zone: 50 / 4 = 12, and pixels 48 and 49
    // clamp into zone 4.
    zoneWidth_ = width / kZonesPerSide;
    zoneHeight_ = height / kZonesPerSide;
}

std::intptr_t TiltButton::PreMessageHook(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_CREATE:
            AnimationInterval(0);
            Record().kindId = kTiltButtonClassId;
            MeasureZones(Fields().width, Fields().height);
            break;
        case winsys::WM_SIZE:
            // The hook runs before the base takes the new size.
            if (const gfx::RectF* size = message.NewRect())
                MeasureZones(static_cast<std::int32_t>(size->width), static_cast<std::int32_t>(size->height));
            break;
        case winsys::WM_LBUTTONDOWN:
            // The zone is chosen at the press and kept until the next press.
            zone_ = TiltZoneAt(message.Position(), zoneWidth_, zoneHeight_);
            break;
        default:
            break;
    }
    return 0;
}

bool TiltButton::BackgroundHook(PaintBlock& block, std::uint32_t state) {
    const int width = static_cast<int>(block.boundsRect.width),
              height = static_cast<int>(block.boundsRect.height);
    const bool pressed = state == kFacePressed;
    const TiltQuad face = TiltFace(width, height, depth_, zone_, pressed);
    gfx::Painter& painter = *block.painter;
    // Antialiasing is turned on only for the slanted pressed shape. It is turned off again before
    // the hover frame is drawn.
    if (pressed) painter.SetAntialias(true);
    // The RGB face colour is filled at alpha 254.
    FillPolygonSolid(painter, {face.begin(), face.end()}, RgbToArgb(faceColor_, kFaceAlpha));
    if (state == kFaceHover) {
        painter.SetAntialias(false);
        // The hover frame is inset one pixel from the top-left corner.
        DrawFrame(*block.canvas, {1, 1, float(width - 1), float(height - 1)}, 3, kHoverFrame, 2.0f);
    }
    return true;
}

}  // namespace orvane
