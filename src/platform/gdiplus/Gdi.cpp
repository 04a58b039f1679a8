/*
 * Implements the GDI subset over shared gfx surfaces: device contexts, pens, brushes, DIB-section
 * bitmaps and regions are objects registered under typed handles and found again with Find. A
 * memory DC draws on the surface of the bitmap selected into it, and a window DC draws on the
 * surface the WindowBridge reports for its window, looked up on each call. The blits, Rectangle
 * and the alpha and transparent blends all resolve both DCs to surfaces, honour the destination
 * DC's clip region, and call Flush before touching rows directly and MarkDirty after. A locked
 * list of selected bitmaps keeps DeleteObject from freeing a bitmap while some DC still holds it.
 */
#include "platform/gdiplus/Gdi.h"

#include <cstring>
#include <mutex>
#include <utility>

#include "platform/gdiplus/Objects.h"
#include "platform/gfx/Blend.h"

namespace orvane::gdiplus {

// Nothing is cached: each call asks the bridge again, so a window DC yields null once the bridge
// no longer has a surface for its window.
gfx::Surface* DcObject::surface() const {
    if (window) {
        WindowBridge* bridge = GetWindowBridge();
        return bridge ? bridge->WindowSurface(window) : nullptr;
    }
    return bitmapObject && bitmapObject->surface ? bitmapObject->surface.get() : nullptr;
}

namespace {

// Stock objects sit at their stock ids, so slots 1 to 3 keep a default Handle and GetStockObject
// answers that for them.
struct Stock {
    Handle objects[9];
    Handle defaultBitmap;  // what a new memory DC holds: 1 x 1
};

// Stock pens are flagged so that DeleteObject reports success for them without unregistering them.
Handle MakeGdiPen(int style, int width, std::uint32_t color, bool stock) {
    auto pen = std::make_shared<GdiPenObject>();
    pen->style = style, pen->width = width, pen->color = color, pen->stock = stock;
    return Register(Kind::kGdiPen, pen);
}

Handle MakeGdiBrush(bool hollow, std::uint32_t color, bool stock) {
    auto brush = std::make_shared<GdiBrushObject>();
    brush->hollow = hollow, brush->color = color, brush->stock = stock;
    return Register(Kind::kGdiBrush, brush);
}

// Built once on first use; function-local static initialisation runs only once even when threads
// race to it.
const Stock& Stocks() {
    static const Stock stock = [] {
        Stock s;
        s.objects[kWhiteBrush] = MakeGdiBrush(false, 0xFFFFFF, true);
        s.objects[kBlackBrush] = MakeGdiBrush(false, 0, true);
        s.objects[kNullBrush] = MakeGdiBrush(true, 0, true);
        s.objects[kWhitePen] = MakeGdiPen(kPsSolid, 0, 0xFFFFFF, true);
        s.objects[kBlackPen] = MakeGdiPen(kPsSolid, 0, 0, true);
        s.objects[kNullPen] = MakeGdiPen(kPsNull, 0, 0, true);
        auto bitmap = std::make_shared<GdiBitmapObject>();
        bitmap->surface = std::make_shared<gfx::Surface>(std::move(*gfx::Surface::Create(1, 1)));
        bitmap->stock = true;
        s.defaultBitmap = Register(Kind::kBitmap, bitmap);
        return s;
    }();
    return stock;
}

// Bitmaps selected into some DC (GDI refuses to delete them).
std::mutex selectedLock;
// Holds a bitmap at most once, because SelectObject refuses a bitmap that is already selected into
// another DC.
std::vector<Handle>& Selected() {
    static std::vector<Handle> handles;
    return handles;
}

// Removes only the first match. The shared default bitmap is never passed in, so any number of DCs
// can hold it.
void MarkSelected(Handle bitmap, bool on) {
    std::lock_guard guard(selectedLock);
    auto& v = Selected();
    if (on) {
        v.push_back(bitmap);
    } else {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (*it == bitmap) {
                v.erase(it);
                break;
            }
        }
    }
}

bool IsSelected(Handle bitmap) {
    std::lock_guard guard(selectedLock);
    for (Handle h : Selected()) {
        if (h == bitmap) return true;
    }
    return false;
}

// COLORREF 0x00BBGGRR to a pixel as GDI writes it: alpha byte 0.
Argb PixelOf(std::uint32_t colorRef) {
    // Swaps the red and blue bytes and leaves the top byte 0. For example, 0x00112233 becomes
    // 0x00332211.
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

const gfx::Region* ClipOf(const DcObject& dc) {
    return dc.clip ? &*dc.clip : nullptr;
}

// Returns false when either needed DC has no surface or the operation is unknown. BitBlt and
// StretchBlt both come here, and they differ only in the source rectangle.
bool RasterOp(Handle dstDc, const gfx::Rect& d, Handle srcDc, const gfx::Rect& s, std::uint32_t rop) {
    auto dst = Find<DcObject>(dstDc);
    gfx::Surface* target = dst ? dst->surface() : nullptr;
    if (!target) return false;
    const gfx::Region* clip = ClipOf(*dst);
    if (rop == kBlackness || rop == kWhiteness || rop == kDstInvert) {
        // Blackness and whiteness stretch this single pixel over the destination, so the fill goes
        // through the same clipped path as a copy.
        gfx::Surface fill = std::move(*gfx::Surface::Create(1, 1));
        if (rop == kDstInvert) {
            // ~dst: run per pixel.
            gfx::Rect area = d.Intersected(target->bounds());
            if (clip) area = area.Intersected(clip->Bounds());
            target->Flush();
            for (int y = area.y; y < area.bottom(); ++y) {
                for (int x = area.x; x < area.right(); ++x) {
                    // The complement flips all 32 bits, alpha included.
                    if (!clip || clip->Contains(x, y)) target->Row(y)[x] = ~target->Row(y)[x];
                }
            }
            target->MarkDirty();
            return true;
        }
        // White is written with alpha byte 0, as GDI colours are.
        fill.SetPixel(0, 0, rop == kWhiteness ? 0x00FFFFFF : 0);
        gfx::StretchPixels(*target, d, fill, {0, 0, 1, 1}, clip);
        return true;
    }
    auto src = Find<DcObject>(srcDc);
    gfx::Surface* source = src ? src->surface() : nullptr;
    if (!source) return false;
    if (rop == kSrcCopy) {
        gfx::StretchPixels(*target, d, *source, s, clip);
        return true;
    }
    // The other source operations combine whole 32-bit values.
    gfx::Surface staged = target->Clone();
    gfx::StretchPixels(staged, d, *source, s, nullptr);
    // A negative destination size makes the combine run over the whole target, since Intersected
    // would not cover a flipped rectangle.
    gfx::Rect area = d.width < 0 || d.height < 0 ? target->bounds() : d.Intersected(target->bounds());
    target->Flush();
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            if (clip && !clip->Contains(x, y)) continue;
            Argb sv = staged.Row(y)[x], &dv = target->Row(y)[x];
            switch (rop) {
                case kSrcPaint:
                    dv |= sv;
                    break;
                case kSrcAnd:
                    dv &= sv;
                    break;
                case kSrcInvert:
                    dv ^= sv;
                    break;
                case kNotSrcCopy:
                    dv = ~sv;
                    break;
                default:
                    return false;
            }
        }
    }
    target->MarkDirty();
    return true;
}

