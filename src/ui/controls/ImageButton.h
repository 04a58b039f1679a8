// A button whose face is a picture per state (normal, hover, pressed, focus, disabled) drawn over
// the whole control; a missing picture falls back to the normal one. The caption is the button's.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "ui/controls/Button.h"

namespace orvane {

// How a face picture fills the control: 0 natural size at the top-left, 1 stretched, 2 natural
// size centred, 3 nine-grid.
inline constexpr std::int32_t kDrawNatural = 0;
inline constexpr std::int32_t kDrawStretched = 1;
inline constexpr std::int32_t kDrawCentred = 2;
inline constexpr std::int32_t kDrawNineGrid = 3;

// The nine-grid rectangle of a face: any value given replaces all four, the others counting 0,
// each truncated toward zero.
gfx::RectF GridMarginsFrom(std::optional<float> left, std::optional<float> top, std::optional<float> right,
                           std::optional<float> bottom);

struct ImageButtonSet {
    std::optional<std::span<const std::uint8_t>> normal, hover, pressed, focus, disabled;
    std::optional<std::int32_t> drawMode;
    std::optional<gfx::RectF> gridMargins;
};

class ImageButton : public Button {
  public:
    // Picture properties take and answer file bytes (empty: none); bytes that are no picture
    // leave none.
    std::vector<std::uint8_t> NormalImage(std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    std::vector<std::uint8_t> HoverImage(std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    std::vector<std::uint8_t> PressedImage(std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    std::vector<std::uint8_t> FocusImage(std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    std::vector<std::uint8_t> DisabledImage(
        std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    std::int32_t DrawMode(std::optional<std::int32_t> mode = std::nullopt);
    gfx::RectF GridMargins(std::optional<float> left = std::nullopt, std::optional<float> top = std::nullopt,
                           std::optional<float> right = std::nullopt,
                           std::optional<float> bottom = std::nullopt);
    // Sets every item given and repaints once. Its pictures are decoded when first drawn or asked
    // about, so a button on a page not yet shown costs only their bytes.
    void SetImages(const ImageButtonSet& set);

  protected:
    // For kinds built on this one: first for every message; nonzero ends the handling.
    virtual std::intptr_t InnerMessageHook(const ControlMessage& message) { return 0; }
    std::intptr_t MessageHook(const ControlMessage& message) override;
    bool BackgroundHook(PaintBlock& block, std::uint32_t state) override;
    bool TextHook(PaintBlock& block, std::uint32_t state, const gfx::RectF& textRect,
                  gfx::Argb& color) override;

  private:
    enum Slot { kNormal, kHover, kPressed, kFocus, kDisabled, kSlots };
    std::vector<std::uint8_t> Picture(Slot slot, std::optional<std::span<const std::uint8_t>> bytes);
    // The slot's picture, decoded now if it waits.
    const std::optional<ButtonPicture>& PictureIn(Slot slot);

    std::array<std::optional<ButtonPicture>, kSlots> pictures_;
    std::array<std::optional<std::vector<std::uint8_t>>, kSlots> pendingBytes_;
    std::int32_t drawMode_ = kDrawStretched;
    gfx::RectF gridMargins_;
};

}  // namespace orvane
