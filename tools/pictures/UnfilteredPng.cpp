/*
 * Encodes an ArgbImage as a PNG in memory through libpng, with every row left unfiltered and
 * deflate at level 9. EncodeUnfilteredPng creates the write and info structs and passes them to
 * Write, which holds the setjmp point libpng jumps back to on any error. The structs are destroyed
 * on every path, and a failure anywhere yields an empty ByteArray. Write picks RGB or RGBA by
 * checking whether any pixel is less than fully opaque, then hands libpng pointers into the
 * image's own pixel rows.
 */
#include "UnfilteredPng.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace orvane::pictures {
namespace {

// libpng's write callback: each chunk of output is appended to the ByteArray registered as the io
// pointer in Write.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<ByteArray*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void FlushNothing(png_structp) {}

bool Write(png_structp png, png_infop info, const gfx::ArgbImage& image, ByteArray& out,
           std::vector<png_bytep>& rows) {
    // A libpng error longjmps back here, so Write returns false; the row-pointer vector and output
    // belong to the caller.
    if (setjmp(png_jmpbuf(png))) return false;
    const bool alpha = std::any_of(image.pixels.begin(), image.pixels.end(),
                                   [](gfx::Argb p) { return gfx::AlphaOf(p) != 255; });
    png_set_write_fn(png, &out, Append, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // The input bytes come blue first, which is how a 32-bit 0xAARRGGBB value sits in memory on a
    // little-endian machine.
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the fourth byte on write
    rows.resize(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[std::size_t(y)] = reinterpret_cast<png_bytep>(const_cast<gfx::Argb*>(image.pixels.data()) +
                                                           std::size_t(y) * std::size_t(image.width));
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

ByteArray EncodeUnfilteredPng(const gfx::ArgbImage& image) {
    if (image.empty()) return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ByteArray out;
    std::vector<png_bytep> rows;
    const bool done = info && Write(png, info, image, out, rows);
    png_destroy_write_struct(&png, &info);
    return done ? out : ByteArray();
}

}  // namespace orvane::pictures
