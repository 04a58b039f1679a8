// Decodes bytes as a picture (PNG, JPEG, GIF, BMP: the decoder picks by content) with small
// limits, then encodes what it decoded and decodes that again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gfx/ImageCodec.h"

using namespace orvane::gfx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodeLimits limits;
    limits.maxSide = 512;
    limits.maxPixels = 1 << 18;
    limits.maxFrames = 16;
    limits.maxTotalPixels = 1 << 20;
    DecodeResult result = DecodeImage(std::span(data, size), limits);
    if (!result.ok() || result.image.frames.empty()) return 0;
    const auto& frames = result.image.frames;
    for (ImageFormat format : {ImageFormat::kPng, ImageFormat::kGif}) {
        orvane::ByteArray encoded = EncodeImage(frames, format);
        if (encoded.empty()) continue;
        DecodeResult again = DecodeImage(encoded, limits);
        if (!again.ok()) std::abort();  // what we write, we must read
    }
    return 0;
}
