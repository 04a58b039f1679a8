/*
 * Draws the theme pack's landscape backgrounds as blocky scenes, one per entry of kScenes, each on
 * a kThemeWidth x kThemeHeight canvas. Draw paints in a fixed order: the sky gradient, the stars
 * and sun or moon, three hill layers from far to near, then the scene's extra feature placed on
 * the tops of the near hills. One Scatter per scene, seeded from the scene's position, feeds both
 * the stars and the extras, so the output depends on the order of the scenes and of the random
 * draws. DrawThemeBackgrounds pairs each image with its caption.
 */
#include "ThemePackPictures.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "PictureKit.h"

namespace orvane::pictures {
namespace {

constexpr int kBlock = 16;  // the landscapes' pixel size
// The number of block columns that the hills and extras index; integer division drops any
// remainder.
constexpr int kColumns = kThemeWidth / kBlock;

// A fixed sequence, so every build draws the same stars, flowers and rain.
class Scatter {
  public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    // A linear congruential step wrapping mod 2^32. The upper 24 bits divided by 2^24 give a value
    // in [0, 1) that never reaches 1, which keeps int(Next() * n) below n.
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1u << 24);
    }

  private:
    std::uint32_t state_;
};

// Selects the one feature PaintExtra adds to a scene.
enum class Extra { kFlowers, kTrees, kHouses, kSnow, kBamboo, kJungle, kStorm, kCacti };

struct Scene {
    const char* caption;
    // The top and bottom colours of the vertical sky gradient, as 0xRRGGBB.
    std::uint32_t skyTop, skyBottom;
    std::uint32_t disc;  // sun or moon
    // The centre of the disc and of its glow, in canvas pixels.
    double discX, discY;
    // Night scenes get stars before the disc.
    bool night;
    // Far, middle and near hills: top block and body.
    std::uint32_t hillTop[3], hillBody[3];
    // Shifts the hill waves so the scenes differ; Draw adds 1.3 for the middle layer and 2.6 for
    // the near one.
    double hillPhase;
    Extra extra;
};

// Captions are this pack's own; each theme keeps its radio's built-in name in the stored settings.
constexpr Scene kScenes[] = {
    {"粉霞牧场",
     0xF6B7C8,
     0xFFE6C9,
     0xFFF4D6,
     620,
     90,
     false,
     {0xE9B6C9, 0xA6D98C, 0x6FBF4E},
     {0xF3D3DE, 0xC5E6B0, 0x8A6A45},
     0.4,
     Extra::kFlowers},
    {"秋林晚照",
     0xF08A4B,
     0xFFD39A,
     0xFFF0B0,
     160,
     110,
     false,
     {0xC9683A, 0xD98A2B, 0x9C5B2E},
     {0xE3A57C, 0xB8742F, 0x6E4426},
     1.7,
     Extra::kTrees},
    {"村落黄昏",
     0x5B4B8A,
     0xF2A65A,
     0xFFD27A,
     400,
     250,
     false,
     {0x6B5A7E, 0x7E8F4A, 0x4F7A36},
     {0x8C7C9C, 0x95A35E, 0x6A4B32},
     2.9,
     Extra::kHouses},
    {"雪原晴空",
     0x7FC4F0,
     0xE8F6FF,
     0xFFFFFF,
     640,
     80,
     false,
     {0xFFFFFF, 0xF4FAFF, 0xFFFFFF},
     {0xC9DCEB, 0xA9C3D8, 0x8DA9BF},
     0.9,
     Extra::kSnow},
    {"竹海清风",
     0xBFE6C8,
     0xF1FAEA,
     0xFFFBE0,
     130,
     80,
     false,
     {0x9CCB8C, 0x6FAE5C, 0x4C8F3E},
     {0xB9DDAA, 0x8CC27A, 0x5E7F3A},
     3.6,
     Extra::kBamboo},
    {"月下丛林",
     0x0E1A3A,
     0x2E4A6E,
     0xF2F0D8,
     610,
     90,
     true,
     {0x1F3B3A, 0x17432B, 0x0F3320},
     {0x27494A, 0x1D5234, 0x143D27},
     5.1,
     Extra::kJungle},
    {"荒野风暴",
     0x3A3F4A,
     0x8A8C88,
     0xD8D8C8,
     700,
     70,
     false,
     {0x5E5A4E, 0x6C6A3E, 0x4E4A2E},
     {0x77705E, 0x85824E, 0x5C4E36},
     4.2,
     Extra::kStorm},
    {"沙丘商旅",
     0x86C8F0,
     0xFCE7B8,
     0xFFF6D0,
     180,
     90,
     false,
     {0xEBCB8B, 0xE2B86E, 0xD4A256},
     {0xF2DBA8, 0xE9C98C, 0xC99A52},
     2.2,
     Extra::kCacti},
};

