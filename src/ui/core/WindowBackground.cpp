// The painted background of a toolkit window (colour, picture, shadow, border lines), the
// composition of its whole control tree, and its presentation with its outline.
#include "platform/gfx/Blend.h"
#include "platform/gfx/Painter.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/bridge/RectConversion.h"
#include "ui/core/Compositor.h"
#include "ui/core/ImageRoutines.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/SkinSource.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

// COLORREF (0x00BBGGRR) at an alpha, as a premultiplied pixel.
gfx::Argb PremultipliedColor(std::uint32_t colorRef, unsigned alpha) {
    const unsigned r = colorRef & 0xFF, g = (colorRef >> 8) & 0xFF, b = (colorRef >> 16) & 0xFF;
    return gfx::MakeArgb(alpha, gfx::Mul255(r, alpha), gfx::Mul255(g, alpha), gfx::Mul255(b, alpha));
}

gfx::Argb StraightColor(std::uint32_t colorRef) {
    return gfx::MakeArgb(255, colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

gfx::RectF ToRectF(const Edges& e) {
    return {float(e.left), float(e.top), float(e.right - e.left), float(e.bottom - e.top)};
}

}  // namespace

std::uint32_t AverageImageColor(const gfx::Surface& image) {
    const std::uint64_t count = std::uint64_t(image.width()) * std::uint64_t(image.height());
    if (count == 0) return 0;
    std::uint64_t r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); ++y) {
        const gfx::Argb* row = image.Row(y);
        for (int x = 0; x < image.width(); ++x) {
            r += gfx::RedOf(row[x]);
            g += gfx::GreenOf(row[x]);
            b += gfx::BlueOf(row[x]);
        }
    }
    return static_cast<std::uint32_t>(r / count) | static_cast<std::uint32_t>(g / count) << 8 |
           static_cast<std::uint32_t>(b / count) << 16;
}

