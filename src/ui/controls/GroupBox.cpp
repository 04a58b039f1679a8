/*
 * Draws a rectangular or rounded frame whose top edge stops on both sides of a title. Create
 * stores the options and may build a font. MeasureTitle sizes the title whenever the control is
 * created, resized, given a font or retitled. Paint lowers the border's top to half the title's
 * height and fills the ground. It then cuts the title's gap out of the clip before drawing the
 * line, and draws the title last. TitleGap places that gap for both Paint and any caller.
 */
#include "ui/controls/GroupBox.h"

#include <cmath>

#include "platform/gfx/Color.h"
#include "platform/gfx/Region.h"
#include "platform/winsys/Message.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/ShapeDrawing.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/Compositor.h"
#include "ui/core/Toolkit.h"

namespace orvane {

namespace {

// How far a left- or right-aligned title sits from its side, and the margin on each side of the
// width the title is measured in.
constexpr float kTitleInset = 8;

// Create, UIM_INIT_CLASS and WM_DESTROY all rebuild the format from here, so the title is always
// one left-aligned line that is cut with an ellipsis when it runs out of room.
StringFormat TitleFormat() {
    StringFormat format = CreateStringFormat(kFormatNoWrap, 0);
    format.alignment = 0;
    format.trimming = 3;  // ellipsis character
    format.hotkeyPrefix = 0;
    return format;
}

// Truncates each field toward zero for the integer regions of the frame clip, so 8.9 becomes 8.
gfx::Rect Whole(const gfx::RectF& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
            static_cast<int>(r.height)};
}

}  // namespace

// For a box 200 wide and a title 50 wide, left gives x = 8, centre gives trunc(150 / 2) = 75, and
// right gives trunc(200 - 50 - 8) = 142. Any alignment other than 0 or 1 takes the right branch.
gfx::RectF TitleGap(std::int32_t alignment, std::int32_t width, std::int32_t titleWidth,
                    std::int32_t titleHeight) {
    float x = 0;
    if (alignment == kTitleLeft)
        x = kTitleInset;
    else if (alignment == kTitleCentre)
        x = std::trunc((width - titleWidth) / 2.0f);
    else
        x = std::trunc(width - titleWidth - kTitleInset);
    return {x, 0, static_cast<float>(titleWidth), static_cast<float>(titleHeight)};
}

ControlHandle GroupBox::Create(ParentRef parent, int x, int y, int width, int height, std::string_view title,
                               const GroupBoxOptions& options) {
    // A font is built only when some font option is given. Options left out come from the toolkit
    // font, or from an empty family and size 12 when there is none. If creation fails, the current
    // font stays.
    if (options.fontFace || options.fontSize || options.fontStyle) {
        const FontHandle& base = Toolkit().toolkitFont.Get();
        if (FontHandle made = CreateGdipFont(options.fontFace.value_or(base ? base->family : std::string()),
                                             options.fontSize.value_or(base ? base->emSize : 12.0f),
                                             options.fontStyle.value_or(0), kUnitWorld))
            Font(made);
    }
    format_ = TitleFormat();
    title_ = TextBlock::FromNarrow(title);
    textColor_ = options.textColor;
    textEffect_ = options.textEffect;
    effectColor_ = options.effectColor;
    titleAlign_ = options.titleAlign;
    backColor_ = options.backColor;
    lineColor_ = options.lineColor;
    lineWidth_ = options.lineWidth;
    cornerRadius_ = options.cornerRadius;
    // The box never takes focus, tab stops or mouse tracking; only visibility comes from the
    // options.
    ControlSettings settings;
    settings.visible = options.visible;
    settings.focusable = false;
    settings.mouseTrack = false;
    settings.tabStop = false;
    settings.tabStopIndex = 0;
    settings.drawTabStop = false;
    return CreateControl(parent, x, y, width, height, kGroupBoxClassId, "GroupBox", settings);
}

void GroupBox::MeasureTitle() {
    const FontHandle font = FontOrDefault(Fields().font);
    // The title is measured in the control's width less 8 pixels on each side, one font line high,
    // and the result is truncated to whole pixels.
    const gfx::RectF layout{kTitleInset, 0, Fields().width - 2 * kTitleInset, GetFontHeight(font)};
    // No title takes no room: the border's top is then the control's top.
    const std::optional<gfx::RectF> measured =
        title_.empty() ? std::nullopt : MeasureString(title_.Wide(), font, format_, layout);
    titleWidth_ = measured ? static_cast<std::int32_t>(measured->width) : 0;
    titleHeight_ = measured ? static_cast<std::int32_t>(measured->height) : 0;
}

