// Status codes, records and constants of the GDI+ flat interface, as its callers compute with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace orvane::gdiplus {

// Callers compare these as plain integers, so every enumerator keeps its explicit value.
enum class Status : std::int32_t {
    kOk = 0,
    kGenericError = 1,
    kInvalidParameter = 2,
    kOutOfMemory = 3,
    kObjectBusy = 4,
    kInsufficientBuffer = 5,
    kNotImplemented = 6,
    kWin32Error = 7,
    kWrongState = 8,
    kAborted = 9,
    kFileNotFound = 10,
    kValueOverflow = 11,
    kAccessDenied = 12,
    kUnknownImageFormat = 13,
    kFontFamilyNotFound = 14,
    kFontStyleNotFound = 15,
    kNotTrueTypeFont = 16,
    kUnsupportedGdiplusVersion = 17,
    kGdiplusNotInitialized = 18,
    kPropertyNotFound = 19,
    kPropertyNotSupported = 20,
};

using PointF = gfx::PointF;
using RectF = gfx::RectF;
using Argb = std::uint32_t;

// All sixteen bytes start at zero, and the defaulted == compares every byte.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};  // in memory order (Data1..Data3 little-endian)
    friend bool operator==(const Guid&, const Guid&) = default;
};
// From the five groups of the text form, e.g. MakeGuid(0xB96B3CAF, 0x0728, 0x11D3, 0x9D7B, 0x0000F81EF32E).
Guid MakeGuid(std::uint32_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, std::uint64_t e);

// Picture file formats (GetImageRawFormat) and encoder parameter categories.
extern const Guid kImageFormatMemoryBmp;
extern const Guid kImageFormatBmp;
extern const Guid kImageFormatJpeg;
extern const Guid kImageFormatGif;
extern const Guid kImageFormatPng;
extern const Guid kEncoderQuality;

// Pixel formats.
inline constexpr std::int32_t kPixelFormat1bppIndexed = 0x00030101;
inline constexpr std::int32_t kPixelFormat4bppIndexed = 0x00030402;
inline constexpr std::int32_t kPixelFormat8bppIndexed = 0x00030803;
inline constexpr std::int32_t kPixelFormat16bppRgb555 = 0x00021005;
inline constexpr std::int32_t kPixelFormat24bppRgb = 0x00021808;
inline constexpr std::int32_t kPixelFormat32bppRgb = 0x00022009;
inline constexpr std::int32_t kPixelFormat32bppArgb = 0x0026200A;
inline constexpr std::int32_t kPixelFormat32bppPArgb = 0x000E200B;
inline constexpr std::int32_t kPixelFormat48bppRgb = 0x0010300C;
inline constexpr std::int32_t kPixelFormat64bppArgb = 0x0034400D;

// Lock modes of GdipBitmapLockBits.
inline constexpr std::uint32_t kImageLockModeRead = 1;
// Read, write and user-buffer are distinct bits (1, 2, 4), so modes combine with |.
inline constexpr std::uint32_t kImageLockModeWrite = 2;
inline constexpr std::uint32_t kImageLockModeUserInputBuf = 4;

// GdipCreatePen1 accepts this value and 0 as units and rejects every other.
inline constexpr std::int32_t kUnitPixel = 2;

// Integer rectangle, all zero by default, as opposed to the float RectF above.
struct Rect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// Every field starts at zero or null; scan0 is a raw pointer, so the record never frees the memory
// it points at.
struct BitmapData {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t stride = 0;
    std::int32_t pixelFormat = 0;
    void* scan0 = nullptr;
    std::uintptr_t reserved = 0;
};

// All 25 entries start at zero, so a default matrix is not the identity.
struct ColorMatrix {
    float m[5][5] = {};
};

struct ColorMap {
    Argb oldColor = 0;
    Argb newColor = 0;
};

// count and entries are separate fields; nothing here keeps count equal to entries.size().
struct ColorPalette {
    std::uint32_t flags = 0;
    std::uint32_t count = 0;
    std::vector<Argb> entries;
};

// value is a raw pointer the record does not own; it must stay valid for as long as the parameter
// is read.
struct EncoderParameter {
    Guid guid;
    std::uint32_t numberOfValues = 0;
    std::uint32_t type = 0;  // EncoderParameterValueType: 4 = 32-bit unsigned ("long")
    const void* value = nullptr;
};

struct ImageCodecInfo {
    Guid clsid;
    Guid formatId;
    // Text fields are UTF-16 strings.
    std::u16string codecName, dllName, formatDescription, filenameExtension, mimeType;
    std::uint32_t flags = 0, version = 0, sigCount = 0, sigSize = 0;
    const std::uint8_t* sigPattern = nullptr;  // sigCount * sigSize bytes, valid for the process
    // Also a raw pointer, never freed by the record.
    const std::uint8_t* sigMask = nullptr;
};

}  // namespace orvane::gdiplus