// Answers whether step positions along the outline fall on a dash. Each pattern alternates on and
// off lengths, and any style outside 1 to 4 is solid. For example, a dash {18, 6} has a period of
// 24, so step 20 becomes 2 after the first 18, which falls in the gap and is off.
bool DashOn(int style, int step) {
    static const std::vector<int> patterns[] = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    if (style <= 0 || style > 4) return true;
    const std::vector<int>& p = patterns[style];
    int total = 0;
    for (int v : p) total += v;
    int at = step % total;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (at < p[i]) return i % 2 == 0;
        at -= p[i];
    }
    return true;
}

}  // namespace

// The argument is ignored. A new DC holds the shared 1 x 1 default bitmap with the black stock pen
// and white stock brush, as a GDI memory DC does.
Handle CreateCompatibleDC(Handle) {
    const Stock& stock = Stocks();
    auto dc = std::make_shared<DcObject>();
    dc->bitmap = stock.defaultBitmap;
    dc->bitmapObject = Find<GdiBitmapObject>(stock.defaultBitmap);
    dc->pen = stock.objects[kBlackPen];
    dc->brush = stock.objects[kWhiteBrush];
    return Register(Kind::kDc, dc);
}

bool DeleteDC(Handle dc) {
    auto object = Find<DcObject>(dc);
    // Window DCs are released with ReleaseDC, not deleted here.
    if (!object || object->window) return false;
    // Unmarking lets DeleteObject free the bitmap afterwards, while the bitmap object itself stays
    // registered.
    if (object->bitmap != Stocks().defaultBitmap) MarkSelected(object->bitmap, false);
    return Unregister(dc, Kind::kDc);
}