std::string GroupBox::TitleA(std::optional<std::string_view> title) {
    if (title) Title(TextBlock::FromNarrow(*title));
    return title_.Narrow();
}

TextBlock GroupBox::Title(std::optional<TextBlock> title) {
    // An equal title neither remeasures nor repaints; the current title comes back either way.
    if (title && !(*title == title_)) {
        title_ = std::move(*title);
        MeasureTitle();
        Redraw();
    }
    return title_;
}

gfx::Argb GroupBox::TextColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, textColor_, value);
}
gfx::Argb GroupBox::EffectColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, effectColor_, value);
}
gfx::Argb GroupBox::BackColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, backColor_, value);
}
std::int32_t GroupBox::TitleAlign(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, titleAlign_, value);
}
std::int32_t GroupBox::TextEffect(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, textEffect_, value);
}
gfx::Argb GroupBox::LineColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, lineColor_, value);
}
std::int32_t GroupBox::LineWidth(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, lineWidth_, value);
}
std::int32_t GroupBox::CornerRadius(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, cornerRadius_, value);
}

// Every message answers 0. A resize or font change remeasures because the title's size sets both
// the border's top and the gap.
std::intptr_t GroupBox::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_CREATE:
        case winsys::WM_SIZE:
        case winsys::WM_SETFONT:
            MeasureTitle();
            return 0;
        case UIM_INIT_CLASS:
            format_ = TitleFormat();
            textColor_ = 0xF0000000;
            lineColor_ = 0x51000000;
            lineWidth_ = 1;
            Focusable(false);
            TabStop(false);
            DrawTabStop(false);
            MouseTrack(false);
            return 0;
        case winsys::WM_DESTROY:
            title_ = {};
            format_ = TitleFormat();
            return 0;
        case winsys::WM_PAINT:
        case UIM_REPAINT:
            Paint();
            return 0;
        default:
            return 0;
    }
}

void GroupBox::Paint() {
    PaintBlock block = BeginControlPaint();
    gfx::Painter& painter = *block.painter;
    const float w = block.boundsRect.width, h = block.boundsRect.height;
    // A title 17 high gives middle = trunc(8.5) = 8, so the border runs from y 8 to the bottom.
    const float middle = std::trunc(titleHeight_ / 2.0f);
    const gfx::RectF border{0, middle, w, h - middle};
    const gfx::RectF gap = TitleGap(titleAlign_, static_cast<std::int32_t>(w), titleWidth_, titleHeight_);

    // The ground is filled before the gap is cut out, so it reaches under the title. The line is
    // drawn after the cut, so it stops at both sides of the title.
    painter.SetClip(border, gfx::ClipOp::kIntersect);
    std::optional<gfx::Path> path;
    if (cornerRadius_ != 0) path = RoundRectPath(border, static_cast<float>(cornerRadius_));
    // A fully clear colour drawn over the canvas leaves it as it is (a page's clear ground and
    // line): nothing is drawn, so no pixel of a large canvas is touched for it.
    const bool drawsGround = backColor_ != 0 && gfx::AlphaOf(backColor_) != 0;
    if (drawsGround) {
        if (path)
            FillPathSolid(painter, *path, backColor_);
        else
            FillRectSolid(painter, border, backColor_);
    }
    painter.SetClip(gap, gfx::ClipOp::kExclude);
    // Up to 4 the line colour names a frame style with colours of its own.
    const bool lineShows = path || lineColor_ > 4 ? gfx::AlphaOf(lineColor_) != 0 : lineColor_ != 0;
    if (lineShows) {
        if (path) {
            DrawPathPen(painter, *path, lineColor_, static_cast<float>(lineWidth_));
        } else {
            // The frame draws on the canvas itself: the same clip, as a region.
            gfx::Region clip(Whole(border));
            clip.Intersect(gfx::Region(Whole(block.paintRect)));
            clip.Exclude(gfx::Region(Whole(gap)));
            DrawFrame(*block.canvas, border, lineColor_, std::nullopt, static_cast<float>(lineWidth_), &clip);
        }
    }
    painter.SetClip(block.paintRect);
    // The title is drawn 2 pixels right of the gap with 2 extra pixels of width, under a clip
    // reset to the whole paint rect.
    const gfx::RectF titleRect{gap.x + 2, gap.y, gap.width + 2, gap.height};
    DrawTextWithEffect(painter, titleRect, title_.Wide(), FontOrDefault(Fields().font), textColor_, format_,
                       textEffect_, effectColor_, Fields().textRenderingHint);
    // Nothing was drawn only when there is no ground, no line and no title.
    block.leftBlank = !drawsGround && !lineShows && title_.empty();
    EndControlPaint(block);
}

}  // namespace orvane
