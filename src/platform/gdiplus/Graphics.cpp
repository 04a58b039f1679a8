/*
 * Implements GDI+ graphics objects that draw either onto a GDI device context's surface or onto an
 * image's straight-alpha pixels. Each graphics keeps its rendering modes and a list of clip steps,
 * and each drawing call goes through Paint, which builds a gfx::Painter, replays those settings
 * with Configure, and runs the call's lambda. WithPen and WithBrush resolve the pen or brush
 * handle first and then hand it to the lambda. GdipGetDC and GdipReleaseDC lend a DC and must be
 * paired, because while a DC is lent every Paint call on that graphics fails as busy. For an
 * image, the lent DC is a temporary memory DC whose pixels are copied back into the image at
 * release.
 */
#include "platform/gdiplus/Graphics.h"

#include <cmath>
#include <functional>
#include <vector>

#include "platform/gdiplus/Gdi.h"
#include "platform/gdiplus/Objects.h"

namespace orvane::gdiplus {
namespace {

// Holds either an image or a DC, and the DC handle is kept so it can be lent out and released.
Handle NewGraphics(std::shared_ptr<ImageObject> image, std::shared_ptr<DcObject> dc, Handle dcHandle) {
    auto g = std::make_shared<GraphicsObject>();
    g->image = std::move(image);
    g->dc = std::move(dc);
    g->dcHandle = dcHandle;
    return Register(Kind::kGraphics, g);
}

// Window DCs made by GdipCreateFromHWND belong to their graphics.
struct OwnedWindowDc : GraphicsObject {};

// Settings are applied on every Paint, so a mode change affects only later drawing. Smoothing
// values 2, 4, 5 and 6 turn antialiasing on, interpolation value 5 is nearest and every other
// value is bilinear, and pixel offset values 2 and 4 use a half-pixel offset.
void Configure(gfx::Painter& p, const GraphicsObject& g) {
    const std::int32_t s = g.smoothingMode;
    p.SetAntialias(s == 2 || s == 4 || s == 5 || s == 6);
    p.SetInterpolation(g.interpolationMode == 5 ? gfx::Interpolation::kNearest
                                                : gfx::Interpolation::kBilinear);
    p.SetPixelOffset(g.pixelOffsetMode == 2 || g.pixelOffsetMode == 4 ? gfx::PixelOffset::kHalf
                                                                      : gfx::PixelOffset::kNone);
    p.SetCompositing(g.compositingMode == 1 ? gfx::Compositing::kCopy : gfx::Compositing::kOver);
    // Clip steps are replayed in the order they were added, each combining with the clip built so
    // far.
    for (const ClipStep& step : g.clip) {
        switch (step.shape) {
            case ClipStep::Shape::kRegion:
                p.SetClip(step.region, step.op);
                break;
            case ClipStep::Shape::kRect:
                p.SetClip(step.rect, step.op);
                break;
            case ClipStep::Shape::kPath:
                p.SetClip(step.path, step.op);
                break;
        }
    }
}

// Runs a drawing on the graphics' pixels. A bitmap is drawn through a premultiplied copy; only
// the pixels the drawing changed are written back, so the others keep their exact straight values.
template <typename Fn>
Status Paint(Handle graphics, Fn fn) {
    auto g = Find<GraphicsObject>(graphics);
    if (!g) return Status::kInvalidParameter;
    // Drawing is refused while a DC is lent out, because the lent DC may hold its own copy of the
    // pixels.
    if (g->lentDc) return Status::kObjectBusy;
    if (g->image) {
        if (g->image->locked) return Status::kWrongState;
        gfx::ArgbImage& px = g->image->pixels();
        gfx::Surface surface = gfx::ToSurface(px);
        // An empty surface from non-empty pixels means the conversion could not allocate.
        if (surface.empty() && !px.empty()) return Status::kOutOfMemory;
        // The snapshot taken before drawing is what the write-back compares against.
        gfx::Surface before = surface.Clone();
        {
            gfx::Painter p(surface);
            Configure(p, *g);
            fn(p);
        }
        for (int y = 0; y < px.height; ++y) {
            const gfx::Argb* now = surface.Row(y);
            const gfx::Argb* was = before.Row(y);
            for (int x = 0; x < px.width; ++x) {
                // Only changed pixels are unpremultiplied and stored, so untouched pixels never go
                // through a premultiply round trip.
                if (now[x] != was[x]) px.At(x, y) = gfx::Unpremultiply(now[x]);
            }
        }
        return Status::kOk;
    }
    // DC targets are drawn in place without copying, and a DC with no surface answers kWin32Error.
    gfx::Surface* target = g->dc ? g->dc->surface() : nullptr;
    if (!target) return Status::kWin32Error;
    gfx::Painter p(*target);
    Configure(p, *g);
    fn(p);
    return Status::kOk;
}

// Sets a mode field to a value in 0..highest.
Status SetMode(Handle graphics, std::int32_t GraphicsObject::*field, std::int32_t value,
               std::int32_t highest) {
    auto g = Find<GraphicsObject>(graphics);
    // Values outside 0..highest are refused, and the field keeps its old value.
    if (!g || value < 0 || value > highest) return Status::kInvalidParameter;
    (*g).*field = value;
    return Status::kOk;
}

template <typename T>
Status GetMode(Handle graphics, std::int32_t* out, T GraphicsObject::*field) {
    auto g = Find<GraphicsObject>(graphics);
    if (!g || !out) return Status::kInvalidParameter;
    *out = (*g).*field;
    return Status::kOk;
}

// Rejects any NaN or infinite coordinate before it reaches the painter.
bool Finite(std::initializer_list<float> values) {
    for (float v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Copies exactly count points, so callers must check the pointer and the count first.
std::vector<gfx::PointF> Points(const PointF* points, std::int32_t count) {
    return std::vector<gfx::PointF>(points, points + count);
}

Status WithPen(Handle graphics, Handle pen, const std::function<void(gfx::Painter&, const gfx::Pen&)>& fn) {
    auto p = Find<PenObject>(pen);
    if (!p) return Status::kInvalidParameter;
    // The pen object is held by p for the whole drawing.
    return Paint(graphics, [&](gfx::Painter& painter) { fn(painter, p->pen); });
}

Status WithBrush(Handle graphics, Handle brush,
                 const std::function<void(gfx::Painter&, const gfx::Brush&)>& fn) {
    auto b = Find<BrushObject>(brush);
    if (!b) return Status::kInvalidParameter;
    return Paint(graphics, [&](gfx::Painter& painter) { fn(painter, b->brush); });
}

ClipStep RectStep(gfx::ClipOp op, const RectF& rect) {
    // The region and path members stay empty, and Configure reads only the member that matches the
    // shape.
    ClipStep step{ClipStep::Shape::kRect, op, {}, rect, gfx::Path()};
    return step;
}

ClipStep RegionStep(gfx::ClipOp op, const gfx::Region& region) {
    ClipStep step{ClipStep::Shape::kRegion, op, region, {}, gfx::Path()};
    return step;
}

std::optional<gfx::ClipOp> ClipOpOf(std::int32_t mode) {
    // Modes 0 to 4 are cast unchanged, so a combine mode's number is its gfx::ClipOp value.
    if (mode < 0 || mode > 4) return std::nullopt;
    return gfx::ClipOp(mode);
}

}  // namespace

Status GdipCreateFromHDC(Handle dc, Handle* graphics) {
    if (!graphics) return Status::kInvalidParameter;
    *graphics = {};
    auto d = Find<DcObject>(dc);
    if (!d) return Status::kOutOfMemory;  // what GDI+ answers for a bad DC
    *graphics = NewGraphics(nullptr, d, dc);
    return Status::kOk;
}

Status GdipCreateFromHDC2(Handle dc, Handle, Handle* graphics) {
    return GdipCreateFromHDC(dc, graphics);
}

Status GdipCreateFromHWND(WindowValue window, Handle* graphics) {
    if (!graphics) return Status::kInvalidParameter;
    *graphics = {};
    Handle dc = GetDC(window);
    if (!dc) return Status::kOutOfMemory;
    // The derived type marks this graphics as owner of the window DC, so GdipDeleteGraphics
    // releases it.
    auto g = std::make_shared<OwnedWindowDc>();
    g->dc = Find<DcObject>(dc);
    g->dcHandle = dc;
    *graphics = Register(Kind::kGraphics, g);
    return Status::kOk;
}

Status GdipCreateFromHWNDICM(WindowValue window, Handle* graphics) {
    return GdipCreateFromHWND(window, graphics);
}

Status GdipGetImageGraphicsContext(Handle image, Handle* graphics) {
    if (!graphics) return Status::kInvalidParameter;
    *graphics = {};
    auto i = Find<ImageObject>(image);
    if (!i) return Status::kInvalidParameter;
    const std::int32_t f = i->pixelFormat;
    // Indexed formats are refused here, before any pixels are touched.
    if (f == kPixelFormat1bppIndexed || f == kPixelFormat4bppIndexed || f == kPixelFormat8bppIndexed) {
        return Status::kOutOfMemory;  // GDI+ draws on no indexed picture
    }
    *graphics = NewGraphics(i, nullptr, {});
    return Status::kOk;
}

Status GdipDeleteGraphics(Handle graphics) {
    auto g = Find<GraphicsObject>(graphics);
    // The handle is unregistered first. g still holds the object, so its DC can be released
    // afterwards.
    if (!g || !Unregister(graphics, Kind::kGraphics)) return Status::kInvalidParameter;
    // Only graphics made from a window own their DC. A DC passed to GdipCreateFromHDC stays with
    // its caller.
    if (g->dc && g->dc->window && dynamic_cast<OwnedWindowDc*>(g.get()))
        ReleaseDC(g->dc->window, g->dcHandle);
    return Status::kOk;
}

// Drawing is written out during each call, so flushing only checks that the handle is alive.
Status GdipFlush(Handle graphics, std::int32_t) {
    return Find<GraphicsObject>(graphics) ? Status::kOk : Status::kInvalidParameter;
}

Status GdipGetDC(Handle graphics, Handle* dc) {
    auto g = Find<GraphicsObject>(graphics);
    if (!g || !dc) return Status::kInvalidParameter;
    if (g->lentDc) return Status::kObjectBusy;
    if (g->dc) {
        // A DC-backed graphics lends its own DC, so no copy is involved.
        g->lentDc = g->dcHandle;
    } else {
        // A bitmap lends a DC over a premultiplied copy of its pixels, taken back at release.
        Handle memory = CreateCompatibleDC({});
        BitmapInfoHeader info;
        info.width = g->image->pixels().width;
        // A negative height makes the section top-down, which matches the image's row order.
        info.height = -g->image->pixels().height;
        Handle section = CreateDIBSection(memory, info, 0, nullptr);
        if (!section) {
            // The memory DC is deleted when the section cannot be made, so nothing is left behind
            // on failure.
            DeleteDC(memory);
            return Status::kOutOfMemory;
        }
        gfx::Surface* s = BitmapSurface(section).get();
        *s = gfx::ToSurface(g->image->pixels());
        SelectObject(memory, section);
        g->lentDc = memory;
    }
    *dc = g->lentDc;
    return Status::kOk;
}

Status GdipReleaseDC(Handle graphics, Handle dc) {
    auto g = Find<GraphicsObject>(graphics);
    // Only the DC this graphics currently lends can be given back.
    if (!g || !dc || g->lentDc != dc) return Status::kInvalidParameter;
    g->lentDc = {};
    if (g->image) {
        Handle section = CurrentBitmap(dc);
        SelectObject(dc, {});
        // The whole image is replaced with the DC's pixels converted back to straight alpha,
        // including pixels nothing drew on.
        if (auto s = BitmapSurface(section)) g->image->pixels() = gfx::ToArgbImage(*s);
        // The DC's default bitmap goes back before the section can be deleted.
        DeleteDC(dc);
        // DeleteDC unmarks the section as selected, which lets DeleteObject free it. In the
        // reverse order, DeleteObject would refuse.
        DeleteObject(section);
    }
    return Status::kOk;
}

Status GdipSetSmoothingMode(Handle graphics, std::int32_t mode) {
    // Accepts smoothing modes 0 to 6.
    return SetMode(graphics, &GraphicsObject::smoothingMode, mode, 6);
}
Status GdipGetSmoothingMode(Handle graphics, std::int32_t* mode) {
    return GetMode(graphics, mode, &GraphicsObject::smoothingMode);
}
Status GdipSetInterpolationMode(Handle graphics, std::int32_t mode) {
    // Default and low quality are bilinear.
    return SetMode(graphics, &GraphicsObject::interpolationMode, mode == 0 || mode == 1 ? 3 : mode, 7);
}
Status GdipGetInterpolationMode(Handle graphics, std::int32_t* mode) {
    return GetMode(graphics, mode, &GraphicsObject::interpolationMode);
}
Status GdipSetCompositingQuality(Handle graphics, std::int32_t quality) {
    return SetMode(graphics, &GraphicsObject::compositingQuality, quality, 4);
}
Status GdipGetCompositingQuality(Handle graphics, std::int32_t* quality) {
    return GetMode(graphics, quality, &GraphicsObject::compositingQuality);
}
Status GdipSetCompositingMode(Handle graphics, std::int32_t mode) {
    // Only modes 0 and 1 are accepted, and 1 selects copy compositing in Configure.
    return SetMode(graphics, &GraphicsObject::compositingMode, mode, 1);
}
Status GdipSetPixelOffsetMode(Handle graphics, std::int32_t mode) {
    return SetMode(graphics, &GraphicsObject::pixelOffsetMode, mode, 4);
}
Status GdipGetPixelOffsetMode(Handle graphics, std::int32_t* mode) {
    return GetMode(graphics, mode, &GraphicsObject::pixelOffsetMode);
}
Status GdipSetTextRenderingHint(Handle graphics, std::int32_t hint) {
    // The hint is stored and can be read back, but Configure does not use it.
    return SetMode(graphics, &GraphicsObject::textRenderingHint, hint, 5);
}
Status GdipGetTextRenderingHint(Handle graphics, std::int32_t* hint) {
    return GetMode(graphics, hint, &GraphicsObject::textRenderingHint);
}

Status GdipSetClipRect(Handle graphics, float x, float y, float width, float height,
                       std::int32_t combineMode) {
    auto g = Find<GraphicsObject>(graphics);
    auto op = ClipOpOf(combineMode);
    if (!g || !op || !Finite({x, y, width, height})) return Status::kInvalidParameter;
    // Replace discards all earlier steps, so the clip list does not keep growing.
    if (*op == gfx::ClipOp::kReplace) g->clip.clear();
    g->clip.push_back(RectStep(*op, {x, y, width, height}));
    return Status::kOk;
}

Status GdipSetClipRegion(Handle graphics, Handle region, std::int32_t combineMode) {
    auto g = Find<GraphicsObject>(graphics);
    auto r = Find<RegionObject>(region);
    auto op = ClipOpOf(combineMode);
    if (!g || !r || !op) return Status::kInvalidParameter;
    if (*op == gfx::ClipOp::kReplace) g->clip.clear();
    if (r->infinite) {
        // Everything: replacing or uniting with it lifts the clip; intersecting changes nothing.
        if (*op == gfx::ClipOp::kReplace || *op == gfx::ClipOp::kUnion) g->clip.clear();
        if (*op == gfx::ClipOp::kReplace || *op == gfx::ClipOp::kUnion || *op == gfx::ClipOp::kIntersect) {
            return Status::kOk;
        }
        // Stands in for the infinite region as a square from -2^28 with a side of 2^29, so xor and
        // exclude have a finite shape to combine with.
        gfx::Region all(gfx::Rect{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29});
        g->clip.push_back(RegionStep(*op, all));
        return Status::kOk;
    }
    g->clip.push_back(RegionStep(*op, r->region));
    return Status::kOk;
}

Status GdipResetClip(Handle graphics) {
    auto g = Find<GraphicsObject>(graphics);
    if (!g) return Status::kInvalidParameter;
    g->clip.clear();
    return Status::kOk;
}

Status GdipGraphicsClear(Handle graphics, Argb color) {
    // Clear still goes through the clip, because Paint applies it.
    return Paint(graphics, [color](gfx::Painter& p) { p.Clear(color); });
}

Status GdipDrawImageRectRect(Handle graphics, Handle image, float dstX, float dstY, float dstWidth,
                             float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight,
                             std::int32_t unit, Handle attributes) {
    auto source = Find<ImageObject>(image);
    if (!source || !Find<GraphicsObject>(graphics)) return Status::kInvalidParameter;
    // Only pixel units are served, and any other unit answers kNotImplemented.
    if (unit != kUnitPixel) return Status::kNotImplemented;
    if (!Finite({dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth, srcHeight}))
        return Status::kInvalidParameter;
    if (source->locked) return Status::kWrongState;
    std::shared_ptr<AttributesObject> attrs;
    if (attributes) {
        attrs = Find<AttributesObject>(attributes);
        if (!attrs) return Status::kInvalidParameter;
    }
    gfx::ArgbImage pixels = source->pixels();  // a copy: the target may be the source itself
    // Attributes recolour only the copy, so the source image is never changed.
    if (attrs) ApplyImageAttributes(*attrs, pixels);
    gfx::Surface surface = gfx::ToSurface(pixels);
    // The source surface is built before Paint, outside any lock on the target.
    return Paint(graphics, [&](gfx::Painter& p) {
        p.DrawSurface(surface, {srcX, srcY, srcWidth, srcHeight}, {dstX, dstY, dstWidth, dstHeight});
    });
}

Status GdipDrawImage(Handle graphics, Handle image, float x, float y) {
    auto source = Find<ImageObject>(image);
    if (!source) return Status::kInvalidParameter;
    const float w = float(source->pixels().width), h = float(source->pixels().height);
    // Draws at the image's own size with no attributes.
    return GdipDrawImageRectRect(graphics, image, x, y, w, h, 0, 0, w, h, kUnitPixel, {});
}

Status GdipDrawImageRect(Handle graphics, Handle image, float x, float y, float width, float height) {
    auto source = Find<ImageObject>(image);
    if (!source) return Status::kInvalidParameter;
    return GdipDrawImageRectRect(graphics, image, x, y, width, height, 0, 0, float(source->pixels().width),
                                 float(source->pixels().height), kUnitPixel, {});
}

Status GdipDrawLine(Handle graphics, Handle pen, float x1, float y1, float x2, float y2) {
    return WithPen(graphics, pen, [&](gfx::Painter& p, const gfx::Pen& pn) {
        p.DrawLine({x1, y1}, {x2, y2}, pn);
    });
}

Status GdipDrawLines(Handle graphics, Handle pen, const PointF* points, std::int32_t count) {
    // A line list needs at least two points.
    if (!points || count < 2) return Status::kInvalidParameter;
    return WithPen(graphics, pen,
                   [&](gfx::Painter& p, const gfx::Pen& pn) { p.DrawLines(Points(points, count), pn); });
}

Status GdipDrawRectangle(Handle graphics, Handle pen, float x, float y, float width, float height) {
    return WithPen(graphics, pen, [&](gfx::Painter& p, const gfx::Pen& pn) {
        p.DrawRect({x, y, width, height}, pn);
    });
}

Status GdipDrawEllipse(Handle graphics, Handle pen, float x, float y, float width, float height) {
    return WithPen(graphics, pen, [&](gfx::Painter& p, const gfx::Pen& pn) {
        p.DrawEllipse({x, y, width, height}, pn);
    });
}

Status GdipDrawPolygon(Handle graphics, Handle pen, const PointF* points, std::int32_t count) {
    // A polygon outline is accepted with two points, while filling one needs three.
    if (!points || count < 2) return Status::kInvalidParameter;
    return WithPen(graphics, pen,
                   [&](gfx::Painter& p, const gfx::Pen& pn) { p.DrawPolygon(Points(points, count), pn); });
}

Status GdipDrawPath(Handle graphics, Handle pen, Handle path) {
    auto pa = Find<PathObject>(path);
    if (!pa) return Status::kInvalidParameter;
    // The path object is held by pa for the whole drawing.
    return WithPen(graphics, pen, [&](gfx::Painter& p, const gfx::Pen& pn) { p.DrawPath(pa->path, pn); });
}

Status GdipFillRectangle(Handle graphics, Handle brush, float x, float y, float width, float height) {
    return WithBrush(graphics, brush, [&](gfx::Painter& p, const gfx::Brush& b) {
        p.FillRect({x, y, width, height}, b);
    });
}

Status GdipFillEllipse(Handle graphics, Handle brush, float x, float y, float width, float height) {
    return WithBrush(graphics, brush, [&](gfx::Painter& p, const gfx::Brush& b) {
        p.FillEllipse({x, y, width, height}, b);
    });
}

Status GdipFillPolygon(Handle graphics, Handle brush, const PointF* points, std::int32_t count,
                       std::int32_t fillMode) {
    // Fill mode 0 is alternate and 1 is winding, and any other value is refused.
    if (!points || count < 3 || fillMode < 0 || fillMode > 1) return Status::kInvalidParameter;
    return WithBrush(graphics, brush, [&](gfx::Painter& p, const gfx::Brush& b) {
        p.FillPolygon(Points(points, count), b,
                      fillMode == 1 ? gfx::FillRule::kWinding : gfx::FillRule::kAlternate);
    });
}

Status GdipFillPath(Handle graphics, Handle brush, Handle path) {
    auto pa = Find<PathObject>(path);
    if (!pa) return Status::kInvalidParameter;
    return WithBrush(graphics, brush, [&](gfx::Painter& p, const gfx::Brush& b) { p.FillPath(pa->path, b); });
}

}  // namespace orvane::gdiplus