Handle CreateDIBSection(Handle, const BitmapInfoHeader& info, std::uint32_t, void** bits) {
    if (bits) *bits = nullptr;
    // INT32_MIN is refused because negating it for the row count would overflow.
    if (info.size < 40 || info.bitCount != 32 || info.compression != 0 || info.width <= 0 ||
        info.height == 0 || info.height == INT32_MIN) {
        return {};
    }
    auto surface = gfx::Surface::Create(info.width, info.height < 0 ? -info.height : info.height);
    if (!surface) return {};
    auto bitmap = std::make_shared<GdiBitmapObject>();
    bitmap->surface = std::make_shared<gfx::Surface>(std::move(*surface));
    // Bottom-up sections get no bits pointer, because the stored rows are top-down and would not
    // match the caller's layout.
    if (bits && info.height < 0) *bits = bitmap->surface->data();
    return Register(Kind::kBitmap, bitmap);
}

Handle SelectObject(Handle dc, Handle object) {
    auto d = Find<DcObject>(dc);
    if (!d) return {};
    switch (object.kind()) {
        case Kind::kBitmap: {
            auto bitmap = Find<GdiBitmapObject>(object);
            // Window DCs take no bitmap. A bitmap held by another DC is refused, but reselecting
            // the DC's own bitmap is allowed.
            if (!bitmap || d->window || (IsSelected(object) && object != d->bitmap)) return {};
            Handle previous = d->bitmap;
            // The old bitmap is unmarked before the new one is marked. When both are the same
            // bitmap, it therefore stays listed exactly once.
            if (previous != Stocks().defaultBitmap) MarkSelected(previous, false);
            if (object != Stocks().defaultBitmap) MarkSelected(object, true);
            d->bitmap = object;
            d->bitmapObject = bitmap;
            return previous;
        }
        case Kind::kGdiPen:
            return Find<GdiPenObject>(object) ? std::exchange(d->pen, object) : Handle{};
        case Kind::kGdiBrush:
            return Find<GdiBrushObject>(object) ? std::exchange(d->brush, object) : Handle{};
        default:
            return {};
    }
}

Handle CurrentBitmap(Handle dc) {
    auto d = Find<DcObject>(dc);
    return d ? d->bitmap : Handle{};
}

bool DeleteObject(Handle object) {
    switch (object.kind()) {
        case Kind::kBitmap: {
            auto b = Find<GdiBitmapObject>(object);
            if (!b || IsSelected(object)) return false;
            // Stock bitmaps report success without being unregistered.
            return b->stock || Unregister(object, Kind::kBitmap);
        }
        case Kind::kGdiPen: {
            auto p = Find<GdiPenObject>(object);
            return p && (p->stock || Unregister(object, Kind::kGdiPen));
        }
        case Kind::kGdiBrush: {
            auto b = Find<GdiBrushObject>(object);
            return b && (b->stock || Unregister(object, Kind::kGdiBrush));
        }
        // Regions are never selected as such, because SelectClipRgn copies them, so a region can
        // always be freed.
        case Kind::kGdiRegion:
            return Unregister(object, Kind::kGdiRegion);
        default:
            return false;
    }
}

int SetBkMode(Handle dc, int mode) {
    auto d = Find<DcObject>(dc);
    if (!d || (mode != kTransparent && mode != kOpaque)) return 0;
    // Returns the previous mode, or 0 for a dead DC or a mode other than transparent or opaque.
    return std::exchange(d->backgroundMode, mode);
}

Handle GetStockObject(int which) {
    if (which < 0 || which > kNullPen) return {};
    return Stocks().objects[which];
}

Handle CreatePen(int style, int width, std::uint32_t colorRef) {
    if (style < kPsSolid || style > kPsNull) return {};
    // A negative width becomes 0, which Rectangle then draws as 1 pixel. Any bits above the 24
    // colour bits are dropped.
    return MakeGdiPen(style, width < 0 ? 0 : width, colorRef & 0xFFFFFF, false);
}

