// libpng's callbacks for a PNG read from memory, with errors taken back by a long jump and
// warnings dropped. Header only: the runtime's shared object decodes its theme atlas with them
// without linking the drawing layer.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace orvane::gfx {

// What png_set_read_fn is handed: the bytes and how far the reader has come.
struct PngMemorySource {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

inline void ReadPngMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngMemorySource*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->pos) png_error(png, "read beyond end of data");
    std::memcpy(out, source->bytes.data() + source->pos, count);
    source->pos += count;
}

inline void JumpOnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

inline void DropPngWarning(png_structp, png_const_charp) {}

}  // namespace orvane::gfx