// Fills the rectangle at once, so each block is its own path.
void Block(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void PaintSky(cairo_t* cr, const Scene& scene) {
    // A vertical gradient runs from skyTop at y = 0 to skyBottom at the canvas bottom, and
    // cairo_paint covers the whole canvas with it.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kThemeHeight);
    const auto stop = [&](double at, std::uint32_t rgb) {
        cairo_pattern_add_color_stop_rgb(sky, at, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                         (rgb & 0xFF) / 255.0);
    };
    stop(0, scene.skyTop);
    stop(1, scene.skyBottom);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
}

void PaintDisc(cairo_t* cr, const Scene& scene, Scatter& scatter) {
    if (scene.night) {
        // Each star takes four values in order: alpha 0.4..1, size (4 px for about one in five,
        // else 2), x across the width, and y within the top 220 px. The 90 stars use 360 values
        // before any extra draws one.
        for (int i = 0; i < 90; ++i) {
            SetColour(cr, 0xFFFFFF, 0.4 + 0.6 * scatter.Next());
            const double size = scatter.Next() < 0.2 ? 4 : 2;
            Block(cr, std::round(scatter.Next() * kThemeWidth), std::round(scatter.Next() * 220), size, size);
        }
    }
    // A soft glow, then the blocky disc over it.
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(scene.discX, scene.discY, 10, scene.discX, scene.discY, 130);
    const std::uint32_t c = scene.disc;
    // The glow fades from 0.55 alpha at radius 10 to transparent at radius 130, so painting the
    // whole canvas with it only tints the area around the disc.
    cairo_pattern_add_color_stop_rgba(glow, 0, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                      (c & 0xFF) / 255.0, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                      (c & 0xFF) / 255.0, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    SetColour(cr, c);
    const double x = scene.discX, y = scene.discY;
    // Two overlapping rectangles, 64 x 48 and 48 x 64, make a stepped disc with cut corners.
    Block(cr, x - 32, y - 24, 64, 48);
    Block(cr, x - 24, y - 32, 48, 64);
}

// Stepped hills: column heights in blocks from two slow waves; answers each column's top.
std::vector<double> PaintHills(cairo_t* cr, double baseline, double amplitude, double phase,
                               std::uint32_t top, std::uint32_t body) {
    std::vector<double> tops;
    for (int column = 0; column < kColumns; ++column) {
        // The second sine has half the weight, so wave stays within -1.5..1.5, and heights round
        // to whole blocks. The near hills (baseline 4, amplitude 1.2) span 4 ± 1.8, giving 2..6
        // blocks or 32..96 px. The far hills span 12 ± 3.75, giving 8..16 blocks.
        const double wave = std::sin(column * 0.17 + phase) + 0.5 * std::sin(column * 0.41 + phase * 2);
        const int height = int(std::round(baseline + amplitude * wave)) * kBlock;
        const double x = column * kBlock, y = kThemeHeight - height;
        SetColour(cr, body);
        // The body fills the column down to the bottom, then the top block is painted over its
        // first row.
        Block(cr, x, y, kBlock, height);
        SetColour(cr, top);
        Block(cr, x, y, kBlock, kBlock);
        // Each entry is the y of a column's top edge, which the extras use as ground.
        tops.push_back(y);
    }
    return tops;
}

void PaintTree(cairo_t* cr, double x, double ground, int trunkBlocks, std::uint32_t leaves,
               std::uint32_t trunk) {
    SetColour(cr, trunk);
    // The trunk is trunkBlocks tall and stands on ground.
    Block(cr, x, ground - trunkBlocks * kBlock, kBlock, trunkBlocks * kBlock);
    SetColour(cr, leaves);
    const double top = ground - trunkBlocks * kBlock - 2 * kBlock;
    // The leaves are a layer 5 blocks wide and 2 tall, centred on the one-block trunk, with a
    // 3-block cap above it.
    Block(cr, x - 2 * kBlock, top, 5 * kBlock, 2 * kBlock);
    Block(cr, x - kBlock, top - kBlock, 3 * kBlock, kBlock);
}

void PaintExtra(cairo_t* cr, const Scene& scene, const std::vector<double>& near, Scatter& scatter) {
    switch (scene.extra) {
        case Extra::kFlowers:
            for (int i = 0; i < 60; ++i) {
                const int column = int(scatter.Next() * kColumns);
                // Flowers sit below the top block, up to 40 px into the hill body. Each takes
                // three values: column, depth and colour.
                const double y = near[std::size_t(column)] + kBlock + scatter.Next() * 40;
                SetColour(cr, scatter.Next() < 0.5 ? 0xFF6FA0 : 0xFFF27A);
                Block(cr, column * kBlock + 4, y, 8, 8);
            }
            break;
        case Extra::kTrees:
            // Odd columns get red leaves and even ones orange, so 13 and 31 are red and 4 and 44
            // are orange.
            for (int column : {4, 13, 31, 44})
                PaintTree(cr, column * kBlock, near[std::size_t(column)], 3, column % 2 ? 0xC0392B : 0xE67E22,
                          0x5A3A22);
            break;
        case Extra::kHouses:
            for (int column : {10, 17, 36}) {
                const double ground = near[std::size_t(column)];
                SetColour(cr, 0xB98A5A);
                // Each house has walls 4 blocks wide and 3 high, a two-step roof offset by half a
                // block, and one lit window block.
                Block(cr, column * kBlock, ground - 3 * kBlock, 4 * kBlock, 3 * kBlock);
                SetColour(cr, 0x6B3F2A);
                Block(cr, column * kBlock - kBlock / 2, ground - 4 * kBlock, 5 * kBlock, kBlock);
                Block(cr, column * kBlock + kBlock / 2, ground - 5 * kBlock, 3 * kBlock, kBlock);
                SetColour(cr, 0xFFE08A);
                Block(cr, column * kBlock + kBlock, ground - 2 * kBlock, kBlock, kBlock);
            }
            break;
        case Extra::kSnow:
            // 140 flakes cover the whole canvas, each taking four values: alpha, size, x and y.
            for (int i = 0; i < 140; ++i) {
                SetColour(cr, 0xFFFFFF, 0.6 + 0.4 * scatter.Next());
                const double size = scatter.Next() < 0.3 ? 6 : 4;
                Block(cr, std::round(scatter.Next() * kThemeWidth), std::round(scatter.Next() * kThemeHeight),
                      size, size);
            }
            break;
        case Extra::kBamboo:
            for (int i = 0; i < 14; ++i) {
                // x is drawn from 0..kThemeWidth - 12, and each stalk runs the full height.
                const double x = std::round(scatter.Next() * (kThemeWidth - 12));
                const double width = scatter.Next() < 0.5 ? 10 : 14;
                // Light enough that the page's texts over it stay readable.
                SetColour(cr, 0x3E8E41, 0.4);
                Block(cr, x, 0, width, kThemeHeight);
                SetColour(cr, 0x2E6B30, 0.5);
                // Nodes repeat every 56 px from a random start of 20..60 px, each 2 px wider than
                // the stalk on both sides.
                for (double y = 20 + scatter.Next() * 40; y < kThemeHeight; y += 56)
                    Block(cr, x - 2, y, width + 4, 4);
            }
            break;
        case Extra::kJungle:
            // Six-block trunks in near-black greens stand at fixed columns.
            for (int column : {2, 9, 21, 40, 47})
                PaintTree(cr, column * kBlock, near[std::size_t(column)], 6, 0x0B2A1A, 0x10201A);
            break;
        case Extra::kStorm:
            SetColour(cr, 0xC8D0D8, 0.35);
            cairo_set_line_width(cr, 2);
            for (int i = 0; i < 120; ++i) {
                // All 120 streaks join one path that is stroked once at the end. Each slants 14 px
                // left over 28 px down, and x spreads over the width plus 100.
                const double x = scatter.Next() * (kThemeWidth + 100), y = scatter.Next() * kThemeHeight;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x - 14, y + 28);
            }
            cairo_stroke(cr);
            SetColour(cr, 0xFFF7B0);
            // A lightning bolt in steps.
            for (const auto& [x, y, height] : {std::array{300.0, 0.0, 48.0},
                                               {284.0, 48.0, 56.0},
                                               {296.0, 104.0, 60.0},
                                               {276.0, 164.0, 48.0}})
                Block(cr, x, y, 12, height);
            break;
        case Extra::kCacti:
            for (int column : {7, 26, 42}) {
                const double ground = near[std::size_t(column)];
                SetColour(cr, 0x4E8C3A);
                // A stem 4 blocks tall, a left arm of one block with a half-width block above it,
                // and a right arm raised 3.5 blocks.
                Block(cr, column * kBlock, ground - 4 * kBlock, kBlock, 4 * kBlock);
                Block(cr, column * kBlock - kBlock, ground - 3 * kBlock, kBlock, kBlock);
                Block(cr, column * kBlock - kBlock, ground - 4 * kBlock, kBlock / 2, kBlock);
                Block(cr, column * kBlock + kBlock, ground - 3.5 * kBlock, kBlock, kBlock);
            }
            break;
    }
}

gfx::ArgbImage Draw(const Scene& scene, std::uint32_t seed) {
    Canvas canvas(kThemeWidth, kThemeHeight);
    cairo_t* cr = canvas.cr();
    Scatter scatter(seed);
    PaintSky(cr, scene);
    // Antialiasing goes off after the smooth sky, so every later block has crisp edges.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    PaintDisc(cr, scene, scatter);
    // The far hills are painted first, so the middle and near layers overlap them; only the near
    // layer's tops are kept for the extras.
    PaintHills(cr, 12, 2.5, scene.hillPhase, scene.hillTop[0], scene.hillBody[0]);
    PaintHills(cr, 8, 2.0, scene.hillPhase + 1.3, scene.hillTop[1], scene.hillBody[1]);
    const std::vector<double> near =
        PaintHills(cr, 4, 1.2, scene.hillPhase + 2.6, scene.hillTop[2], scene.hillBody[2]);
    PaintExtra(cr, scene, near, scatter);
    return canvas.Finish();
}

}  // namespace

std::vector<ThemeBackground> DrawThemeBackgrounds() {
    std::vector<ThemeBackground> themes;
    std::uint32_t seed = 40107;
    // Seeds run 40107, 40108 and on in scene order, so reordering kScenes changes each scene's
    // stars and extras.
    for (const Scene& scene : kScenes) themes.push_back({scene.caption, Draw(scene, seed++)});
    return themes;
}

}  // namespace orvane::pictures
