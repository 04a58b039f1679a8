// Writes the default theme pack: the theme's XML and the atlas drawn by AtlasPainter, plus the
// atlas as a PNG for a person to look at; and the ThunderButton face sprite the program embeds.
//
// Usage: orvane_themepack <theme.xml> <pack out> <atlas png out> [thunder sprite png out]
#include <cairo.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "AtlasPainter.h"
#include "ThemePackWriter.h"
#include "ThunderSprite.h"

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// One row of premultiplied ARGB32 as straight RGBA bytes; a clear pixel becomes all zeros.
void StraightRow(const std::uint32_t* from, int width, std::uint8_t* to) {
    for (int x = 0; x < width; ++x, to += 4) {
        const std::uint32_t p = from[x];
        const std::uint32_t a = p >> 24;
        auto channel = [a](std::uint32_t c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
        if (a == 0) {
            to[0] = to[1] = to[2] = to[3] = 0;
            continue;
        }
        to[0] = channel((p >> 16) & 0xFF);
        to[1] = channel((p >> 8) & 0xFF);
        to[2] = channel(p & 0xFF);
        to[3] = static_cast<std::uint8_t>(a);
    }
}

// The surface (ARGB32) as PNG bytes; empty when it cannot be encoded. Rows are stored unfiltered:
// the program decodes the atlas on every start, where undoing the usual per-row filters (Paeth
// above all) cost more than half the decode, and the unfiltered image even deflates smaller.
std::vector<std::uint8_t> EncodePng(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || width <= 0 || height <= 0)
        return {};
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rowPointers(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rowPointers[y] = rows.data() + static_cast<std::size_t>(y) * width * 4;
        StraightRow(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride),
                    width, rowPointers[y]);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, &Append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr
            << "usage: orvane_themepack <theme.xml> <pack out> <atlas png out> [thunder sprite png out]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "orvane_themepack: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    cairo_surface_t* atlas = orvane::themepack::DrawAtlas();
    const std::vector<std::uint8_t> png = EncodePng(atlas);
    cairo_surface_destroy(atlas);
    if (png.empty()) {
        std::cerr << "orvane_themepack: cannot encode the atlas\n";
        return 1;
    }
    if (!WriteFile(argv[2], orvane::themepack::WriteThemePack(xml, png)) || !WriteFile(argv[3], png)) {
        std::cerr << "orvane_themepack: cannot write the output\n";
        return 1;
    }
    if (argc == 5) {
        cairo_surface_t* sprite = orvane::themepack::DrawThunderSprite();
        const std::vector<std::uint8_t> spritePng = EncodePng(sprite);
        cairo_surface_destroy(sprite);
        if (spritePng.empty() || !WriteFile(argv[4], spritePng)) {
            std::cerr << "orvane_themepack: cannot write the thunder sprite\n";
            return 1;
        }
    }
    return 0;
}
