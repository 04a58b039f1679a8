/*
 * Implements Painter over one Cairo context created on the target surface. Each drawing call
 * checks its input, then Begin rebuilds the context from the painter's own fields (clip,
 * antialias, compositing) and End clears the path and swaps in a new context if the operation left
 * the old one in an error state, so no setting lives only in Cairo. The clip is an optional pixel
 * region plus a list of paths intersected with it: paths stay exact for replace and intersect, and
 * are turned into pixel regions by RegionFromPath for union, xor and exclude. RegionFromPath
 * rasterises a path into an unantialiased mask and reads covered runs back out.
 */
#include "platform/gfx/Painter.h"

#include <cairo.h>

#include <cmath>

#include "platform/gfx/Text.h"

namespace orvane::gfx {
namespace {

void SetColor(cairo_t* cr, Argb c) {
    cairo_set_source_rgba(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0, AlphaOf(c) / 255.0);
}

bool Finite(PointF p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool AllFinite(const std::vector<PointF>& points) {
    for (const PointF& p : points) {
        if (!Finite(p)) return false;
    }
    return true;
}

bool PathFinite(const Path& path) {
    RectF b = path.Bounds();
    return b.IsFinite();
}

cairo_fill_rule_t ToCairo(FillRule rule) {
    return rule == FillRule::kWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

}  // namespace

Painter::Painter(Surface& target) : target_(target), cr_(cairo_create(target.cairo())) {}

Painter::~Painter() {
    cairo_destroy(cr_);
    target_.Flush();
}

// Returns false without a Cairo surface to draw on; callers then skip the whole operation.
bool Painter::Begin() {
    if (!target_.cairo()) return false;
    target_.MarkDirty();
    // An errored context ignores every later call, so it is replaced before drawing.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cr_ = cairo_create(target_.cairo());
    }
    // The path, transform and clip are reset because the previous operation may have left any of
    // them set.
    cairo_new_path(cr_);
    cairo_identity_matrix(cr_);
    cairo_reset_clip(cr_);
    ApplyClip();
    cairo_set_antialias(cr_, antialias_ ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // kCopy maps to SOURCE, which replaces destination pixels, alpha included, instead of blending
    // over them.
    cairo_set_operator(cr_, compositing_ == Compositing::kCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

void Painter::End() {
    cairo_new_path(cr_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        // A failed operation leaves a Cairo context unusable; start a fresh one.
        cairo_destroy(cr_);
        cr_ = cairo_create(target_.cairo());
    }
    // Flushing lets code that reads or writes the surface's pixels directly see what Cairo drew.
    cairo_surface_flush(target_.cairo());
}

void Painter::ApplyClip() {
    if (clipRegion_) {
        // The region is clipped without antialiasing so its whole-pixel rectangles clip exactly to
        // pixel edges.
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        for (const Rect& r : clipRegion_->Rects()) cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
        cairo_clip(cr_);  // an empty region clips everything away
    }
    // Path clips follow the painter's antialias setting; each cairo_clip intersects with the clip
    // already in place.
    cairo_set_antialias(cr_, antialias_ ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    for (const Path& p : clipPaths_) {
        cairo_set_fill_rule(cr_, ToCairo(p.fillRule()));
        p.AppendTo(cr_);
        cairo_clip(cr_);
    }
}

Region Painter::ClipAsRegion() const {
    // Without a region the clip starts as the whole surface, and each path narrows it as the
    // pixels RegionFromPath reports for it.
    Region r = clipRegion_ ? *clipRegion_ : Region(target_.bounds());
    for (const Path& p : clipPaths_) r.Intersect(RegionFromPath(p));
    return r;
}

void Painter::SetClip(const Region& region, ClipOp op) {
    switch (op) {
        // Replace drops any path clips, so the new region alone is the clip.
        case ClipOp::kReplace:
            clipRegion_ = region;
            clipPaths_.clear();
            return;
        case ClipOp::kIntersect:
            // Intersect keeps the path clips, since the stored clip is always the region
            // intersected with every path.
            if (clipRegion_)
                clipRegion_->Intersect(region);
            else
                clipRegion_ = region;
            return;
        default:
            break;
    }
    // Union, xor and exclude are not intersections, so the current clip is first flattened to one
    // region; e.g. a circle path clip unioned with a rectangle becomes the circle's pixels plus
    // the rectangle, stored as a region with no paths.
    Region current = ClipAsRegion();
    clipPaths_.clear();
    // Any op reaching here other than kUnion and kXor is kExclude, mapped through the last branch.
    current.Combine(region, op == ClipOp::kUnion ? RegionOp::kUnion
                            : op == ClipOp::kXor ? RegionOp::kXor
                                                 : RegionOp::kExclude);
    clipRegion_ = std::move(current);
}

void Painter::SetClip(const RectF& rect, ClipOp op) {
    // A non-finite rectangle leaves the clip unchanged.
    if (!rect.IsFinite()) return;
    Path path;
    path.AddRectangle(rect);
    SetClip(path, op);
}

void Painter::SetClip(const Path& path, ClipOp op) {
    // A path with non-finite points leaves the clip unchanged; replace drops the region so only
    // this exact path clips.
    if (!PathFinite(path)) return;
    if (op == ClipOp::kReplace) {
        clipRegion_.reset();
        clipPaths_.assign(1, path);
    } else if (op == ClipOp::kIntersect) {
        clipPaths_.push_back(path);
    } else {
        SetClip(RegionFromPath(path), op);
    }
}

void Painter::ResetClip() {
    clipRegion_.reset();
    clipPaths_.clear();
}

Rect Painter::ClipBounds() const {
    if (!HasClip()) return target_.bounds();
    // The region may reach outside the surface, so its bounds are cut to the surface.
    return ClipAsRegion().Bounds().Intersected(target_.bounds());
}

Region Painter::ClipRegion() const {
    Region bounds(target_.bounds());
    if (!HasClip()) return bounds;
    return bounds.Intersect(ClipAsRegion());
}

void Painter::Clear(Argb color) {
    if (!Begin()) return;
    // SOURCE overrides the compositing mode Begin set, so the colour, alpha included, replaces
    // pixels; the clip still limits which ones.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    SetColor(cr_, color);
    cairo_paint(cr_);
    End();
}

void Painter::SetSource(const Brush& brush) {
    // A solid brush, a gradient with no stops, or non-finite gradient ends paints one colour: the
    // brush colour, or the first stop's colour for a gradient.
    if (brush.kind == Brush::Kind::kSolid || brush.stops.empty() || !Finite(brush.start) ||
        !Finite(brush.end)) {
        SetColor(cr_, brush.kind == Brush::Kind::kSolid || brush.stops.empty() ? brush.color
                                                                               : brush.stops[0].color);
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(brush.start.x, brush.start.y, brush.end.x, brush.end.y);
    for (const GradientStop& s : brush.stops) {
        Argb c = s.color;
        cairo_pattern_add_color_stop_rgba(p, s.offset, RedOf(c) / 255.0, GreenOf(c) / 255.0,
                                          BlueOf(c) / 255.0, AlphaOf(c) / 255.0);
    }
    // PAD keeps the end colours beyond the gradient line instead of leaving those areas
    // transparent.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, p);
    // Cairo's source holds its own reference to the pattern, so this one can be released at once.
    cairo_pattern_destroy(p);
}

void Painter::FillPath(const Path& path, const Brush& brush) {
    if (path.empty() || !PathFinite(path) || !Begin()) return;
    path.AppendTo(cr_);
    cairo_set_fill_rule(cr_, ToCairo(path.fillRule()));
    SetSource(brush);
    cairo_fill(cr_);
    End();
}

void Painter::Stroke(const Path& path, const Pen& pen, bool open) {
    if (path.empty() || !PathFinite(path) || !std::isfinite(pen.width) || !Begin()) return;
    // With kNone, whole coordinates are shifted to pixel centres: a 1-wide line along y = 3 is
    // drawn at y = 3.5 and covers exactly row 3.
    const double offset = pixelOffset_ == PixelOffset::kNone ? 0.5 : 0.0;
    path.AppendTo(cr_, offset, offset);
    // Zero or negative widths stroke one pixel wide.
    cairo_set_line_width(cr_, pen.width > 0 ? pen.width : 1.0);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    // Aliased lines include both end pixels, as GDI draws them.
    std::vector<double> dashes = pen.DashLengths();
    // Square caps extend an open, aliased, solid line by half its width at each end, so both end
    // pixels are covered; closed figures and dashed lines use butt caps.
    cairo_set_line_cap(cr_,
                       open && !antialias_ && dashes.empty() ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    if (!dashes.empty()) {
        double w = pen.width > 1.0f ? pen.width : 1.0;
        // The offset is scaled by the same clamped width as the dash lengths.
        cairo_set_dash(cr_, dashes.data(), int(dashes.size()),
                       std::isfinite(pen.dashOffset) ? pen.dashOffset * w : 0);
    }
    SetColor(cr_, pen.color);
    cairo_stroke(cr_);
    // Begin does not reset dashes, so they are cleared here or the next stroke would inherit them.
    cairo_set_dash(cr_, nullptr, 0, 0);
    End();
}

void Painter::DrawPath(const Path& path, const Pen& pen) {
    Stroke(path, pen, true);
}

void Painter::FillRect(const RectF& rect, const Brush& brush) {
    Path p;
    p.AddRectangle(rect);
    // FillPath checks the rectangle's points, so non-finite rectangles draw nothing.
    FillPath(p, brush);
}

void Painter::DrawRect(const RectF& rect, const Pen& pen) {
    Path p;
    p.AddRectangle(rect);
    Stroke(p, pen, false);
}

void Painter::DrawLine(PointF from, PointF to, const Pen& pen) {
    DrawLines({from, to}, pen);
}

void Painter::DrawLines(const std::vector<PointF>& points, const Pen& pen) {
    // Fewer than two points make no line.
    if (points.size() < 2 || !AllFinite(points)) return;
    Path p;
    p.AddLines(points);
    Stroke(p, pen, true);
}

void Painter::DrawPolygon(const std::vector<PointF>& points, const Pen& pen) {
    if (points.size() < 2 || !AllFinite(points)) return;
    Path p;
    p.AddPolygon(points);
    Stroke(p, pen, false);
}

void Painter::FillPolygon(const std::vector<PointF>& points, const Brush& brush, FillRule rule) {
    // Fewer than three points enclose no area.
    if (points.size() < 3 || !AllFinite(points)) return;
    Path p(rule);
    p.AddPolygon(points);
    FillPath(p, brush);
}

void Painter::DrawEllipse(const RectF& rect, const Pen& pen) {
    if (!rect.IsFinite()) return;
    Path p;
    p.AddEllipse(rect);
    Stroke(p, pen, false);
}

void Painter::FillEllipse(const RectF& rect, const Brush& brush) {
    if (!rect.IsFinite()) return;
    Path p;
    p.AddEllipse(rect);
    FillPath(p, brush);
}

void Painter::DrawSurface(const Surface& source, const RectF& s, const RectF& d, unsigned alpha) {
    if (source.empty() || !s.IsFinite() || !d.IsFinite() || alpha == 0) return;
    // Zero extents would divide by zero in the scale below.
    if (s.width == 0 || s.height == 0 || d.width == 0 || d.height == 0) return;
    // Drawing a surface onto itself reads from a copy.
    Surface copy;
    const Surface* src = &source;
    // Cairo reading and writing the same surface in one paint gives undefined results, so the
    // target is copied first.
    if (&source == &target_) {
        copy = source.Clone();
        src = &copy;
    }
    // Pixels written directly (blends, codecs) are news to Cairo, which otherwise may still think
    // a fresh surface is blank and skip it.
    cairo_surface_mark_dirty(src->cairo());
    if (!Begin()) return;
    cairo_pattern_t* p = cairo_pattern_create_for_surface(src->cairo());
    // The matrix maps destination to source, x_src = s.x + (x_dst − d.x) · sx; e.g. s = (0, 0, 10,
    // 10), d = (20, 20, 20, 20) gives sx = 0.5 and offset −10, so x 20 reads 0 and x 40 reads 10;
    // a negative d.width gives a negative sx, mirroring.
    const double sx = double(s.width) / d.width, sy = double(s.height) / d.height;
    cairo_matrix_t m;
    cairo_matrix_init(&m, sx, 0, 0, sy, s.x - d.x * sx, s.y - d.y * sy);
    cairo_pattern_set_matrix(p, &m);
    cairo_pattern_set_filter(
        p, interpolation_ == Interpolation::kNearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, p);
    cairo_rectangle(cr_, d.x, d.y, d.width, d.height);
    // PAD extends the picture forever, so the paint is clipped to the destination rectangle.
    cairo_clip(cr_);
    // Alpha above 255 paints fully opaque.
    if (alpha >= 255)
        cairo_paint(cr_);
    else
        cairo_paint_with_alpha(cr_, alpha / 255.0);
    cairo_pattern_destroy(p);
    End();
}

void Painter::DrawSurface(const Surface& source, PointF at, unsigned alpha) {
    // Draws the whole source unscaled with its top-left corner at `at`.
    DrawSurface(source, RectF::From(source.bounds()),
                {at.x, at.y, float(source.width()), float(source.height())}, alpha);
}

void Painter::DrawText(const TextLayout& layout, PointF origin, Argb color) {
    if (!Finite(origin) || !Begin()) return;
    SetColor(cr_, color);
    layout.Show(cr_, origin.x, origin.y);
    End();
}

Region RegionFromPath(const Path& path) {
    if (path.empty() || !PathFinite(path)) return Region();
    // A whole-pixel rectangle covers exactly its pixels: no need to rasterise it.
    if (const std::optional<Rect> rect = path.WholeRectangle()) return Region(*rect);
    RectF b = path.Bounds();
    // The float bounds are rounded outward to whole pixels so the mask covers every pixel the path
    // touches.
    int left = int(std::floor(b.x)), top = int(std::floor(b.y));
    int right = int(std::ceil(b.x + b.width)), bottom = int(std::ceil(b.y + b.height));
    // The 64-bit subtraction keeps huge bounds from overflowing int before the size check rejects
    // them.
    if (!IsAllowedSurfaceSize(std::int64_t(right) - left, std::int64_t(bottom) - top)) return Region();
    auto mask = Surface::Create(right - left, bottom - top);
    if (!mask || mask->empty()) return Region();
    cairo_t* cr = cairo_create(mask->cairo());
    // Without antialiasing each pixel is fully in or fully out, so alpha is 0 or not.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);  // samples pixel centres
    cairo_set_fill_rule(cr, ToCairo(path.fillRule()));
    // Shifting by −left, −top puts the bounds' top-left pixel at the mask's origin.
    path.AppendTo(cr, -left, -top);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The mask is flushed so Row reads the pixels Cairo has just filled.
    mask->Flush();
    std::vector<Rect> rects;
    // Each run of covered pixels in a row becomes a one-pixel-high rectangle; e.g. mask pixels
    // 2..4 of row y with left = 10 give {12, y + top, 3, 1}.
    for (int y = 0; y < mask->height(); ++y) {
        const Argb* row = mask->Row(y);
        int x = 0;
        while (x < mask->width()) {
            if (AlphaOf(row[x]) == 0) {
                ++x;
                continue;
            }
            int start = x;
            while (x < mask->width() && AlphaOf(row[x]) != 0) ++x;
            rects.push_back({start + left, y + top, x - start, 1});
        }
    }
    return Region::FromRects(rects);
}

}  // namespace orvane::gfx
