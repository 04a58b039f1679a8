/*
 * Draws a looping GIF background of kSide-square frames: a pale sky, a stepped pale-yellow shape,
 * two clouds sliding right and two rows of stepped hills, all with antialiasing off so edges stay
 * on whole pixels. DrawBackgroundAnimation calls Frame once per index, and each frame repaints the
 * scene from scratch. Only the cloud offset depends on the index, so everything else is identical
 * in every frame.
 */
#include <cmath>

#include "PictureKit.h"
#include "PictureSet.h"

namespace orvane::pictures {
namespace {

constexpr int kSide = 476;
constexpr int kFrames = 12;
constexpr int kFrameMs = 350;
// Clouds repeat every half width, so sliding them by one period over the loop joins seamlessly.
constexpr int kCloudPeriod = kSide / 2;
constexpr int kBlock = 14;  // the scene's pixel size

struct Cloud {
    int x, y, blocksWide;
};
constexpr Cloud kClouds[] = {{10, 70, 7}, {140, 150, 5}};

void Block(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void PaintCloud(cairo_t* cr, double x, double y, int blocksWide) {
    SetColour(cr, 0xFFFFFF);
    Block(cr, x, y + kBlock, blocksWide * kBlock, kBlock * 2);
    Block(cr, x + kBlock * 2, y, (blocksWide - 3) * kBlock, kBlock);
    SetColour(cr, 0xE4F0FA);
    Block(cr, x + kBlock, y + kBlock * 3, (blocksWide - 2) * kBlock, kBlock / 2);
}

// Stepped hills: column heights in blocks from two slow waves.
void PaintHills(cairo_t* cr, double baseline, double amplitude, double phase, std::uint32_t top,
                std::uint32_t body) {
    for (int column = 0; column * kBlock < kSide; ++column) {
        const double wave = std::sin(column * 0.21 + phase) + 0.5 * std::sin(column * 0.53 + phase * 2);
        // The height is rounded to whole blocks before it becomes pixels, e.g. baseline 9,
        // amplitude 2.2 and wave 1.5 give 12.3, so 12 blocks or 168 pixels.
        const int height = static_cast<int>(std::round(baseline + amplitude * wave)) * kBlock;
        const double x = column * kBlock, y = kSide - height;
        SetColour(cr, body);
        Block(cr, x, y, kBlock, height);
        SetColour(cr, top);
        Block(cr, x, y, kBlock, kBlock);
    }
}

gfx::ArgbImage Frame(int index) {
    Canvas canvas(kSide, kSide);
    cairo_t* cr = canvas.cr();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    SetColour(cr, 0xD6ECFF);
    cairo_paint(cr);
    SetColour(cr, 0xFFF1C2);
    Block(cr, 350, 56, 56, 56);
    Block(cr, 364, 42, 28, 84);
    Block(cr, 336, 70, 84, 28);
    // Each frame moves the clouds 238 / 12 ≈ 19.8 pixels; index 12 would reach a full period, so
    // frame 0 follows frame 11 without a jump.
    const double shift = static_cast<double>(index) * kCloudPeriod / kFrames;
    // Four copies, from one period left to two right, cover the picture, so a cloud leaving the
    // right edge has a copy entering from the left.
    for (int copy = -1; copy <= 2; ++copy) {
        for (const Cloud& cloud : kClouds) {
            PaintCloud(cr, std::round(cloud.x + copy * kCloudPeriod + shift), cloud.y, cloud.blocksWide);
        }
    }
    // The back hills are painted first and the front hills over them.
    PaintHills(cr, 9, 2.2, 1.0, 0xB9DFA0, 0xCFE8BC);
    PaintHills(cr, 5, 1.4, 3.0, 0x7CC05A, 0xB08456);
    return canvas.Finish();
}

}  // namespace

DrawnPicture DrawBackgroundAnimation() {
    DrawnPicture picture{"background", gfx::ImageFormat::kGif, {}};
    for (int i = 0; i < kFrames; ++i) picture.frames.push_back({Frame(i), kFrameMs});
    return picture;
}

}  // namespace orvane::pictures