Handle CreateSolidBrush(std::uint32_t colorRef) {
    return MakeGdiBrush(false, colorRef & 0xFFFFFF, false);
}

bool Rectangle(Handle dc, int left, int top, int right, int bottom) {
    auto d = Find<DcObject>(dc);
    gfx::Surface* target = d ? d->surface() : nullptr;
    if (!target) return false;
    // The corners are ordered first, so swapped corners draw the same rectangle.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    auto pen = Find<GdiPenObject>(d->pen);
    auto brush = Find<GdiBrushObject>(d->brush);
    const bool outline = pen && pen->style != kPsNull;
    // Without an outline, w is 0, so no pixel counts as edge and the brush fills the whole area.
    const int w = outline ? std::max(1, pen->width) : 0;
    const gfx::Region* clip = ClipOf(*d);
    target->Flush();
    // Writes only inside the target and the clip. The rectangle itself may extend past the
    // surface.
    auto put = [&](int x, int y, Argb v) {
        if (x < 0 || y < 0 || x >= target->width() || y >= target->height()) return;
        if (clip && !clip->Contains(x, y)) return;
        target->Row(y)[x] = v;
    };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // edge is the pixel's distance to the nearest side. For example, with left 0, right 10
            // and pen width 2, x = 1 gives edge 1, which is outline, and x = 2 gives edge 2, which
            // is interior.
            const int edge = std::min({x - left, right - 1 - x, y - top, bottom - 1 - y});
            if (edge < w) {
                // Dashes run along the outline; gaps show what lies below.
                const int along = (y == top || y == bottom - 1) ? x - left : y - top;
                if (DashOn(pen->style, along)) put(x, y, PixelOf(pen->color));
            } else if (brush && !brush->hollow) {
                put(x, y, PixelOf(brush->color));
            }
        }
    }
    target->MarkDirty();
    return true;
}

bool BitBlt(Handle dst, int x, int y, int width, int height, Handle src, int srcX, int srcY,
            std::uint32_t rop) {
    // The source rectangle has the destination's size, so the copy is not scaled.
    return RasterOp(dst, {x, y, width, height}, src, {srcX, srcY, width, height}, rop);
}

bool StretchBlt(Handle dst, int x, int y, int width, int height, Handle src, int srcX, int srcY, int srcWidth,
                int srcHeight, std::uint32_t rop) {
    return RasterOp(dst, {x, y, width, height}, src, {srcX, srcY, srcWidth, srcHeight}, rop);
}

bool GdiAlphaBlend(Handle dst, int x, int y, int width, int height, Handle src, int srcX, int srcY,
                   int srcWidth, int srcHeight, BlendFunction blend) {
    auto d = Find<DcObject>(dst);
    auto s = Find<DcObject>(src);
    gfx::Surface* target = d ? d->surface() : nullptr;
    gfx::Surface* source = s ? s->surface() : nullptr;
    // Only source-over blending (operation 0) is supported.
    if (!target || !source || blend.operation != 0) return false;
    return gfx::AlphaBlendPixels(*target, {x, y, width, height}, *source, {srcX, srcY, srcWidth, srcHeight},
                                 blend.constantAlpha, blend.alphaFormat == kAcSrcAlpha, ClipOf(*d));
}

bool GdiTransparentBlt(Handle dst, int x, int y, int width, int height, Handle src, int srcX, int srcY,
                       int srcWidth, int srcHeight, std::uint32_t transparentColorRef) {
    auto d = Find<DcObject>(dst);
    auto s = Find<DcObject>(src);
    gfx::Surface* target = d ? d->surface() : nullptr;
    gfx::Surface* source = s ? s->surface() : nullptr;
    if (!target || !source) return false;
    // The key colour is converted with PixelOf, so it has alpha byte 0 like GDI-drawn pixels.
    return gfx::TransparentCopyPixels(*target, {x, y, width, height}, *source,
                                      {srcX, srcY, srcWidth, srcHeight}, PixelOf(transparentColorRef),
                                      ClipOf(*d));
}

