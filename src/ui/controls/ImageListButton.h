// A button whose faces are frames of one horizontal strip: frame 0 normal, 1 hover, 2 pressed and
// an optional fourth frame for the disabled look. Focus changes do not change the face.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ui/controls/Button.h"

namespace orvane {

// Frame `index` of a strip of `frameCount` equal cells, each a frame followed by `gap` pixels,
// truncated to whole pixels. None when the strip has no frames (a frame count of 0 or less): there
// is no cell width then.
std::optional<gfx::Rect> StripFrame(gfx::Size strip, std::int32_t frameCount, std::int32_t gap,
                                    std::int32_t index);

class ImageListButton : public Button {
  public:
    std::vector<std::uint8_t> StripImage(std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    std::int32_t FrameCount(std::optional<std::int32_t> count = std::nullopt);
    std::int32_t FrameGap(std::optional<std::int32_t> gap = std::nullopt);
    std::int32_t DrawMode(std::optional<std::int32_t> mode = std::nullopt);
    gfx::RectF GridMargins(std::optional<float> left = std::nullopt, std::optional<float> top = std::nullopt,
                           std::optional<float> right = std::nullopt,
                           std::optional<float> bottom = std::nullopt);
    // Strip, frame count and gap always; draw mode and grid when given; then one repaint.
    void SetAll(std::span<const std::uint8_t> strip, std::int32_t frameCount, std::int32_t gap,
                std::optional<std::int32_t> drawMode = std::nullopt,
                std::optional<gfx::RectF> gridMargins = std::nullopt);

    // The frame a paint in `state` shows (disabled: the fourth frame when there is one, else the
    // normal frame).
    std::int32_t FrameFor(std::uint32_t state) const;

  protected:
    std::intptr_t MessageHook(const ControlMessage& message) override;
    bool BackgroundHook(PaintBlock& block, std::uint32_t state) override;

  private:
    std::int32_t frameCount_ = 0;
    std::optional<ButtonPicture> strip_;
    std::int32_t frameGap_ = 0;
    std::int32_t drawMode_ = 0;
    gfx::RectF gridMargins_;
};

}  // namespace orvane
