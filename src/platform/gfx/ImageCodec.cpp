/*
 * Routes in-memory decoding and encoding to the per-format codecs, choosing the decoder from the
 * leading signature bytes, never from a file name. It also checks results once more for cases the
 * codecs leave open: a successful decode with no frame, and frames whose pixel count does not
 * match their size. CheckDecodeSize is the shared size gate; the JPEG decoder calls it on the
 * header's size before it allocates any pixels.
 */
#include "platform/gfx/ImageCodec.h"

#include <bit>
#include <cstring>

#include "platform/gfx/CodecParts.h"

namespace orvane::gfx {

// Argb words are handed to the libraries as byte rows read in B, G, R, A order (the JPEG codec
// uses BGRA and BGRX), and that matches the word layout only on little-endian machines.
static_assert(std::endian::native == std::endian::little, "pixels are stored as little-endian ARGB words");

bool CheckDecodeSize(std::int64_t width, std::int64_t height, const DecodeLimits& limits) {
    // The side checks run before the product, so the product stays bounded; the int64 arguments
    // also let a 70000 x 70000 header multiply to 4.9e9 without overflow.
    return width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide &&
           width * height <= limits.maxPixels && IsAllowedSurfaceSize(width, height);
}

ImageFormat SniffImageFormat(std::span<const std::uint8_t> b) {
    auto starts = [&](const char* sig, std::size_t n) {
        return b.size() >= n && std::memcmp(b.data(), sig, n) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n", 8)) return ImageFormat::kPng;
    if (starts("\xFF\xD8\xFF", 3)) return ImageFormat::kJpeg;
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return ImageFormat::kGif;
    // "BM" alone is too common to trust, so 26 bytes are also required: the 14-byte file header
    // plus the info header's size, width and height fields.
    if (starts("BM", 2) && b.size() >= 26) return ImageFormat::kBmp;
    return ImageFormat::kUnknown;
}

DecodeResult DecodeImage(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    // Empty input gets its own error, separate from bytes that match no signature.
    if (bytes.empty()) return codec::Failure(DecodeError::kEmpty);
    DecodeResult r;
    switch (SniffImageFormat(bytes)) {
        case ImageFormat::kPng:
            r = codec::DecodePng(bytes, limits);
            break;
        case ImageFormat::kJpeg:
            r = codec::DecodeJpeg(bytes, limits);
            break;
        case ImageFormat::kGif:
            r = codec::DecodeGif(bytes, limits);
            break;
        case ImageFormat::kBmp:
            r = codec::DecodeBmp(bytes, limits);
            break;
        case ImageFormat::kUnknown:
            return codec::Failure(DecodeError::kUnknownFormat);
    }
    // A codec that reports success but yields no frame becomes kCorrupt, so callers can rely on
    // frames[0] whenever ok() is true.
    if (r.ok() && r.image.frames.empty()) return codec::Failure(DecodeError::kCorrupt);
    return r;
}

ByteArray EncodeImage(const std::vector<ImageFrame>& frames, ImageFormat format,
                      const EncodeOptions& options) {
    if (frames.empty()) return {};
    for (const ImageFrame& f : frames) {
        // Every frame is checked, even for formats that write only frames[0], because the encoders
        // read width * height pixels row by row.
        if (f.image.empty() || f.image.pixels.size() != std::size_t(f.image.width) * f.image.height)
            return {};
    }
    switch (format) {
        case ImageFormat::kPng:
            // PNG, JPEG and BMP write only the first frame; any later frames are dropped without
            // notice.
            return codec::EncodePng(frames[0].image, options.pngUnfilteredRows);
        case ImageFormat::kJpeg:
            return codec::EncodeJpeg(frames[0].image, options.jpegQuality);
        case ImageFormat::kGif:
            return codec::EncodeGif(frames, options.loopCount);
        case ImageFormat::kBmp:
            return codec::EncodeBmp(frames[0].image);
        case ImageFormat::kUnknown:
            break;
    }
    return {};
}

ByteArray EncodeImage(const ArgbImage& image, ImageFormat format, const EncodeOptions& options) {
    // A single picture becomes one frame with delay 0.
    return EncodeImage(std::vector<ImageFrame>{{image, 0}}, format, options);
}

}  // namespace orvane::gfx
