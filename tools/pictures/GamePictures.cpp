/*
 * Builds the launcher's game-themed pictures. Most are letter grids that PaintPixelArt paints
 * through a letter-to-colour palette, stretched to a given canvas size. Two are a face grid with a
 * round sign drawn over its lower right. Each result is a one-frame DrawnPicture made by Single,
 * and DrawGamePictures returns them in the order it pushes them.
 */
#include <cmath>

#include "PictureKit.h"
#include "PictureSet.h"

namespace orvane::pictures {
namespace {

// The frame gets a delay of 0, and the format defaults to PNG.
DrawnPicture Single(std::string name, gfx::ArgbImage image,
                    gfx::ImageFormat format = gfx::ImageFormat::kPng) {
    DrawnPicture picture{std::move(name), format, {}};
    picture.frames.push_back({std::move(image), 0});
    return picture;
}

// The grid is stretched over the whole width by height canvas.
DrawnPicture PixelPicture(std::string name, int width, int height, const PixelGrid& grid,
                          const Palette& palette, gfx::ImageFormat format = gfx::ImageFormat::kPng) {
    Canvas canvas(width, height);
    if (format == gfx::ImageFormat::kJpeg) {
        // JPEG keeps no alpha: the face sits on the white the picture boxes show it on.
        SetColour(canvas.cr(), 0xFFFFFF);
        cairo_paint(canvas.cr());
    }
    PaintPixelArt(canvas, grid, palette, 0, 0, width, height);
    return Single(std::move(name), canvas.Finish(), format);
}

// Rows of one grid have equal lengths, and each letter is looked up in the palette declared after
// it. Canvas sizes need not be multiples of the grid: the torch's 7 by 11 grid goes to 203 by 287,
// and the tunic's 16 by 14 grid to 272 by 245.
const PixelGrid kGrassBlock = {
    "GGgGGGGgGGGGgGGG", "GgGGgGGGGgGGGgGG", "GGGgGGgGGGGgGGGg", "gGDgGDGgDGgDGGDg",
    "DgDDdDDgDDdDgDDD", "DDdDDDlDDDDDDdDD", "DlDDDdDDDlDDdDDl", "DDDlDDDDdDDDDDDD",
    "dDDDDDlDDDDlDDdD", "DDdDDDDDdDDDDDDD", "DDDDlDDDDDDdDlDD", "DlDDDDdDDlDDDDDd",
    "DDDdDDDDDDDDlDDD", "dDDDDlDDdDDDDDDD", "DDlDDDDDDDlDDdDD", "DDDDdDDlDDDDDDDl",
};
const Palette kGrassColours = {
    {'G', 0x6AB03A}, {'g', 0x54952C}, {'D', 0x8B5A2B}, {'d', 0x6E4520}, {'l', 0xA26C3C}};

const PixelGrid kPlayerFace = {
    "HHHHHHHHHHHHHHHH", "HHHHHHHHHHHHHHHH", "HHHHHHHHHHHHHHHH", "HHHSSSHHHSSSSHHH",
    "HHSSSSSSSSSSSSHH", "HSSSSSSSSSSSSSSH", "SSSSSSSSSSSSSSSS", "SSWWEESSSSEEWWSS",
    "SSWWEESSSSEEWWSS", "SSSSSSSNNSSSSSSS", "SSSSSSSNNSSSSSSS", "SSSSSSSSSSSSSSSS",
    "SSSSSMMMMMMSSSSS", "SSSSSSMMMMSSSSSS", "sSSSSSSSSSSSSSSs", "ssSSSSSSSSSSSSss",
};
const Palette kFaceColours = {{'H', 0x3B2A1E}, {'S', 0xE2AE86}, {'s', 0xCB926C}, {'W', 0xFFFFFF},
                              {'E', 0x3A5FCD}, {'M', 0x8C5A46}, {'N', 0xBD7E5E}};

const PixelGrid kCreeperFace = {
    "abacabbaacabbaca", "babbacabbacbabab", "acabbabacabbacab", "bbKKKKabbaKKKKbb",
    "abKKKKbaabKKKKba", "caKKKKabbaKKKKab", "abKKKKbcabKKKKbc", "babacbKKKKabcaba",
    "acabbaKKKKbaabac", "bbaaKKKKKKKKbacb", "abcaKKKKKKKKabab", "babaKKKKKKKKcbab",
    "acabKKbaabKKabca", "bbacKKabcaKKbaab", "abbabacabbabcaba", "cabbacbabacabbac",
};
const Palette kCreeperColours = {{'a', 0x5FB84A}, {'b', 0x4E9E3C}, {'c', 0x7ACC62}, {'K', 0x1E2B1A}};

const PixelGrid kCommandBlock = {
    "FfFFfFFFFfFFFfFF", "fOOOOoOOOOOoOOOf", "FOoOOOOOoOOOOoOF", "FOOKKKKKKKKKKOOF",
    "FoOKKKKKKKKKKOoF", "FOOKPKKKKKKKKOOF", "FOOKKPKKKKKKKOOF", "fOoKKKPKKKKKKoOf",
    "FOOKKPKKKKKKKOOF", "FOOKPKKKPPPKKOOF", "FoOKKKKKKKKKKOoF", "FOOKKKKKKKKKKOOF",
    "FOoOOOOOoOOOOoOF", "fOOOoOOOOOOoOOOf", "FOOOOOOoOOOOOOOF", "FfFFFfFFFfFFFfFF",
};
const Palette kCommandColours = {{'F', 0x6B6B6B}, {'f', 0x8A8A8A}, {'O', 0xC87A3C},
                                 {'o', 0xA9602C}, {'K', 0x3A2A1E}, {'P', 0xF0E6D8}};

const PixelGrid kLeatherTunic = {
    "...LLl....lLL...", "..LLLLl..lLLLL..", ".LLhLLLllLLLhLL.", "LLhLLLLLLLLLLhLL", "LLLLLLLLLLLLLLLL",
    "lLLLlLLLLLLlLLLl", "llL.LLLhLLLL.Lll", "....LLLLLLLL....", "....LhLLLLhL....", "....LLLLLLLL....",
    "....LLlLLlLL....", "....LLLLLLLL....", "....lLLLLLLl....", "....llllllll....",
};
const Palette kTunicColours = {{'L', 0x8E5A32}, {'l', 0x6F4425}, {'h', 0xA8703F}};

const PixelGrid kRedstoneTorch = {
    "...Y...", "..YRY..", "..RRR..", "..RrR..", "..rRr..", "...W...",
    "...w...", "...W...", "...w...", "...W...", "...w...",
};
const Palette kTorchColours = {
    {'R', 0xE23B2E}, {'r', 0xA3221A}, {'Y', 0xFF9A7A}, {'W', 0x8B5A2B}, {'w', 0x6B4420}};

const PixelGrid kBook = {
    "..BBBBBBBBBBBB..", ".BBBBBBBBBBBBBP.", ".BbBBBBBBBBBBbP.", ".BbBBAAAAAABBbP.",
    ".BbBBBBBBBBBBbP.", ".BbBBBAAAABBBbP.", ".BbBBBBBBBBBBbP.", ".BbBBBBBBBBBBbp.",
    ".BbBBBBBBBBBBbP.", ".BbbbbbbbbbbbbP.", "..PPPPPPPPPPPPP.", "..ppppppppppppp.",
};
const Palette kBookColours = {
    {'B', 0x7A4A24}, {'b', 0x5C3519}, {'P', 0xEFE6D2}, {'p', 0xD2C4A6}, {'A', 0xC9A24A}};

const PixelGrid kPixelTick = {
    "................", "................", "............GG..", "...........GGg..",
    "..........GGg...", ".........GGg....", "..GG....GGg.....", "..gGG..GGg......",
    "...gGGGGg.......", "....gGGg........", ".....gg.........", "................",
};
const Palette kTickColours = {{'G', 0x3FBF4F}, {'g', 0x2E9A3C}};

// A player face with a round sign in its lower right corner.
DrawnPicture FaceWithSign(std::string name, std::uint32_t signColour, bool plus) {
    // The face takes 176 by 176 at the origin, and the sign is centred at (168, 163). Its white
    // ring, 5 pixels wider than the coloured disc, spans 117 to 219 across, so it overlaps the
    // face's lower right corner.
    Canvas canvas(218, 213);
    cairo_t* cr = canvas.cr();
    PaintPixelArt(canvas, kPlayerFace, kFaceColours, 0, 0, 176, 176);
    const double cx = 168, cy = 163, radius = 46;
    SetColour(cr, 0xFFFFFF);
    cairo_arc(cr, cx, cy, radius + 5, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, signColour);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, 0xFFFFFF);
    // The horizontal bar is always drawn and plus adds the vertical one; both rectangles join one
    // path, filled in white by a single cairo_fill.
    cairo_rectangle(cr, cx - 28, cy - 7, 56, 14);
    if (plus) cairo_rectangle(cr, cx - 7, cy - 28, 14, 56);
    cairo_fill(cr);
    return Single(std::move(name), canvas.Finish());
}

}  // namespace

