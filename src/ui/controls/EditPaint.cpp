// How the Edit fills its canvas and where its text goes.
#include <algorithm>

#include "platform/gfx/Blend.h"
#include "runtime/textengine/TextHostAbi.h"
#include "ui/controls/CharacterRanges.h"
#include "ui/controls/Colours.h"
#include "ui/controls/Edit.h"
#include "ui/controls/StringFormat.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/Compositor.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/SkinSource.h"
#include "ui/core/UiToolkitInit.h"

namespace orvane {

namespace te = textengine;

namespace {

// Paints the Edit and lays out its text area. Layout turns the control's size, skin margin or
// border into a client rectangle, places any scroll bars, recreates the off-screen text surface
// and gives the text engine the new extent and inset in HIMETRIC. Paint draws the background, has
// the engine draw text into that surface over a copy of the background, and copies the result back
// opaque before the border. Until Layout has created the surface, Paint skips the text pass.
constexpr int kBarThickness = 10;

// HIMETRIC is 2540 units per inch, computed in 64 bits: at 96 dpi, 100 pixels gives 254000 / 96 =
// 2645 after truncation. A zero dpi yields 0 rather than dividing by zero.
std::int32_t PixelsToHimetric(std::int32_t pixels, std::int32_t dpi) {
    return dpi ? static_cast<std::int32_t>(std::int64_t(pixels) * 2540 / dpi) : 0;
}

}  // namespace

void Edit::Paint(std::uint32_t state) {
    PaintBlock block = BeginControlPaint();
    if (!block.canvas || !block.painter) return EndControlPaint(block);
    gfx::Surface& canvas = *block.canvas;
    // With both colours zero the skin's Edit part draws the background, and focus overrides the
    // passed state; otherwise the back colour fills the control at full alpha.
    if (borderColor_ == 0 && backColor_ == 0) {
        DrawSkinPartState(SkinFor(block.theme), "Edit", canvas, block.boundsRect,
                          IsFocused() ? kStateFocused : state);
    } else {
        block.painter->Clear(SetColourAlpha(backColor_, 255));
    }
    BackgroundHook(block);

    if (HasTextServices() && !textSurface_.empty()) {
        const gfx::RectF& invalid = block.paintRect;
        // The paint rectangle is clipped to the client rectangle and both surfaces, so the pixel
        // loops below stay inside canvas and text surface alike.
        const gfx::Rect update =
            gfx::Rect::FromEdges(int(invalid.x), int(invalid.y), int(invalid.x + invalid.width),
                                 int(invalid.y + invalid.height))
                .Intersected(gfx::Rect::FromEdges(clientRect_.left, clientRect_.top, clientRect_.right,
                                                  clientRect_.bottom))
                .Intersected(canvas.bounds())
                .Intersected(textSurface_.bounds());
        if (!update.IsEmpty()) {
            // The engine draws over the finished background, then the area becomes opaque: text
            // drawing leaves the alpha of what it touches unreliable.
            canvas.Flush();
            // The background under the update area goes into the text surface first, so the engine
            // draws its text on top of it.
            gfx::CopyPixels(textSurface_, {update.x, update.y}, canvas, update);
            const OrvTextRect rect{update.x, update.y, update.x + update.width, update.y + update.height};
            textSurface_.Flush();
            // The engine draws into the surface's raw 32-bit pixels, limited to the update
            // rectangle, whose coordinates are the same in both surfaces.
            ServicesClass().TxDraw(textServices_.textServices,
                                   reinterpret_cast<std::uint32_t*>(textSurface_.data()),
                                   textSurface_.width(), textSurface_.height(), textSurface_.stride(), &rect);
            textSurface_.MarkDirty();
            // Copies the drawn rows back, ORing 0xFF000000 into each pixel so alpha becomes fully
            // opaque.
            for (int y = update.y; y < update.y + update.height; ++y) {
                const gfx::Argb* from = textSurface_.Row(y) + update.x;
                gfx::Argb* to = canvas.Row(y) + update.x;
                for (int x = 0; x < update.width; ++x) to[x] = from[x] | 0xFF000000u;
            }
            canvas.MarkDirty();
        }
    }
    // Drawn last so neither background nor text covers the border.
    if (borderColor_ != 0) DrawFrame(canvas, block.boundsRect, borderColor_);
    EndControlPaint(block);
}

void Edit::Layout(std::int32_t width, std::int32_t height) {
    gfx::Rect edges{0, 0, width, height};  // left, top, right, bottom while it is built
    // Skinned mode applies the skin's Edit margin: x and y become the left and top edges, and
    // width and height are added to the right and bottom. A border colour moves every edge 2
    // pixels inward.
    if (borderColor_ == 0 && backColor_ == 0) {
        if (const SkinSource* skin = SkinFor(GetSkin()))
            if (const std::optional<gfx::Rect> m = skin->Rect("Edit", "margin"))
                edges = {m->x, m->y, width + m->width, height + m->height};
    } else if (borderColor_ != 0) {
        edges = {2, 2, width - 2, height - 2};
    }
    gfx::RectF rect{float(edges.x), float(edges.y), float(edges.width - edges.x),
                    float(edges.height - edges.y)};
    TextRectHook(rect);
    std::int32_t left = std::int32_t(rect.x), top = std::int32_t(rect.y);
    std::int32_t right = left + std::int32_t(rect.width), bottom = top + std::int32_t(rect.height);

    // At least 1x1; if creation fails, the previous surface stays.
    if (auto surface = gfx::Surface::Create(std::max(width, 1), std::max(height, 1)))
        textSurface_ = std::move(*surface);
    dpiX_ = dpiY_ = 96;

    StringFormat format = CreateStringFormat(kFormatNoWrap);
    // Line height is the measured height of a one-character sample in the current font, or 0 if
    // measurement fails; it sets the centring inset and the scroll steps.
    const std::optional<gfx::RectF> measured =
        MeasureCharacterRanges(u"泆", FontOrDefault(Fields().font), format, 0, 1, rect);
    lineHeight_ = measured ? std::int32_t(measured->height) : 0;

    te::Rect inset;
    if (multiline_) {
        // Values 2 or 3 add a vertical bar and 1 or 3 a horizontal one, each taking 11 pixels off
        // the right or bottom. The vertical bar goes first, so the horizontal bar spans the
        // narrowed width.
        if (scrollBars_ == 2 || scrollBars_ == 3) {
            right -= kBarThickness + 1;
            PlaceBar(verticalBar_, true, {right, top, kBarThickness, bottom - top});
        }
        if (scrollBars_ == 1 || scrollBars_ == 3) {
            bottom -= kBarThickness + 1;
            PlaceBar(horizontalBar_, false, {left, bottom, right - left, kBarThickness});
        }
    } else {
        // Centres a single line vertically: a 24-pixel area with 16-pixel lines gives (24 - 16) /
        // 2 = 4 pixels, which is 105 HIMETRIC at 96 dpi.
        inset.top = PixelsToHimetric((bottom - top - lineHeight_) / 2, dpiY_);
    }
    extent_ = {PixelsToHimetric(right - left, dpiX_), PixelsToHimetric(bottom - top, dpiY_)};
    if ((scrollBars_ == 2 || scrollBars_ == 3) && verticalBar_.IsCreated())
        verticalBar_.PageSize(bottom - top, false);
    if ((scrollBars_ == 1 || scrollBars_ == 3) && horizontalBar_.IsCreated())
        horizontalBar_.PageSize(right - left, false);
    clientRect_ = {left, top, right, bottom};
    viewInset_ = inset;
    OnPropertyBitsChange(te::TXTBIT_EXTENTCHANGE | te::TXTBIT_VIEWINSETCHANGE,
                         te::TXTBIT_EXTENTCHANGE | te::TXTBIT_VIEWINSETCHANGE);
}

// A bar is made at its first placement one pixel further along than later moves put it.
void Edit::PlaceBar(ScrollBar& bar, bool vertical, const gfx::Rect& at) {
    // An existing bar only moves. A new one is created unfocusable, and its position changes are
    // sent to OnBarChanged along with its orientation.
    if (bar.IsCreated()) {
        bar.Move(at.x, at.y, at.width, at.height);
    } else {
        const int x = vertical ? at.x + 1 : at.x;
        const int y = vertical ? at.y : at.y + 1;
        bar.Create(*this, x, y, at.width, at.height,
                   {.minimum = 0,
                    .maximum = 0,
                    .trackNotify = true,
                    .orientation = vertical ? 2 : 1,
                    .autoHideParts = 13,
                    .visible = true});
        bar.OnChanged([this, vertical](std::intptr_t, std::int32_t position, std::int32_t) {
            OnBarChanged(vertical, position);
            return std::intptr_t(0);
        });
        bar.Focusable(false);
        bar.MouseTrack(true);
    }
    // Reapplied on every placement so the steps follow the current line height: 16-pixel lines
    // give an arrow step of 16 and a page step of 48.
    bar.ArrowStep(lineHeight_);
    bar.PageStep(lineHeight_ * 3);
}

// Without any font, face, size and style keep their defaults, but the text colour always applies.
void Edit::FontChanged(const FontHandle& font) {
    const FontHandle used = FontOrDefault(font);
    EditCharFormat format;
    if (used) {
        format.face = used->family;
        format.size = std::int32_t(used->emSize);
        format.style = used->style;
    }
    format.color = textColor_;
    SetDefaultCharFormat(format);
}

}  // namespace orvane