long GetBitmapBits(Handle bitmap, long count, void* bits) {
    auto b = Find<GdiBitmapObject>(bitmap);
    if (!b || !b->surface || !bits || count <= 0) return 0;
    const gfx::Surface& s = *b->surface;
    s.Flush();
    const long rowBytes = long(s.width()) * 4;
    long copied = 0;
    // Whole rows are copied until count runs out, and the last row may be partial. For example, a
    // 3-pixel-wide bitmap has 12-byte rows, so a count of 30 copies 12 + 12 + 6 bytes.
    for (int y = 0; y < s.height() && copied < count; ++y) {
        long n = std::min(rowBytes, count - copied);
        std::memcpy(static_cast<std::uint8_t*>(bits) + copied, s.Row(y), std::size_t(n));
        copied += n;
    }
    return copied;
}

int GetDIBits(Handle, Handle bitmap, std::uint32_t start, std::uint32_t lines, void* bits,
              BitmapInfoHeader* info, std::uint32_t) {
    auto b = Find<GdiBitmapObject>(bitmap);
    if (!b || !b->surface || !info) return 0;
    const gfx::Surface& s = *b->surface;
    if (!bits) {
        // Reports the stored size with a positive, bottom-up height.
        info->width = s.width();
        info->height = s.height();
        info->planes = 1;
        info->bitCount = 32;
        info->compression = 0;
        info->sizeImage = std::uint32_t(s.width()) * s.height() * 4;
        return 1;
    }
    // Only 32-bit uncompressed reads of the bitmap's exact width are served.
    if (info->bitCount != 32 || info->compression != 0 || info->width != s.width()) return 0;
    const bool topDown = info->height < 0;
    s.Flush();
    int read = 0;
    for (std::uint32_t i = 0; i < lines; ++i) {
        const std::int64_t line = std::int64_t(start) + i;
        if (line >= s.height()) break;
        const int y = topDown ? int(line) : s.height() - 1 - int(line);
        std::memcpy(static_cast<std::uint8_t*>(bits) + std::size_t(i) * s.width() * 4, s.Row(y),
                    std::size_t(s.width()) * 4);
        ++read;
    }
    return read;
}

Handle CreateRectRgn(int left, int top, int right, int bottom) {
    auto r = std::make_shared<GdiRegionObject>();
    r->region = gfx::Region::FromEdges(left, top, right, bottom);
    return Register(Kind::kGdiRegion, r);
}

Handle CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    auto r = std::make_shared<GdiRegionObject>();
    r->region = gfx::Region::RoundRect(left, top, right, bottom, ellipseWidth, ellipseHeight);
    return Register(Kind::kGdiRegion, r);
}

namespace {

// Maps an empty region to the null value, a single rectangle to simple, and anything else to
// complex.
int Complexity(const gfx::Region& r) {
    if (r.IsEmpty()) return kNullRegion;
    return r.Rects().size() == 1 ? kSimpleRegion : kComplexRegion;
}

}  // namespace

int CombineRgn(Handle dst, Handle a, Handle b, int mode) {
    auto d = Find<GdiRegionObject>(dst);
    auto ra = Find<GdiRegionObject>(a);
    if (!d || !ra) return kRegionError;
    // Copy mode ignores b, so b may be dead.
    if (mode == kRgnCopy) {
        d->region = ra->region;
        return Complexity(d->region);
    }
    auto rb = Find<GdiRegionObject>(b);
    if (!rb || mode < kRgnAnd || mode > kRgnDiff) return kRegionError;
    // Indexed by mode - 1: And intersects, Or unites, Xor is exclusive or, and Diff excludes b
    // from a.
    static constexpr gfx::RegionOp kOps[] = {gfx::RegionOp::kIntersect, gfx::RegionOp::kUnion,
                                             gfx::RegionOp::kXor, gfx::RegionOp::kExclude};
    // The result is built in a copy and then moved in, so dst may also be a or b.
    gfx::Region result = ra->region;
    result.Combine(rb->region, kOps[mode - 1]);
    d->region = std::move(result);
    return Complexity(d->region);
}

bool OffsetRgn(Handle region, int dx, int dy) {
    auto r = Find<GdiRegionObject>(region);
    if (!r) return false;
    r->region.Translate(dx, dy);
    return true;
}

bool PtInRegion(Handle region, int x, int y) {
    auto r = Find<GdiRegionObject>(region);
    return r && r->region.Contains(x, y);
}

int GetRgnBox(Handle region, WinRect* box) {
    auto r = Find<GdiRegionObject>(region);
    if (!r || !box) return kRegionError;
    gfx::Rect b = r->region.Bounds();
    *box = r->region.IsEmpty() ? WinRect{} : WinRect{b.x, b.y, b.right(), b.bottom()};
    return Complexity(r->region);
}

