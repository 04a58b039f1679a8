// Writes the default theme pack: the theme's XML and the atlas drawn by AtlasPainter, plus the
// atlas as a PNG for a person to look at; and the ThunderButton face sprite the program embeds.
//
// Usage: orvane_themepack <theme.xml> <pack out> <atlas png out> [thunder sprite png out]
#include <cairo.h>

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

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The surface as PNG bytes; empty when it cannot be encoded.
std::vector<std::uint8_t> EncodePng(cairo_surface_t* surface) {
    std::vector<std::uint8_t> png;
    if (cairo_surface_write_to_png_stream(surface, &Append, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    return png;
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
