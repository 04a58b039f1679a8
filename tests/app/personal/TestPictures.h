// Small pictures made in memory for the background tests.
#pragma once

#include <string>

#include "platform/gfx/ImageCodec.h"

namespace orvane::testing {

// Every frame is filled with one opaque colour, 0xFF204060 plus 0x100 per frame, so frame 2 is
// 0xFF204260; each frame's second field is 10. Create's result is dereferenced without a check.
inline std::string EncodedPicture(int width, int height, gfx::ImageFormat format, int frames = 1) {
    std::vector<gfx::ImageFrame> list;
    for (int i = 0; i < frames; ++i) {
        gfx::ImageFrame frame{*gfx::ArgbImage::Create(width, height), 10};
        for (auto& pixel : frame.image.pixels) pixel = 0xFF204060u + std::uint32_t(i * 0x100);
        list.push_back(std::move(frame));
    }
    const ByteArray bytes = gfx::EncodeImage(list, format);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace orvane::testing