void UiWindow::SetBackground(std::span<const std::uint8_t> image, std::optional<std::uint32_t> color,
                             int mode) {
    f_.updatesEnabled = 0;
    if (const UiWindow* parent = f_.parentHwnd ? FromHwnd(f_.parentHwnd) : nullptr) {
        f_.backgroundPicture = parent->f_.backgroundPicture;
        f_.backgroundColor = parent->f_.backgroundColor;
    } else {
        if (!image.empty()) {
            if (auto loaded = LoadImageFromBytes(image)) {
                f_.backgroundColor = AverageImageColor(*loaded);
                const int fill = f_.backgroundFill;
                if (fill == 2)
                    FadeImageEdges(*loaded, true, true, true, true);
                else if (fill == 0)
                    FadeImageEdges(*loaded, f_.backgroundOffsetX != 0, f_.backgroundOffsetY != 0, true, true);
                f_.backgroundPicture = std::make_shared<const gfx::Surface>(std::move(*loaded));
            }
        }
        if (color && *color != 0xFFFFFFFFu) f_.backgroundColor = *color;
    }

    gfx::Surface& back = f_.backBuffer;
    if (back.empty()) return;
    const unsigned alpha = f_.alpha == -1 ? 255u : static_cast<unsigned>(std::clamp(f_.alpha, 0, 255));
    const gfx::Region outline = f_.windowRegion ? *f_.windowRegion : gfx::Region(back.bounds());
    gfx::Region outside(back.bounds());
    outside.Xor(outline);
    // Everything is drawn in place, each layer clipped to where it belongs: the buffer is clear
    // outside what has been drawn, so drawing over it equals copying a separate layer in, without
    // two more window-sized surfaces per background. Each pixel is written once: the colour inside
    // the outline, clear outside it.
    const gfx::Argb ground = PremultipliedColor(f_.backgroundColor, alpha);
    gfx::FillPixels(back, 0, &outside);
    gfx::FillPixels(back, ground, &outline);
    // Only the colour over the whole buffer so far: a ground nothing else is drawn on stays that.
    bool plain = !outside.Intersects(back.bounds());
    if (const gfx::Surface* picture = f_.backgroundPicture.get()) {
        plain = false;
        const Edges& g = f_.backgroundGrid;
        const gfx::RectF grid{float(g.left), float(g.top), float(g.right), float(g.bottom)};
        const gfx::RectF dest = f_.backgroundFill == 0
                                    ? gfx::RectF{float(f_.backgroundOffsetX), float(f_.backgroundOffsetY),
                                                 float(picture->width()), float(picture->height())}
                                    : ToRectF(f_.contentRect);
        DrawImageFill(back, picture, dest, std::nullopt, f_.backgroundFill, grid, alpha, 0, 0.25f, &outline);
    }
    const SkinSource* skin = SkinFor(f_.themeHandle);
    if (f_.alpha != -1 && skin && !outside.IsEmpty()) {
        // The shadow: the theme's nine-grid over the whole window, outside the outline only.
        const std::string_view part = ShadowPart();
        const auto area = skin->RectF(part, "rect");
        const auto grid = skin->Rect(part, "gird");
        const gfx::Surface* atlas = area ? skin->Image(area->imageIndex) : nullptr;
        if (atlas && grid) {
            auto shadow = CloneImageArea(*atlas, int(area->rect.x), int(area->rect.y), int(area->rect.width),
                                         int(area->rect.height));
            if (shadow) {
                plain = false;
                DrawNineGrid(back, &*shadow, {0, 0, float(back.width()), float(back.height())},
                             {float(grid->x), float(grid->y), float(grid->width), float(grid->height)}, 255,
                             &outside);
            }
        }
    }
    if (f_.backgroundPainter) {
        plain = false;
        f_.backgroundPainter(*this, back, back.width(), back.height());
    }
    if (f_.borderEnabled) {
        if (!f_.borderColors.empty()) plain = false;
        gfx::Painter painter(back);
        painter.SetAntialias(true);
        Edges r = f_.contentRect;
        for (std::size_t i = 0; i < f_.borderColors.size(); ++i) {
            const gfx::Pen pen(StraightColor(f_.borderColors[i]), 1.0f);
            const gfx::RectF frame{float(r.left), float(r.top), float(r.right - r.left - 1),
                                   float(r.bottom - r.top - 1)};
            if (f_.cornerRadius != 0) {
                gfx::Path path;
                path.AddRoundRect(frame, float(f_.cornerRadius + 1 - 2 * static_cast<int>(i)));
                painter.DrawPath(path, pen);
            } else {
                painter.DrawRect(frame, pen);
            }
            r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
    }
    if (plain) {
        f_.background = WindowGround(back.size());
        f_.background.Fill(ground);
    } else {
        f_.background.CopyFrom(back);
    }
    if (mode == -1) return;
    const UiWindowHandle self = handle_;
    LayoutCaption();
    if (!Alive(this, self)) return;
    const Edges& m = f_.shadowMargins;
    PaintControls({-m.left, -m.top, back.width(), back.height()}, m.left, m.top, f_.firstControl, mode == -2);
    if (mode == 0 && Alive(this, self)) ApplyRegion();
}

namespace {

// The visible controls of the run from `first` that the clip (in their parent's coordinates)
// touches, each before its children: those the composition goes through.
void ListComposed(UiControl* first, const gfx::Rect& clip, std::vector<ControlHandle>& out) {
    for (UiControl* c = first; c; c = c->Fields().nextSibling) {
        const UiControlRecord& f = c->Fields();
        if (f.state & kStateHidden) continue;
        const gfx::Rect r{f.left, f.top, f.width, f.height};
        const gfx::Rect s = clip.Intersected(r);
        if (s.IsEmpty()) continue;
        out.push_back(f.handle);
        if (f.firstChild) ListComposed(f.firstChild, s.Translated(-r.x, -r.y), out);
    }
}

}  // namespace

void UiWindow::PaintControls(const gfx::Rect& clip, int offsetX, int offsetY, UiControl* first,
                             bool repaint) {
    if (repaint) {
        // Every control composed repaints first, children too; the list is taken before any
        // repaint, as a repaint may change the tree.
        std::vector<ControlHandle> run;
        ListComposed(first, clip, run);
        for (ControlHandle h : run)
            if (const UiControl* c = UiControl::FromHandle(h); c && !(c->Fields().state & kStateHidden))
                SendToControl(h, UIM_REPAINT, 1, static_cast<std::intptr_t>(f_.backgroundColor));
    }
    ComposeControls(*this, clip, offsetX, offsetY, first);
}

void UiWindow::ApplyRegion() {
    if (!f_.hwnd) return;
    if (f_.alpha == -1 && f_.windowRegion) {
        std::vector<winsys::Rect> rects;
        for (const gfx::Rect& r : f_.windowRegion->Rects()) rects.push_back(ToWinsysRect(r));
        SetWindowRegion(f_.hwnd, std::move(rects), true);
    }
    // A layered window's outline is its pixels' alpha.
    PresentWindow(f_.backBuffer.bounds());
    f_.updatesEnabled = 1;
}

}  // namespace orvane
