// The format-specific halves of ImageCodec (one .cpp file per format).
#pragma once

#include "platform/gfx/ImageCodec.h"

namespace orvane::gfx::codec {

DecodeResult DecodePng(std::span<const std::uint8_t> bytes, const DecodeLimits& limits);
DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes, const DecodeLimits& limits);
DecodeResult DecodeGif(std::span<const std::uint8_t> bytes, const DecodeLimits& limits);
DecodeResult DecodeBmp(std::span<const std::uint8_t> bytes, const DecodeLimits& limits);

ByteArray EncodePng(const ArgbImage& image, bool unfilteredRows = false);
ByteArray EncodeJpeg(const ArgbImage& image, int quality);
ByteArray EncodeGif(const std::vector<ImageFrame>& frames, int loopCount);
ByteArray EncodeBmp(const ArgbImage& image);

// A DecodeResult with only `error` set and every other field at its default, so that a decoder can
// return from any failed check in one statement.
inline DecodeResult Failure(DecodeError error) {
    DecodeResult r;
    r.error = error;
    return r;
}

}  // namespace orvane::gfx::codec
