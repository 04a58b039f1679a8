// Writes the skin pictures a person should look at: head.png (the front of the head at 128
// pixels, as the account page shows it), body_front.png and body_back.png (the whole body at
// scale 1). Without a skin file it draws a demo skin of its own.
// Usage: orvane_skinpreview [output folder] [skin.png]
#include <cstdio>
#include <string>

#include "accounts/PlayerSkin.h"
#include "platform/fs/Files.h"
#include "platform/gfx/ImageCodec.h"

using namespace orvane;

namespace {

constexpr gfx::Argb kHair = 0xFF4A2F1B, kSkin = 0xFFE0AC84, kEye = 0xFF2B4C9A, kShirt = 0xFF2E8B57,
                    kTrousers = 0xFF2F3E66, kShoe = 0xFF3A3A3A, kCap = 0xFFC0392B;

void Fill(gfx::ArgbImage& skin, int x, int y, int width, int height, gfx::Argb colour) {
    for (int v = y; v < y + height; ++v) {
        for (int u = x; u < x + width; ++u) skin.At(u, v) = colour;
    }
}

// A limb box (16 x 16 in the layout, faces from row 4): `upper` for its first rows, `lower` below.
void Limb(gfx::ArgbImage& skin, int x, int y, int split, gfx::Argb upper, gfx::Argb lower) {
    Fill(skin, x, y, 16, 4 + split, upper);
    Fill(skin, x, y + 4 + split, 16, 12 - split, lower);
}

gfx::ArgbImage DemoSkin() {
    gfx::ArgbImage skin = *gfx::ArgbImage::Create(64, 64);
    // Head: hair on top and at the back, a face with eyes, a mouth and one pure black pixel.
    Fill(skin, 0, 0, 32, 16, kSkin);
    Fill(skin, 8, 8, 8, 2, kHair);
    Fill(skin, 24, 8, 8, 8, kHair);
    skin.At(9, 12) = skin.At(14, 12) = 0xFFFFFFFF;
    skin.At(10, 12) = skin.At(13, 12) = kEye;
    Fill(skin, 11, 14, 2, 1, 0xFF8E4B3A);
    skin.At(12, 15) = 0xFF000000;
    // Hat layer: a cap band across the front and back, half transparent at its lower edge.
    Fill(skin, 40, 8, 8, 2, kCap);
    Fill(skin, 40, 10, 8, 1, 0x80C0392B);
    Fill(skin, 56, 8, 8, 3, kCap);
    // Body, arms with hands, legs with shoes; the left limbs of the newer layout match.
    Fill(skin, 16, 16, 24, 16, kShirt);
    Fill(skin, 23, 20, 2, 12, 0xFF246B44);
    Limb(skin, 40, 16, 8, kShirt, kSkin);
    Limb(skin, 32, 48, 8, kShirt, kSkin);
    Limb(skin, 0, 16, 9, kTrousers, kShoe);
    Limb(skin, 16, 48, 9, kTrousers, kShoe);
    // Leg layers: turned-up trouser hems.
    Fill(skin, 0, 41, 16, 1, 0xFF4D5F8F);
    Fill(skin, 0, 57, 16, 1, 0xFF4D5F8F);
    return skin;
}

bool Write(const std::string& path, const ByteArray& png) {
    if (png.empty() || !files::WriteFileAtomic(path, ToText(png))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    ByteArray skin = gfx::EncodeImage(DemoSkin(), gfx::ImageFormat::kPng);
    if (argc > 2) {
        auto bytes = files::ReadFile(argv[2], 1 << 24);
        if (!bytes) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        skin = ToBytes(*bytes);
    }
    const bool ok = Write(folder + "/head.png", playerSkin.RenderHeadFront(skin, 128)) &&
                    Write(folder + "/body_front.png", playerSkin.RenderBodyFront(skin)) &&
                    Write(folder + "/body_back.png", playerSkin.RenderBodyBack(skin));
    return ok ? 0 : 1;
}
