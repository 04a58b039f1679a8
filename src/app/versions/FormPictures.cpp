/*
 * Draws three PNG button faces from one fill colour: the plain colour, then 15% lighter, then 15%
 * darker, each a rounded plate with a darker outline.
 */
#include "app/versions/FormPictures.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/ImageCodec.h"
#include "platform/gfx/Painter.h"

namespace orvane {

namespace {

constexpr int kFaceWidth = 100;
constexpr int kFaceHeight = 40;

// Mixes the colour towards white (amount > 0) or black (amount < 0), keeping its alpha.
gfx::Argb Shade(gfx::Argb colour, int amount) {
    auto channel = [&](unsigned value) {
        const int target = amount > 0 ? 255 : 0;
        // Each channel moves |amount| percent of the way to the target. For example red 100 with
        // amount 20 gives 100 + 155·20/100 = 131, with -20 it gives 80, and 0 leaves it unchanged.
        const int mixed = int(value) + (target - int(value)) * std::abs(amount) / 100;
        return unsigned(std::clamp(mixed, 0, 255));
    };
    return gfx::MakeArgb(gfx::AlphaOf(colour), channel(gfx::RedOf(colour)), channel(gfx::GreenOf(colour)),
                         channel(gfx::BlueOf(colour)));
}

ByteArray Plate(gfx::Argb fill) {
    gfx::Surface face = *gfx::Surface::Create(kFaceWidth, kFaceHeight);
    {
        gfx::Painter painter(face);
        painter.SetAntialias(true);
        gfx::Path plate;
        // The half-pixel inset puts the one-pixel outline on pixel centres, inside the 100×40
        // surface.
        plate.AddRoundRect({0.5f, 0.5f, kFaceWidth - 1.0f, kFaceHeight - 1.0f}, 4);
        painter.FillPath(plate, gfx::Brush::Solid(fill));
        // The outline is the fill shaded 20% towards black.
        painter.DrawPath(plate, gfx::Pen(Shade(fill, -20)));
    }
    return gfx::EncodeImage(gfx::ToArgbImage(face), gfx::ImageFormat::kPng);
}

}  // namespace

ButtonFaces DrawButtonFaces(gfx::Argb fill) {
    return {Plate(fill), Plate(Shade(fill, 15)), Plate(Shade(fill, -15))};
}

}  // namespace orvane
