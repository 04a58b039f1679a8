// Draws the theme pack that ships beside the program: OrvaneThemePack.ini, in code page 936 as
// packs are, naming each theme's caption and background, and the eight backgrounds as JPEG.
//
// Usage: orvane_theme_pack_tool <pack folder> [<sheet.png>]
// The sheet shows the eight backgrounds as decoded from their JPEG files, two a row, for a person
// to look at; it is not part of the pack.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "ThemePackPictures.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/text/Encoding.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    namespace gfx = orvane::gfx;
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: orvane_theme_pack_tool <pack folder> [<sheet.png>]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::string ini;
    int n = 0;
    using orvane::pictures::kThemeHeight;
    using orvane::pictures::kThemeWidth;
    auto sheet = gfx::ArgbImage::Create(2 * kThemeWidth, 4 * kThemeHeight);
    for (const auto& theme : orvane::pictures::DrawThemeBackgrounds()) {
        const std::string file = std::to_string(++n) + ".jpg";
        gfx::EncodeOptions options;
        options.jpegQuality = 85;
        const auto encoded = gfx::EncodeImage(theme.image, gfx::ImageFormat::kJpeg, options);
        if (encoded.empty() || !WriteFile(folder / file, std::string(encoded.begin(), encoded.end()))) {
            std::cerr << "orvane_theme_pack_tool: cannot write " << file << "\n";
            return 1;
        }
        if (const auto decoded = gfx::DecodeImage(encoded); decoded.ok() && sheet) {
            const gfx::ArgbImage& image = decoded.image.frames.front().image;
            const int left = ((n - 1) % 2) * kThemeWidth, top = ((n - 1) / 2) * kThemeHeight;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) sheet->At(left + x, top + y) = image.At(x, y);
        }
        // Names count from the program's folder, with the backslashes packs are written with.
        ini += "[" + std::to_string(n) + "]\r\n名称=" + theme.caption + "\r\n文件名=OrvaneThemePack\\" +
               file + "\r\n";
    }
    if (!WriteFile(folder / "OrvaneThemePack.ini", orvane::text::Utf8ToGbk(ini))) {
        std::cerr << "orvane_theme_pack_tool: cannot write OrvaneThemePack.ini\n";
        return 1;
    }
    if (argc == 3 && sheet) {
        const auto png = gfx::EncodeImage(*sheet, gfx::ImageFormat::kPng);
        if (!WriteFile(argv[2], std::string(png.begin(), png.end()))) {
            std::cerr << "orvane_theme_pack_tool: cannot write " << argv[2] << "\n";
            return 1;
        }
    }
    return 0;
}
