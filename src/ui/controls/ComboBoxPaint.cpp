// The combo's face, its drop button and arrow, its text line, and where the text area lies.
#include <cmath>

#include "ui/controls/ComboBox.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/ImageRoutines.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/UiMessages.h"

namespace orvane {

namespace {

constexpr std::string_view kPart = "ComboBox";

// Rounds toward zero in both directions: -2.7 gives -2 and 2.7 gives 2.
float Trunc(float value) {
    return std::trunc(value);
}

// Adds the margin field by field, its width and height to the rectangle's width and height rather
// than as far edges: {80, 0, 20, 24} with {1, 2, -2, -4} gives {81, 2, 18, 20}.
gfx::RectF Added(gfx::RectF rect, const gfx::Rect& margin) {
    rect.x += float(margin.x);
    rect.y += float(margin.y);
    rect.width += float(margin.width);
    rect.height += float(margin.height);
    return rect;
}

// An empty rectangle is answered when there is no skin or the key is absent, so callers draw with
// zero sizes and offsets.
gfx::Rect IntegerRect(const SkinSource* skin, std::string_view key) {
    if (!skin) return {};
    return skin->Rect(kPart, key).value_or(gfx::Rect{});
}

// The arrow, down while closed and up while open, centred in the button rectangle.
void DrawArrow(const SkinSource* skin, gfx::Surface& canvas, const gfx::RectF& button, bool dropped) {
    const std::string_view key = dropped ? "spin_up" : "spin_down";
    const gfx::Rect size = IntegerRect(skin, key);
    // Centred and truncated: a button at x 80, 20 wide, and an arrow 7 wide put the arrow at 80 +
    // 6.5, truncated to 86.
    const gfx::RectF at{Trunc(button.x + (button.width - float(size.width)) / 2),
                        Trunc(button.y + (button.height - float(size.height)) / 2), float(size.width),
                        float(size.height)};
    DrawSkinPart(skin, kPart, canvas, at, key);
}

// Any state other than highlight or down, focus included, draws the normal button face.
std::string_view ButtonFace(std::uint32_t state) {
    if (state == kComboFaceHighlight) return "highlight_btn";
    if (state == kComboFaceDown) return "down_btn";
    return "normal_btn";
}

}  // namespace

// The text area starts as the whole control, is shifted by the margin's x and y, widened by its
// width less the button, made taller by twice its height, then inset one pixel all round; 120 by
// 24 with a 20 wide button and margin {2, 2, -4, -2} gives {3, 3, 94, 18}. LayoutEdit then places
// the inner Edit in that area.
void ComboBox::Layout() {
    const float width = float(Fields().width), height = float(Fields().height);
    textRect_ = {0, 0, width, height};
    const SkinSource* skin = SkinFor(GetSkin());
    const std::optional<SkinArea> button = skin ? skin->RectF(kPart, "normal_btn") : std::nullopt;
    // Without a skin or a normal_btn entry the button is 0 wide, so ButtonHitTest matches no point
    // and the text area keeps the full width.
    buttonWidth_ = button ? std::int32_t(button->rect.width) : 0;
    if (const std::optional<SkinArea> margin = skin ? skin->RectF(kPart, "margin") : std::nullopt) {
        const gfx::RectF& m = margin->rect;
        textRect_.x += Trunc(m.x);
        textRect_.y += Trunc(m.y);
        textRect_.width += Trunc(m.width - float(buttonWidth_));
        textRect_.height += Trunc(2 * m.height);
    }
    textRect_ = {textRect_.x + 1, textRect_.y + 1, textRect_.width - 2, textRect_.height - 2};
    LayoutEdit();
}

void ComboBox::Paint(std::uint32_t state) {
    if (!IsCreated()) return;
    PaintBlock block = BeginControlPaint();
    if (!block.canvas || !block.painter) return EndControlPaint(block);
    // Focus overrides the requested state, so a focused combo shows its focus face whatever the
    // caller passed.
    if (block.state & kStateFocused) state = kComboFaceFocus;
    const SkinSource* skin = SkinFor(block.theme);
    DrawSkinPartState(skin, kPart, *block.canvas, block.boundsRect, state);
    // Forgetting the last button state makes the next PaintButton call draw even a state it drew
    // before, since the whole face has just been redrawn over the button.
    buttonState_ = 0;

    const gfx::RectF button =
        Added({block.boundsRect.width - float(buttonWidth_), 0, float(buttonWidth_), block.boundsRect.height},
              IntegerRect(skin, "margin_btn"));
    if (editable_)
        DrawSkinPart(skin, kPart, *block.canvas, button, droppedDown_ ? "down_btn" : "normal_btn",
                     "gird_btn");
    DrawArrow(skin, *block.canvas, button, droppedDown_);

    if (!editable_) {
        const FontHandle font = Fields().font;
        const float fontHeight = Trunc(GetFontHeight(FontOrDefault(font)));
        gfx::RectF line = textRect_;
        // The line is centred vertically: an area 18 high at y 3 with a 13 pixel font puts the
        // line at y 5.5.
        line.y += (textRect_.height - fontHeight) / 2;
        line.height = fontHeight;
        TextRectHook(block, line);
        gfx::Painter& painter = *block.painter;
        painter.SetClip(textRect_, gfx::ClipOp::kIntersect);
        painter.SetClip(line, gfx::ClipOp::kIntersect);
        DrawTextWithEffect(painter, line, text_.Wide(), font, textColor_, stringFormat_, 0, 0,
                           Fields().textRenderingHint);
        painter.SetClip(block.paintRect);
    }
    EndControlPaint(block);
}

void ComboBox::PaintButton(std::uint32_t state) {
    if (!editable_ || state == buttonState_ || !IsCreated()) return;
    buttonState_ = state;
    const float width = float(Fields().width), height = float(Fields().height);
    gfx::RectF button{width - float(buttonWidth_), 0, float(buttonWidth_), height};
    PaintBlock block = BeginControlPaint(button);
    if (!block.canvas || !block.painter) return EndControlPaint(block);
    const SkinSource* skin = SkinFor(block.theme);
    // The face is drawn whole, off the canvas, and only its button part copied: drawing it onto
    // the canvas would blend it a second time over the rest of the face.
    if (std::optional<gfx::Surface> face =
            gfx::Surface::Create(std::max(int(width), 1), std::max(int(height), 1))) {
        DrawSkinPartState(skin, kPart, *face, {0, 0, width, height},
                          (block.state & kStateFocused) ? kComboFaceFocus : kComboFaceHighlight);
        face->Flush();
        DrawImageRect(*block.canvas, *face, button, button);
    }
    button = Added(button, IntegerRect(skin, "margin_btn"));
    DrawSkinPart(skin, kPart, *block.canvas, button, ButtonFace(state), "gird_btn");
    DrawArrow(skin, *block.canvas, button, droppedDown_);
    EndControlPaint(block);
}

// A half-open strip at the right edge: a control 120 wide with a 20 wide button accepts x from 100
// up to 119.
bool ComboBox::ButtonHitTest(gfx::Point point) const {
    const float width = float(Fields().width), height = float(Fields().height);
    const float left = width - float(buttonWidth_);
    return float(point.x) >= left && float(point.x) < width && point.y >= 0 && float(point.y) < height;
}

}  // namespace orvane
