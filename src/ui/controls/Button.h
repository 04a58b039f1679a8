// The skinned push button and the base of every button kind: a theme face for the state, an
// optional icon and a one-line caption, with fades when the mouse comes and goes.
//
// The face state machine lives here once: normal (0) -> hover (128, faded in over 8 frames) on
// mouse enter -> pressed (8) on the left button -> hover on release -> normal (faded) on leaving
// or losing the focus. A click is raised by the window (UIM_CLICK) and reaches OnClick handlers.
//
// Derived kinds change parts of the paint through the hooks:
//   MessageHook     first for every message; nonzero ends the handling with that answer;
//   BackgroundHook  true: the kind drew the face (no theme face, no theme margin);
//   ForegroundHook  after the layout: may draw and move the caption and icon rects;
//   TextHook        true: the kind drew the caption; may only change the colour otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Surface.h"
#include "ui/controls/StringFormat.h"
#include "ui/controls/TextBlock.h"
#include "ui/core/UiControl.h"

namespace orvane {

// Face states as the theme names them ("normal", "highlight", "down", "focus").
inline constexpr std::uint32_t kFaceNormal = 0;
inline constexpr std::uint32_t kFaceDisabled = kStateDisabled;
inline constexpr std::uint32_t kFaceFocus = kStateFocused;
inline constexpr std::uint32_t kFacePressed = kStatePressed;
inline constexpr std::uint32_t kFaceHover = kStateHover;

// A button's hover fade: 8 frames of 25 ms.
inline constexpr std::int32_t kButtonFadeInterval = 25;
inline constexpr std::int32_t kButtonFadeFrames = 8;

struct ButtonOptions {
    std::optional<gfx::Argb> textColor;  // opaque black
    // Any of the three makes the button its own font; the others default to the toolkit font's
    // face, 12 and regular.
    std::optional<std::string> fontFace;
    std::optional<float> fontSize;
    std::optional<std::int32_t> fontStyle;
    std::optional<std::int32_t> textEffect;  // 0 none, 3 glow, 4 outline
    std::optional<gfx::Argb> effectColor;    // 0: chosen from the text colour
    std::optional<bool> visible;
};

// A picture given as file bytes, kept with the bytes it came from.
struct ButtonPicture {
    gfx::Surface image;
    std::vector<std::uint8_t> bytes;
};
// None for bytes that decode to no picture.
std::optional<ButtonPicture> LoadButtonPicture(std::span<const std::uint8_t> bytes);

class Button : public UiControl {
  public:
    // `text` is UTF-8; an "&" marks the access key that follows it.
    ControlHandle Create(ParentRef parent, int x, int y, int width, int height, std::string_view text,
                         const ButtonOptions& options = {});

    // Repaints the stored face state, or stores and paints the one given.
    void Paint(std::optional<std::uint32_t> state = std::nullopt);
    std::uint32_t FaceState() const { return state_; }

    std::string Text(std::optional<std::string_view> text = std::nullopt);
    TextBlock TextW(std::optional<TextBlock> text = std::nullopt);
    gfx::Argb TextColor(std::optional<gfx::Argb> color = std::nullopt);
    std::int32_t TextEffect(std::optional<std::int32_t> effect = std::nullopt);
    gfx::Argb EffectColor(std::optional<gfx::Argb> color = std::nullopt);
    orvane::StringFormat StringFormat(std::optional<orvane::StringFormat> format = std::nullopt);
    // The icon's file bytes; empty without an icon. Bytes that are no picture leave no icon.
    std::vector<std::uint8_t> IconBytes(std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    std::int32_t Arrangement(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t OffsetX(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t OffsetY(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t IconGap(std::optional<std::int32_t> value = std::nullopt);

    // The content rect of the last paint.
    void ContentRect(gfx::RectF& rect) const override { rect = contentRect_; }

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;

    virtual std::intptr_t MessageHook(const ControlMessage& message) { return 0; }
    virtual bool BackgroundHook(PaintBlock& block, std::uint32_t state) { return false; }
    virtual void ForegroundHook(PaintBlock& block, std::uint32_t state, gfx::RectF& textRect,
                                gfx::RectF& iconRect) {}
    virtual bool TextHook(PaintBlock& block, std::uint32_t state, const gfx::RectF& textRect,
                          gfx::Argb& color) {
        return false;
    }

    // A derived kind takes its own class id and kind name (which also names its theme part) when
    // WM_CREATE reaches it.
    void Relabel(std::int32_t classId, std::string_view kindName);
    bool IsDisabled() const { return (Fields().state & kStateDisabled) != 0; }
    const TextBlock& Caption() const { return text_; }

  private:
    void SetCaption(TextBlock text);
    void ResetClass();

    std::uint32_t state_ = kFaceNormal;
    TextBlock text_;
    std::int32_t textEffect_ = 0;
    gfx::Argb textColor_ = 0xFF000000;
    orvane::StringFormat stringFormat_;
    gfx::Argb effectColor_ = 0;
    std::optional<ButtonPicture> icon_;
    std::int32_t arrangement_ = 0;
    std::int32_t offsetX_ = 0;
    std::int32_t offsetY_ = 0;
    std::int32_t iconGap_ = 0;
    gfx::RectF contentRect_;
};

// The caption format of a button: no wrap, near, no trimming, the access key underlined.
orvane::StringFormat ButtonStringFormat();

}  // namespace orvane
