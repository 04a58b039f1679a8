// The objects behind the handles of the GDI and GDI+ stand-ins (shared by their .cpp files only).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdiplus/Handles.h"
#include "platform/gdiplus/Types.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/gfx/Paint.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

namespace orvane::gdiplus {

// A GDI+ image or bitmap: frames of straight ARGB pixels, as GDI+ keeps 32bppARGB bitmaps.
struct ImageObject : Object {
    static constexpr Kind kKind = Kind::kImage;
    std::vector<gfx::ImageFrame> frames;  // at least one
    std::size_t activeFrame = 0;
    Guid rawFormat;
    std::int32_t pixelFormat = kPixelFormat32bppArgb;
    int loopCount = 0;

    // Between LockBits and UnlockBits.
    bool locked = false;
    Rect lockRect;
    std::uint32_t lockMode = 0;
    std::int32_t lockFormat = 0;
    std::vector<std::uint8_t> lockBuffer;
    std::vector<std::uint8_t> lockOriginal;  // the pixels as handed out, to write back only changes

    gfx::ArgbImage& pixels() { return frames[activeFrame].image; }
};

struct GdiBitmapObject : Object {
    static constexpr Kind kKind = Kind::kBitmap;
    std::shared_ptr<gfx::Surface> surface;
    bool stock = false;
};

struct GdiPenObject : Object {
    static constexpr Kind kKind = Kind::kGdiPen;
    int style = 0;
    int width = 0;
    std::uint32_t color = 0;  // COLORREF 0x00BBGGRR
    bool stock = false;
};

struct GdiBrushObject : Object {
    static constexpr Kind kKind = Kind::kGdiBrush;
    bool hollow = false;
    std::uint32_t color = 0;
    bool stock = false;
};

struct GdiRegionObject : Object {
    static constexpr Kind kKind = Kind::kGdiRegion;
    gfx::Region region;
};

// A GDI device context: a memory DC with a selected bitmap, or a window's DC.
struct DcObject : Object {
    static constexpr Kind kKind = Kind::kDc;
    Handle bitmap;
    std::shared_ptr<GdiBitmapObject> bitmapObject;
    Handle pen;
    Handle brush;
    int backgroundMode = 2;  // OPAQUE
    std::optional<gfx::Region> clip;
    std::uint64_t window = 0;  // nonzero for a window's DC

    // The pixels the DC draws on (null when it has none).
    gfx::Surface* surface() const;
};

struct ClipStep {
    enum class Shape { kRegion, kRect, kPath } shape;
    gfx::ClipOp op;
    gfx::Region region;
    RectF rect;
    gfx::Path path;
};

struct GraphicsObject : Object {
    static constexpr Kind kKind = Kind::kGraphics;
    std::shared_ptr<ImageObject> image;  // drawing on a bitmap
    std::shared_ptr<DcObject> dc;        // or on a DC's pixels
    Handle dcHandle;
    std::int32_t smoothingMode = 1;
    std::int32_t interpolationMode = 3;  // bilinear
    std::int32_t compositingQuality = 1;
    std::int32_t compositingMode = 0;  // source over
    std::int32_t pixelOffsetMode = 0;
    std::int32_t textRenderingHint = 0;
    std::vector<ClipStep> clip;
    Handle lentDc;  // between GdipGetDC and GdipReleaseDC
};

struct ColorAdjust {
    bool noOp = false;
    bool matrixEnabled = false;
    ColorMatrix matrix;
    ColorMatrix grayMatrix;
    std::int32_t matrixFlags = 0;
    std::optional<float> threshold;
    std::optional<float> gamma;
    std::optional<std::pair<Argb, Argb>> colorKeys;
    std::optional<std::int32_t> outputChannel;
    std::optional<std::u16string> outputProfile;
    std::vector<ColorMap> remap;

    bool Any() const { return noOp || matrixEnabled || threshold || gamma || colorKeys || !remap.empty(); }
};

inline constexpr int kColorAdjustTypes = 5;  // default, bitmap, brush, pen, text

struct AttributesObject : Object {
    static constexpr Kind kKind = Kind::kAttributes;
    ColorAdjust adjust[kColorAdjustTypes];
    std::int32_t wrapMode = 0;
    Argb wrapColor = 0;
    bool clamp = false;
};

struct PenObject : Object {
    static constexpr Kind kKind = Kind::kPen;
    gfx::Pen pen;
};

struct BrushObject : Object {
    static constexpr Kind kKind = Kind::kBrush;
    gfx::Brush brush;
};

struct PathObject : Object {
    static constexpr Kind kKind = Kind::kPath;
    gfx::Path path;
};

struct RegionObject : Object {
    static constexpr Kind kKind = Kind::kRegion;
    bool infinite = false;
    gfx::Region region;
};

// Applies an attributes object's bitmap adjustments (falling back to its default ones) to
// straight pixels.
void ApplyImageAttributes(const AttributesObject& attributes, gfx::ArgbImage& image);

}  // namespace orvane::gdiplus
