/*
 * Draws a check box or radio mark, taken from the theme, at the left edge in place of a button
 * face, and places the caption beside it. Checked changes the state and repaints only when the
 * value really changes. ForegroundHook records the caption's focus frame, which ContentRect then
 * reports.
 */
#include "ui/controls/MarkButton.h"

#include <cmath>
#include <string>

#include "ui/core/SkinDrawing.h"

namespace orvane {

bool MarkButton::Checked(std::optional<bool> value) {
    if (value && *value != checked_) {
        checked_ = *value;
        Redraw();
    }
    return checked_;
}

void MarkButton::ForegroundHook(PaintBlock& block, std::uint32_t state, gfx::RectF& textRect,
                                gfx::RectF& iconRect) {
    const SkinSource* theme = SkinFor(block.theme);
    gfx::RectF box;
    if (const std::optional<SkinArea> size = theme ? theme->RectF(part_, "size") : std::nullopt)
        box = size->rect;
    const float height = block.boundsRect.height;
    box.x = 2;
    // With no theme or no "size" entry, the box has zero size and the caption starts at x 5.
    box.y = std::trunc((height - box.height) / 2);
    iconRect.width = 0;
    textRect.x = box.x + box.width + 3;
    // On controls with an odd height, the caption moves down 1 px to match the mark's truncated
    // centring.
    if (static_cast<int>(height) % 2 != 0) textRect.y += 1;
    // Paint moved a pressed caption down a pixel; the caption beside a mark stays where it is.
    if (state == kFacePressed) textRect.y -= 1;
    std::string name(StateName(state));
    if (checked_) name += "_ck";
    DrawSkinPart(theme, part_, *block.canvas, box, name);
    focusRect_ = {textRect.x - 2, textRect.y - 2, textRect.width + 5, textRect.height + 5};
}

}  // namespace orvane
