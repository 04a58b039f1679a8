// Writes the default theme pack: the theme's XML and the atlas drawn by AtlasPainter, plus the
// atlas as a PNG for a person to look at.
//
// Usage: orvane_themepack <theme.xml> <pack out> <atlas png out>
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "AtlasPainter.h"
#include "ThemePackWriter.h"

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: orvane_themepack <theme.xml> <pack out> <atlas png out>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "orvane_themepack: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    cairo_surface_t* atlas = orvane::themepack::DrawAtlas();
    std::vector<std::uint8_t> png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(atlas, &Append, &png);
    cairo_surface_destroy(atlas);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "orvane_themepack: cannot encode the atlas\n";
        return 1;
    }
    if (!WriteFile(argv[2], orvane::themepack::WriteThemePack(xml, png)) || !WriteFile(argv[3], png)) {
        std::cerr << "orvane_themepack: cannot write the output\n";
        return 1;
    }
    return 0;
}
