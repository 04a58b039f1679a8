/*
 * Puts skin pictures together on an off-screen canvas. The constructor sizes it, DrawPicture
 * decodes one picture and blends it stretched onto a rectangle, and EncodePng writes the result
 * out, so calls go constructor, draws, then encode.
 */
#include "accounts/CompositionCanvas.h"

#include "accounts/SkinPictures.h"
#include "imaging/GdipBitmap.h"

namespace orvane {

CompositionCanvas::CompositionCanvas(int width, int height) {
    window_.Attach(0);
    // An out-of-limit size skips Resize, so later draws have no pixels to land on and EncodePng
    // gives empty bytes.
    if (AllowedSkinPictureSize(width, height)) window_.Resize(width, height);
}

bool CompositionCanvas::DrawPicture(const ByteArray& picture, int x, int y, int width, int height,
                                    bool mirrored) {
    GdipImage loaded;
    if (!LoadSkinPicture(picture, loaded)) return false;
    GdipBitmap flipped;
    if (mirrored) {
        loaded.CloneTo(flipped);
        flipped.RotateFlip(4);  // no rotation, mirrored about the vertical axis
    }
    // The flipped clone exists only when mirroring, so the reference picks it only then.
    const GdipImage& drawn = mirrored ? static_cast<const GdipImage&>(flipped) : loaded;
    const int pictureWidth = int(drawn.Width()), pictureHeight = int(drawn.Height());
    // The picture goes into a canvas of its own size first; the blend then stretches that whole
    // region onto the destination rectangle.
    DibCanvas region;
    region.Create(pictureWidth, pictureHeight);
    region.DrawImageRect(drawn, 0, 0, float(pictureWidth), float(pictureHeight));
    return window_.AlphaBlendFrom(region.Dc(), 0, 0, pictureWidth, pictureHeight, x, y, width, height, 255,
                                  1);
}

ByteArray CompositionCanvas::EncodePng() {
    window_.Update();  // there is no window to show it on
    return window_.SaveAsImage(kPngFormatId);
}

}  // namespace orvane
