// Decoding and encoding pictures in memory: PNG (libpng), JPEG (libjpeg-turbo), GIF with every
// frame and its delay (giflib), and BMP (our own reader and writer).
//
// Every decoder checks the picture's declared size against the limits before it allocates pixels,
// so a crafted header (100000 x 100000) is refused at once. Pixels come out straight (not
// premultiplied) so a decode -> encode -> decode round trip keeps them exactly (except JPEG).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/ArgbImage.h"
#include "platform/text/Bytes.h"

namespace orvane::gfx {

enum class ImageFormat { kUnknown, kPng, kJpeg, kGif, kBmp };

struct DecodeLimits {
    int maxSide = kMaxSurfaceSide;
    std::int64_t maxPixels = kMaxSurfacePixels;           // one frame
    int maxFrames = 1024;                                 // GIF
    std::int64_t maxTotalPixels = std::int64_t(1) << 27;  // all frames together
};

enum class DecodeError { kNone, kEmpty, kUnknownFormat, kTooLarge, kCorrupt };

// How the picture was stored, for callers that report a pixel format.
struct SourceLayout {
    int bitsPerPixel = 32;
    bool hasAlpha = false;
    bool indexed = false;
    bool grey = false;
};

struct ImageFrame {
    ArgbImage image;
    int delayMs = 0;  // how long the frame shows (GIF; 0 elsewhere)
};

struct DecodedImage {
    ImageFormat format = ImageFormat::kUnknown;
    std::vector<ImageFrame> frames;  // at least one when decoding succeeded
    SourceLayout layout;
    int loopCount = 0;  // GIF: 0 repeats forever
};

struct DecodeResult {
    DecodeError error = DecodeError::kNone;
    DecodedImage image;
    bool ok() const { return error == DecodeError::kNone; }
};

ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes);
DecodeResult DecodeImage(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});

struct EncodeOptions {
    int jpegQuality = 75;  // 0..100
    int loopCount = 0;     // GIF
    // PNG rows stored unfiltered, at the strongest compression: for pictures decoded on every
    // start, where undoing the usual per-row filters (Paeth above all) costs about half the
    // decode. Drawn pictures even deflate smaller so; the pixels are the same.
    bool pngUnfilteredRows = false;
};

// The encoded file, or empty bytes when the format cannot be written or a frame is empty. JPEG
// drops alpha; BMP and PNG keep it; GIF keeps one transparent colour (alpha below 128) and up to
// 256 colours per picture, reducing others to a fixed palette.
ByteArray EncodeImage(const std::vector<ImageFrame>& frames, ImageFormat format,
                      const EncodeOptions& options = {});
ByteArray EncodeImage(const ArgbImage& image, ImageFormat format, const EncodeOptions& options = {});

bool CheckDecodeSize(std::int64_t width, std::int64_t height, const DecodeLimits& limits);

}  // namespace orvane::gfx
