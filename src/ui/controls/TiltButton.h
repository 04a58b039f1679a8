// The launcher's own push button: a flat blue face with the caption over it, a translucent white
// frame while hovered, and while pressed a face whose corners nearest the pressed spot are pulled
// in, so that part looks pushed. Faces change at once, without fades.
#pragma once

#include <array>
#include <cstdint>

#include "ui/controls/Button.h"

namespace orvane {

// Face corners in drawing order: top-left, bottom-left, bottom-right, top-right.
using TiltQuad = std::array<gfx::PointF, 4>;

// Zones are numbered 1..16 row by row from the top-left.
std::int32_t TiltZoneIndex(std::int32_t column, std::int32_t row);
// The zone of a press at `point`; the pixels left over at the right and bottom edges belong to
// the last column and row. A button narrower or lower than 4 px has zones of 0 px: each pixel then
// counts as a zone of its own (the last one taking the rest), never a division by zero.
std::int32_t TiltZoneAt(gfx::Point point, std::int32_t zoneWidth, std::int32_t zoneHeight);
// The face of a width x height button; pressed, the corners next to `zone` move inward by depth
// percent of the width and height.
TiltQuad TiltFace(std::int32_t width, std::int32_t height, std::int32_t depth, std::int32_t zone,
                  bool pressed);

class TiltButton : public Button {
  public:
    // Depth 3 and the face colour: the class's own values, set before Create.
    TiltButton() = default;

    // A depth not above 0 becomes 1.2; stored truncated (1.2 as 1).
    std::int32_t SetDepth(float value);
    std::int32_t Zone() const { return zone_; }

  protected:
    std::intptr_t PreMessageHook(const ControlMessage& message) override;
    bool BackgroundHook(PaintBlock& block, std::uint32_t state) override;

  private:
    void MeasureZones(std::int32_t width, std::int32_t height);

    std::int32_t zone_ = 0;
    std::int32_t zoneWidth_ = 0;
    std::int32_t zoneHeight_ = 0;
    std::int32_t depth_ = 3;
    std::uint32_t faceColor_ = 0x00D77800;  // COLORREF: red 0, green 120, blue 215
};

}  // namespace orvane
