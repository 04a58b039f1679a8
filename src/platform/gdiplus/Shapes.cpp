/*
 * Implements the flat GDI+ calls that create, edit and delete pens, brushes, paths and regions,
 * each kept as a shared object in the handle registry. Each creator checks its arguments, builds
 * an object around a gfx value, registers it under its kind and only then writes the output
 * handle, so a failed call leaves that handle untouched. Editors resolve the handle with Find for
 * the expected object type, and deleters unregister it with the matching kind.
 */
#include "platform/gdiplus/Shapes.h"

#include <cmath>

#include "platform/gdiplus/Objects.h"

namespace orvane::gdiplus {
namespace {

template <typename T>
Status Delete(Handle h) {
    // A false result from Unregister, for an unknown handle or one registered under another kind,
    // becomes kInvalidParameter.
    return Unregister(h, T::kKind) ? Status::kOk : Status::kInvalidParameter;
}

template <typename Fn>
Status EditPath(Handle h, Fn fn) {
    // The edit runs only when the handle resolves to a PathObject; the callback cannot report
    // failure, so a found path always yields kOk.
    auto p = Find<PathObject>(h);
    if (!p) return Status::kInvalidParameter;
    fn(p->path);
    return Status::kOk;
}

// False if any value is NaN or infinite; an empty list gives true.
bool Finite(std::initializer_list<float> values) {
    for (float v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

Status GdipCreatePen1(Argb color, float width, std::int32_t unit, Handle* pen) {
    // A null output is rejected before anything is allocated; units other than 0 and kUnitPixel
    // are refused, and only finiteness of the width is checked.
    if (!pen || !std::isfinite(width) || (unit != 0 && unit != kUnitPixel)) return Status::kInvalidParameter;
    auto object = std::make_shared<PenObject>();
    object->pen = gfx::Pen(color, width);
    *pen = Register(Kind::kPen, object);
    return Status::kOk;
}

Status GdipSetPenDashStyle(Handle pen, std::int32_t style) {
    auto p = Find<PenObject>(pen);
    // The range check comes before the cast, so only values 0 to 4 ever become a gfx::DashStyle.
    if (!p || style < 0 || style > 4) return Status::kInvalidParameter;
    p->pen.dash = gfx::DashStyle(style);
    return Status::kOk;
}

Status GdipDeletePen(Handle pen) {
    return Delete<PenObject>(pen);
}

Status GdipCreateSolidFill(Argb color, Handle* brush) {
    if (!brush) return Status::kInvalidParameter;
    auto object = std::make_shared<BrushObject>();
    object->brush = gfx::Brush::Solid(color);
    *brush = Register(Kind::kBrush, object);
    return Status::kOk;
}

Status GdipCreateLineBrushFromRect(const RectF* rect, Argb from, Argb to, std::int32_t mode, std::int32_t,
                                   Handle* brush) {
    // A non-finite rectangle is caught here first, so it gets kInvalidParameter rather than the
    // zero-size answer below; mode 0 to 3 is cast straight to gfx::GradientMode.
    if (!brush || !rect || !rect->IsFinite() || mode < 0 || mode > 3) return Status::kInvalidParameter;
    if (rect->width == 0 || rect->height == 0) return Status::kOutOfMemory;  // as GDI+ answers
    auto object = std::make_shared<BrushObject>();
    object->brush = gfx::Brush::LinearFromRect(*rect, from, to, gfx::GradientMode(mode));
    *brush = Register(Kind::kBrush, object);
    return Status::kOk;
}

Status GdipDeleteBrush(Handle brush) {
    return Delete<BrushObject>(brush);
}

Status GdipCreatePath(std::int32_t fillMode, Handle* path) {
    if (!path || fillMode < 0 || fillMode > 1) return Status::kInvalidParameter;
    auto object = std::make_shared<PathObject>();
    // Any value other than 1 that passed the check (that is, 0) selects the alternate rule.
    object->path.SetFillRule(fillMode == 1 ? gfx::FillRule::kWinding : gfx::FillRule::kAlternate);
    *path = Register(Kind::kPath, object);
    return Status::kOk;
}

Status GdipAddPathLine(Handle path, float x1, float y1, float x2, float y2) {
    // Coordinates are checked before the handle, and both failures give the same code.
    if (!Finite({x1, y1, x2, y2})) return Status::kInvalidParameter;
    // Both endpoints are appended with LineTo, in order; no new figure is started here.
    return EditPath(path, [&](gfx::Path& p) {
        p.LineTo({x1, y1});
        p.LineTo({x2, y2});
    });
}

Status GdipAddPathRectangle(Handle path, float x, float y, float width, float height) {
    if (!Finite({x, y, width, height})) return Status::kInvalidParameter;
    return EditPath(path, [&](gfx::Path& p) { p.AddRectangle({x, y, width, height}); });
}

Status GdipAddPathEllipse(Handle path, float x, float y, float width, float height) {
    if (!Finite({x, y, width, height})) return Status::kInvalidParameter;
    return EditPath(path, [&](gfx::Path& p) { p.AddEllipse({x, y, width, height}); });
}

Status GdipAddPathArc(Handle path, float x, float y, float width, float height, float start, float sweep) {
    if (!Finite({x, y, width, height, start, sweep})) return Status::kInvalidParameter;
    return EditPath(path, [&](gfx::Path& p) { p.AddArc({x, y, width, height}, start, sweep); });
}

// With no arguments to check, this fails only on a handle that is not a path.
Status GdipClosePathFigure(Handle path) {
    return EditPath(path, [](gfx::Path& p) { p.CloseFigure(); });
}

Status GdipDeletePath(Handle path) {
    return Delete<PathObject>(path);
}

Status GdipCreateRegion(Handle* region) {
    if (!region) return Status::kInvalidParameter;
    auto object = std::make_shared<RegionObject>();
    // Only the infinite flag is set; the region value stays default-constructed.
    object->infinite = true;
    *region = Register(Kind::kRegion, object);
    return Status::kOk;
}

Status GdipCreateRegionRect(const RectF* rect, Handle* region) {
    if (!region || !rect || !rect->IsFinite()) return Status::kInvalidParameter;
    auto object = std::make_shared<RegionObject>();
    // The rectangle goes through a one-rectangle path, the same conversion any path would take.
    gfx::Path p;
    p.AddRectangle(*rect);
    object->region = gfx::RegionFromPath(p);
    *region = Register(Kind::kRegion, object);
    return Status::kOk;
}

Status GdipCreateRegionHrgn(Handle gdiRegion, Handle* region) {
    // The lookup runs before the null check on the output; either failure returns
    // kInvalidParameter and the GDI region object stays registered.
    auto source = Find<GdiRegionObject>(gdiRegion);
    if (!source || !region) return Status::kInvalidParameter;
    auto object = std::make_shared<RegionObject>();
    object->region = source->region;
    *region = Register(Kind::kRegion, object);
    return Status::kOk;
}

Status GdipDeleteRegion(Handle region) {
    return Delete<RegionObject>(region);
}

}  // namespace orvane::gdiplus
