/*
 * Draws theme parts onto surfaces. DrawSkinPart finds a part's source area for a state, then
 * splits it into nine cells around the part's grid rectangle or hands it to DrawImageFill by fill
 * type. Before drawing, it gathers in a RowSpan the image rows the cells read and asks the theme
 * only for those. DrawImageFill, DrawNineGrid and DrawImageAt all draw through ComputeNineGrid or
 * DrawImageRect. The provider is one process-wide function, set by SetSkinProvider and called only
 * by SkinFor.
 */
#include "ui/core/SkinDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gfx/Color.h"
#include "ui/core/ImageRoutines.h"
#include "ui/core/UiMessages.h"

namespace orvane {

namespace {

SkinProvider& Provider() {
    static SkinProvider provider;
    return provider;
}

float Trunc(float v) {
    return std::trunc(v);
}

// The image rows a set of source areas reads. Cairo reads nothing outside an area drawn through
// a subsurface, scaled or not; one more row on each side costs next to nothing and would keep a
// filter's zero-weight edge taps on made rows should a Cairo version take them.
struct RowSpan {
    int top = 0;
    int bottom = 0;

    // Widens the span to cover one area. For example, y 10.5 and height 4 give rows 9 to 16: floor
    // 10 and ceil 15, each moved out by one row. An empty span (top >= bottom) is replaced rather
    // than merged.
    void Add(float y, float width, float height) {
        // DrawImageRect draws nothing from an empty or unusable area.
        if (!(width > 0 && height > 0) || !std::isfinite(y) || !std::isfinite(y + height)) return;
        // Clamping to 2^30 keeps the conversion to int defined for huge coordinates, and the extra
        // row on each side still fits.
        constexpr float kLimit = 1 << 30;
        const int from = int(std::clamp(std::floor(y), -kLimit, kLimit)) - 1;
        const int to = int(std::clamp(std::ceil(y + height), -kLimit, kLimit)) + 1;
        if (top >= bottom) {
            top = from, bottom = to;
        } else {
            top = std::min(top, from), bottom = std::max(bottom, to);
        }
    }
};

}  // namespace

void SetSkinProvider(SkinProvider provider) {
    Provider() = std::move(provider);
}

const SkinSource* SkinFor(std::intptr_t theme) {
    // Theme 0, or no provider installed, gives null, which callers treat as "draw the fallback
    // look".
    return theme && Provider() ? Provider()(theme) : nullptr;
}

std::string_view StateName(std::uint32_t state) {
    // The bits are checked in order, so hover wins over pressed and pressed wins over focus when
    // several are set.
    if (state & kStateHover) return "highlight";
    if (state & kStatePressed) return "down";
    if (state & kStateFocused) return "focus";
    return "normal";
}

bool DrawSkinPartState(const SkinSource* theme, std::string_view part, gfx::Surface& target,
                       const gfx::RectF& dest, std::uint32_t state, std::string_view grid, int fill,
                       unsigned alpha) {
    return DrawSkinPart(theme, part, target, dest, StateName(state), grid, fill, alpha);
}

bool DrawSkinPart(const SkinSource* theme, std::string_view part, gfx::Surface& target,
                  const gfx::RectF& dest, std::string_view state, std::string_view grid, int fill,
                  unsigned alpha) {
    if (!theme) return false;
    // A missing "filltype" text is "", which atoi reads as 0: natural size at the origin.
    if (fill == -1) fill = std::atoi(theme->Text(part, "filltype").c_str());
    const auto source = theme->RectF(part, state);
    if (!source) return false;
    // The cell's own pixels, read in place from the atlas.
    const gfx::RectF area{Trunc(source->rect.x), Trunc(source->rect.y), Trunc(source->rect.width),
                          Trunc(source->rect.height)};
    if (const auto centre = theme->RectF(part, grid)) {
        const NineGrid cells = ComputeNineGrid({int(area.width), int(area.height)}, dest, centre->rect);
        // A theme's grid may reach outside its area: the rows read are those of the cells drawn.
        RowSpan rows;
        for (const auto& [from, to] : cells) rows.Add(from.y + area.y, from.width, from.height);
        const gfx::Surface* image = theme->ImageRows(source->imageIndex, rows.top, rows.bottom);
        // The part exists but its image could not be made, so this still counts as drawn.
        if (!image) return true;
        for (const auto& [from, to] : cells)
            DrawImageRect(target, *image, {from.x + area.x, from.y + area.y, from.width, from.height}, to,
                          alpha);
        return true;
    }
    // Every fill type reads within the area (the nine-grid one with no grid too).
    RowSpan rows;
    rows.Add(area.y, area.width, area.height);
    const gfx::Surface* image = theme->ImageRows(source->imageIndex, rows.top, rows.bottom);
    if (!image) return true;
    // The untruncated rect is passed here because DrawImageFill truncates it itself.
    DrawImageFill(target, image, dest, source->rect, fill, {}, alpha);
    return true;
}

void DrawImageFill(gfx::Surface& target, const gfx::Surface* image, const gfx::RectF& dest,
                   std::optional<gfx::RectF> source, int fill, const gfx::RectF& grid, unsigned alpha,
                   int edges, float factor, const gfx::Region* clip) {
    if (!image || image->empty()) return;
    // With no source, the whole image is used.
    gfx::RectF from = source.value_or(gfx::RectF{0, 0, float(image->width()), float(image->height())});
    from = {Trunc(from.x), Trunc(from.y), Trunc(from.width), Trunc(from.height)};
    // Faded edges change pixels, so only then is the area copied out.
    std::optional<gfx::Surface> faded;
    // Only fading copies pixels. The copy becomes the source from its origin, so later offsets use
    // its own size.
    if (edges != 0) {
        faded = CloneImageArea(*image, int(from.x), int(from.y), int(from.width), int(from.height));
        if (!faded) return;
        FadeImageEdges(*faded, edges & kFadeLeft, edges & kFadeTop, edges & kFadeRight, edges & kFadeBottom,
                       factor);
        from = {0, 0, float(faded->width()), float(faded->height())};
    }
    const gfx::Surface& pixels = faded ? *faded : *image;
    const float w = from.width, h = from.height;
    switch (fill) {
        case 0:
        case 2: {
            const bool centred = fill == 2;
            // For example, dest x 10 and width 100 with a 30-wide image centre it at trunc(10 +
            // 35) = 45.
            const float x = centred ? Trunc(dest.x + (dest.width - w) / 2) : Trunc(dest.x);
            const float y = centred ? Trunc(dest.y + (dest.height - h) / 2) : Trunc(dest.y);
            DrawImageRect(target, pixels, from, {x, y, w, h}, alpha, clip);
            break;
        }
        case 1:
            DrawImageRect(target, pixels, from, dest, alpha, clip);
            break;
        case 3: {
            // The grid is taken relative to the source area, and each cell's source is shifted by
            // that area's origin.
            const NineGrid cells = ComputeNineGrid({int(w), int(h)}, dest, grid);
            for (const auto& [src, dst] : cells)
                DrawImageRect(target, pixels, {src.x + from.x, src.y + from.y, src.width, src.height}, dst,
                              alpha, clip);
            break;
        }
        // Any other fill type draws nothing.
        default:
            break;
    }
}

// cw and ch are the right column width and the bottom row height left beside the grid. For
// example, with a 30x20 image, grid {10,5,10,10} and dest {0,0,100,50}: gx 10, gy 5, cw 10, ch 5.
// The centre cell goes to {10,5,80,40}, and the top-right source cell starts at x 20. The centre
// source cell is the grid as given, not truncated.
NineGrid ComputeNineGrid(gfx::Size image, const gfx::RectF& d, const gfx::RectF& g) {
    const float W = float(image.width), H = float(image.height);
    const float cw = Trunc(W - g.x - g.width), ch = Trunc(H - g.y - g.height);
    const float gx = Trunc(g.x), gy = Trunc(g.y);
    const float x = d.x, y = d.y, w = d.width, h = d.height;
    auto t = [](float a, float b, float c, float e) {
        return gfx::RectF{Trunc(a), Trunc(b), Trunc(c), Trunc(e)};
    };
    const float midW = W - gx - cw, midH = Trunc(g.height);
    return {{
        {t(0, 0, gx, gy), t(x, y, gx, gy)},
        {t(gx, 0, midW, gy), t(x + gx, y, w - gx - cw, gy)},
        {t(W - cw, 0, cw, gy), t(x + w - cw, y, cw, gy)},
        {t(0, gy, gx, midH), t(x, y + gy, gx, h - gy - ch)},
        {g, t(x + gx, y + gy, w - gx - cw, h - gy - ch)},
        {t(W - cw, gy, cw, midH), t(x + w - cw, y + gy, cw, h - gy - ch)},
        {t(0, H - ch, gx, ch), t(x, y + h - ch, gx, ch)},
        {t(gx, H - ch, midW, ch), t(x + gx, y + h - ch, w - gx - cw, ch)},
        {t(W - cw, H - ch, cw, ch), t(x + w - cw, y + h - ch, cw, ch)},
    }};
}

void DrawNineGrid(gfx::Surface& target, const gfx::Surface* image, const gfx::RectF& dest,
                  const gfx::RectF& grid, unsigned alpha, const gfx::Region* clip) {
    if (!image || image->empty()) return;
    for (const auto& [from, to] : ComputeNineGrid(image->size(), dest, grid))
        DrawImageRect(target, *image, from, to, alpha, clip);
}

void DrawImageAt(gfx::Surface& target, const gfx::Surface* image, std::optional<gfx::RectF> dest,
                 unsigned alpha, bool centred) {
    if (!image || image->empty()) return;
    DrawImageFill(target, image,
                  dest.value_or(gfx::RectF{0, 0, float(image->width()), float(image->height())}),
                  std::nullopt, centred ? 2 : 0, {}, alpha);
}

void FadeImageEdges(gfx::Surface& image, bool left, bool top, bool right, bool bottom, float factor) {
    if (image.empty()) return;
    const int W = image.width(), H = image.height();
    // The band is factor times the smaller side. For example, a 40x20 picture at 0.25 gets 5-pixel
    // bands.
    const int f = static_cast<int>(factor * std::min(W, H));
    if (f <= 0) return;
    // Pending drawing is flushed before pixels are read directly.
    image.Flush();
    // Premultiplied pixels keep their colour: every channel follows the alpha.
    auto scale = [&](int x, int y, auto newAlpha) {
        const gfx::Argb p = image.Pixel(x, y);
        const unsigned a = gfx::AlphaOf(p);
        if (a == 0) return;
        const unsigned na = static_cast<unsigned>(newAlpha(a));
        // The colour channels are scaled by na/a with rounding and capped at na, so each stays a
        // valid premultiplied value.
        auto ch = [&](unsigned v) { return std::min(na, (v * na + a / 2) / a); };
        image.SetPixel(x, y, gfx::MakeArgb(na, ch(gfx::RedOf(p)), ch(gfx::GreenOf(p)), ch(gfx::BlueOf(p))));
    };
    const int band = std::min(f, std::max(W, H));
    if (left)
        for (int y = 0; y < H; ++y)
            for (int j = 0; j < std::min(band, W); ++j) scale(j, y, [&](unsigned a) { return j * a / f; });
    if (top)
        for (int i = 0; i < std::min(band, H); ++i)
            for (int x = 0; x < W; ++x) scale(x, i, [&](unsigned a) { return i * a / f; });
    if (right)
        for (int y = 0; y < H; ++y)
            for (int j = 0; j < std::min(band, W); ++j)
                scale(W - f + j, y,
                      [&](unsigned a) { return static_cast<unsigned>(a * (1.0 - double(j) / f)); });
    if (bottom)
        for (int i = 0; i < std::min(band, H); ++i)
            for (int x = 0; x < W; ++x)
                scale(x, H - f + i,
                      [&](unsigned a) { return static_cast<unsigned>(a * (1.0 - double(i) / f)); });
    // The pixels were set directly, so the surface is told it changed.
    image.MarkDirty();
}

}  // namespace orvane