int SelectClipRgn(Handle dc, Handle region) {
    auto d = Find<DcObject>(dc);
    if (!d) return kRegionError;
    if (!region) {
        // Returns the simple-region value when the clip is removed.
        d->clip.reset();
        return kSimpleRegion;
    }
    auto r = Find<GdiRegionObject>(region);
    if (!r) return kRegionError;
    // Stores a copy, so later changes to the region object leave this clip unchanged.
    d->clip = r->region;
    return Complexity(r->region);
}

std::shared_ptr<const gfx::Region> RegionOf(Handle region) {
    auto r = Find<GdiRegionObject>(region);
    if (!r) return nullptr;
    // Aliasing constructor: the pointer keeps the whole region object alive after its handle is
    // deleted.
    return std::shared_ptr<const gfx::Region>(r, &r->region);
}

gfx::Surface* DcSurface(Handle dc) {
    auto d = Find<DcObject>(dc);
    return d ? d->surface() : nullptr;
}

std::shared_ptr<gfx::Surface> BitmapSurface(Handle bitmap) {
    auto b = Find<GdiBitmapObject>(bitmap);
    return b ? b->surface : nullptr;
}

Handle GetDC(WindowValue window) {
    WindowBridge* bridge = GetWindowBridge();
    // Only windows the bridge can give a rectangle for get a DC. The DC has no bitmap, and its
    // pixels come from the bridge.
    if (!window || !bridge || !bridge->WindowRect(window)) return {};
    auto dc = std::make_shared<DcObject>();
    dc->window = window;
    dc->pen = Stocks().objects[kBlackPen];
    dc->brush = Stocks().objects[kWhiteBrush];
    return Register(Kind::kDc, dc);
}

int ReleaseDC(WindowValue window, Handle dc) {
    auto d = Find<DcObject>(dc);
    // Only the window that the DC was made for can release it.
    if (!d || !d->window || d->window != window) return 0;
    return Unregister(dc, Kind::kDc) ? 1 : 0;
}

std::int32_t GetWindowLongA(WindowValue window, int index) {
    WindowBridge* bridge = GetWindowBridge();
    // Only the extended-style index is served. Every other index answers 0.
    if (!window || !bridge || index != kGwlExStyle) return 0;
    return std::int32_t(bridge->ExtendedStyle(window).value_or(0));
}

std::int32_t SetWindowLongA(WindowValue window, int index, std::int32_t value) {
    WindowBridge* bridge = GetWindowBridge();
    if (!window || !bridge || index != kGwlExStyle) return 0;
    auto previous = bridge->ExtendedStyle(window);
    // Returns the previous style, or 0 when the style cannot be read or set.
    if (!previous || !bridge->SetExtendedStyle(window, std::uint32_t(value))) return 0;
    return std::int32_t(*previous);
}

bool GetWindowRect(WindowValue window, WinRect* rect) {
    WindowBridge* bridge = GetWindowBridge();
    if (!window || !bridge || !rect) return false;
    auto r = bridge->WindowRect(window);
    if (!r) return false;
    *rect = {r->x, r->y, r->right(), r->bottom()};
    return true;
}

bool GetClientRect(WindowValue window, WinRect* rect) {
    WindowBridge* bridge = GetWindowBridge();
    if (!window || !bridge || !rect) return false;
    auto s = bridge->ClientSize(window);
    if (!s) return false;
    *rect = {0, 0, s->width, s->height};
    return true;
}

bool UpdateLayeredWindow(WindowValue window, Handle, const gfx::Point* position, const gfx::Size* size,
                         Handle sourceDc, const gfx::Point* sourceOrigin, std::uint32_t,
                         const BlendFunction* blend, std::uint32_t) {
    WindowBridge* bridge = GetWindowBridge();
    if (!window || !bridge) return false;
    gfx::Surface* source = DcSurface(sourceDc);
    if (!source) return false;
    // The screen DC, colour key and flags are ignored. Without a blend function, the window is
    // shown at full opacity, 255.
    return bridge->UpdateLayered(window, position ? std::optional(*position) : std::nullopt,
                                 size ? std::optional(*size) : std::nullopt, *source,
                                 sourceOrigin ? *sourceOrigin : gfx::Point{},
                                 blend ? blend->constantAlpha : 255);
}

}  // namespace orvane::gdiplus
