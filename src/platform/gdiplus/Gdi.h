// The GDI calls the canvas classes make: memory device contexts with 32-bit DIB sections, pens,
// brushes, regions, blits and alpha blends, and the window calls of layered windows (through the
// WindowBridge). Handles are typed ids: a deleted object's handle fails every call.
//
// DIB sections are stored top-down whatever the sign of the height; a bits pointer is handed out
// only for top-down (negative-height) sections, whose memory layout it then matches. GDI drawing
// (Rectangle) writes colours with alpha byte 0, as GDI does on 32-bit sections.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdiplus/Handles.h"
#include "platform/gdiplus/WindowBridge.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

namespace orvane::gdiplus {

inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
inline constexpr std::uint32_t kSrcPaint = 0x00EE0086;
inline constexpr std::uint32_t kSrcAnd = 0x008800C6;
inline constexpr std::uint32_t kSrcInvert = 0x00660046;
inline constexpr std::uint32_t kNotSrcCopy = 0x00330008;
inline constexpr std::uint32_t kDstInvert = 0x00550009;
inline constexpr std::uint32_t kBlackness = 0x00000042;
inline constexpr std::uint32_t kWhiteness = 0x00FF0062;

inline constexpr int kTransparent = 1;  // background modes
inline constexpr int kOpaque = 2;
inline constexpr int kWhiteBrush = 0, kBlackBrush = 4, kNullBrush = 5, kWhitePen = 6, kBlackPen = 7,
                     kNullPen = 8;
inline constexpr int kPsSolid = 0, kPsDash = 1, kPsDot = 2, kPsDashDot = 3, kPsDashDotDot = 4, kPsNull = 5;
inline constexpr int kRgnAnd = 1, kRgnOr = 2, kRgnXor = 3, kRgnDiff = 4, kRgnCopy = 5;
inline constexpr int kRegionError = 0, kNullRegion = 1, kSimpleRegion = 2, kComplexRegion = 3;
inline constexpr int kGwlExStyle = -20;
inline constexpr std::uint32_t kWsExLayered = 0x00080000;
inline constexpr std::uint32_t kUlwAlpha = 2;
inline constexpr std::uint8_t kAcSrcAlpha = 1;

struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: top-down rows
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 32;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;
};

struct BlendFunction {
    std::uint8_t operation = 0;  // AC_SRC_OVER
    std::uint8_t flags = 0;
    std::uint8_t constantAlpha = 255;
    std::uint8_t alphaFormat = 0;  // kAcSrcAlpha: the source's own alpha counts
};

struct WinRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

Handle CreateCompatibleDC(Handle dc);
bool DeleteDC(Handle dc);
// A 32-bit uncompressed section (other layouts give a null handle); pixels start at 0.
Handle CreateDIBSection(Handle dc, const BitmapInfoHeader& info, std::uint32_t usage, void** bits);
// Selects a bitmap, pen or brush (answers the one it replaces) or a region (answers a region
// complexity value as a handle-less result through SelectClipRgn instead).
Handle SelectObject(Handle dc, Handle object);
Handle CurrentBitmap(Handle dc);
bool DeleteObject(Handle object);  // false while a bitmap is selected into a DC; stock objects stay
int SetBkMode(Handle dc, int mode);
Handle GetStockObject(int which);
Handle CreatePen(int style, int width, std::uint32_t colorRef);
Handle CreateSolidBrush(std::uint32_t colorRef);
// Outline with the pen and interior with the brush of left <= x < right, top <= y < bottom.
bool Rectangle(Handle dc, int left, int top, int right, int bottom);

bool BitBlt(Handle dst, int x, int y, int width, int height, Handle src, int srcX, int srcY,
            std::uint32_t rop);
bool StretchBlt(Handle dst, int x, int y, int width, int height, Handle src, int srcX, int srcY, int srcWidth,
                int srcHeight, std::uint32_t rop);
bool GdiAlphaBlend(Handle dst, int x, int y, int width, int height, Handle src, int srcX, int srcY,
                   int srcWidth, int srcHeight, BlendFunction blend);
bool GdiTransparentBlt(Handle dst, int x, int y, int width, int height, Handle src, int srcX, int srcY,
                       int srcWidth, int srcHeight, std::uint32_t transparentColorRef);
// Copies up to `count` bytes of the bitmap's top-down rows; answers the bytes copied.
long GetBitmapBits(Handle bitmap, long count, void* bits);
// Reads `lines` rows from `start` (counted from the bottom for a positive header height) as
// 32-bit pixels; answers the rows read, 0 on failure. With `bits` null only fills in the header.
int GetDIBits(Handle dc, Handle bitmap, std::uint32_t start, std::uint32_t lines, void* bits,
              BitmapInfoHeader* info, std::uint32_t usage);

Handle CreateRectRgn(int left, int top, int right, int bottom);
Handle CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
int CombineRgn(Handle dst, Handle a, Handle b, int mode);
bool OffsetRgn(Handle region, int dx, int dy);
bool PtInRegion(Handle region, int x, int y);
int GetRgnBox(Handle region, WinRect* box);
// Replaces the DC's clip with a copy of the region (null region: no clip).
int SelectClipRgn(Handle dc, Handle region);
// The region behind a handle, for the window system to shape a window (null when dead).
std::shared_ptr<const gfx::Region> RegionOf(Handle region);

// The pixels behind a DC (its selected bitmap or its window), null when there are none.
gfx::Surface* DcSurface(Handle dc);
std::shared_ptr<gfx::Surface> BitmapSurface(Handle bitmap);

Handle GetDC(WindowValue window);
int ReleaseDC(WindowValue window, Handle dc);
std::int32_t GetWindowLongA(WindowValue window, int index);
std::int32_t SetWindowLongA(WindowValue window, int index, std::int32_t value);
bool GetWindowRect(WindowValue window, WinRect* rect);
bool GetClientRect(WindowValue window, WinRect* rect);
bool UpdateLayeredWindow(WindowValue window, Handle screenDc, const gfx::Point* position,
                         const gfx::Size* size, Handle sourceDc, const gfx::Point* sourceOrigin,
                         std::uint32_t colorKey, const BlendFunction* blend, std::uint32_t flags);

}  // namespace orvane::gdiplus
