// Drawing onto a premultiplied surface: clips, lines, shapes, paths, gradients, scaled pictures and
// text, on Cairo.
//
// Colours are straight ARGB. The painter keeps its settings and clip itself and hands them to
// Cairo for each operation, so no input (zero, negative or non-finite sizes, odd dash patterns)
// can leave it unusable: such an operation draws nothing and the next one works.
//
// Pixel grid: with the default pixel offset (kNone) pixel centres lie on whole coordinates for
// strokes, so a one-pixel line from (x, y) to (x + n - 1, y) covers pixels x..x + n - 1 of row y;
// fills and pictures use pixel edges on whole coordinates, so filling (0, 0, 10, 10) covers exactly
// pixels 0..9. kHalf puts stroke centres on half coordinates too.
#pragma once

#include <optional>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Paint.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

typedef struct _cairo cairo_t;

namespace orvane::gfx {

class TextLayout;

enum class Compositing { kOver, kCopy };
enum class Interpolation { kNearest, kBilinear };
enum class PixelOffset { kNone, kHalf };
enum class ClipOp { kReplace, kIntersect, kUnion, kXor, kExclude };

class Painter {
  public:
    explicit Painter(Surface& target);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    Surface& target() { return target_; }

    void SetAntialias(bool on) { antialias_ = on; }
    bool antialias() const { return antialias_; }
    void SetCompositing(Compositing mode) { compositing_ = mode; }
    Compositing compositing() const { return compositing_; }
    void SetInterpolation(Interpolation mode) { interpolation_ = mode; }
    Interpolation interpolation() const { return interpolation_; }
    void SetPixelOffset(PixelOffset mode) { pixelOffset_ = mode; }
    PixelOffset pixelOffset() const { return pixelOffset_; }

    // Clipping. Regions combine in every way; rectangles and paths replace or intersect exactly
    // and take part in the other ways as the pixels they cover (half or more).
    void SetClip(const Region& region, ClipOp op = ClipOp::kReplace);
    void SetClip(const RectF& rect, ClipOp op = ClipOp::kReplace);
    void SetClip(const Path& path, ClipOp op = ClipOp::kReplace);
    void ResetClip();
    bool HasClip() const { return clipRegion_.has_value() || !clipPaths_.empty(); }
    // The pixels that may change: the whole surface without a clip.
    Rect ClipBounds() const;
    // The same pixels one by one, for drawing that cannot be handed the clip itself.
    Region ClipRegion() const;

    // Replaces every pixel inside the clip with the colour.
    void Clear(Argb color);
    void FillRect(const RectF& rect, const Brush& brush);
    void DrawRect(const RectF& rect, const Pen& pen);
    void DrawLine(PointF from, PointF to, const Pen& pen);
    void DrawLines(const std::vector<PointF>& points, const Pen& pen);
    void DrawPolygon(const std::vector<PointF>& points, const Pen& pen);
    void FillPolygon(const std::vector<PointF>& points, const Brush& brush,
                     FillRule rule = FillRule::kAlternate);
    void DrawEllipse(const RectF& rect, const Pen& pen);
    void FillEllipse(const RectF& rect, const Brush& brush);
    void DrawPath(const Path& path, const Pen& pen);
    void FillPath(const Path& path, const Brush& brush);

    // Draws srcRect of `source` (premultiplied) scaled onto dstRect with the interpolation mode,
    // at alpha / 255. Negative destination extents mirror; zero extents draw nothing. Edge pixels
    // repeat outward, so a stretched picture has no faded border.
    void DrawSurface(const Surface& source, const RectF& srcRect, const RectF& dstRect, unsigned alpha = 255);
    void DrawSurface(const Surface& source, PointF at, unsigned alpha = 255);

    // Draws a laid-out text with the layout box's top-left corner at `origin`.
    void DrawText(const TextLayout& layout, PointF origin, Argb color);

  private:
    bool Begin();
    void End();
    void ApplyClip();
    void Stroke(const Path& path, const Pen& pen, bool open);
    void SetSource(const Brush& brush);
    Region ClipAsRegion() const;

    Surface& target_;
    cairo_t* cr_ = nullptr;
    bool antialias_ = false;
    Compositing compositing_ = Compositing::kOver;
    Interpolation interpolation_ = Interpolation::kBilinear;
    PixelOffset pixelOffset_ = PixelOffset::kNone;
    std::optional<Region> clipRegion_;
    std::vector<Path> clipPaths_;
};

// The pixels a path covers (coverage of half or more at the pixel centre).
Region RegionFromPath(const Path& path);

}  // namespace orvane::gfx