// Ten pictures are returned, in the order pushed here.
std::vector<DrawnPicture> DrawGamePictures() {
    std::vector<DrawnPicture> pictures;
    pictures.push_back(PixelPicture("grassBlock", 300, 300, kGrassBlock, kGrassColours));
    // This is the only JPEG, so PixelPicture paints it on white first.
    pictures.push_back(
        PixelPicture("playerFace", 500, 500, kPlayerFace, kFaceColours, gfx::ImageFormat::kJpeg));
    pictures.push_back(PixelPicture("pixelTick", 308, 312, kPixelTick, kTickColours));
    pictures.push_back(PixelPicture("book", 176, 133, kBook, kBookColours));
    pictures.push_back(PixelPicture("commandBlock", 333, 333, kCommandBlock, kCommandColours));
    pictures.push_back(PixelPicture("creeperFace", 256, 256, kCreeperFace, kCreeperColours));
    pictures.push_back(PixelPicture("leatherTunic", 272, 245, kLeatherTunic, kTunicColours));
    // The add face gets a green plus and the delete face a red bar.
    pictures.push_back(FaceWithSign("addAccountFace", 0x3FBF4F, true));
    pictures.push_back(FaceWithSign("deleteAccountFace", 0xE04848, false));
    pictures.push_back(PixelPicture("redstoneTorch", 203, 287, kRedstoneTorch, kTorchColours));
    return pictures;
}

}  // namespace orvane::pictures
