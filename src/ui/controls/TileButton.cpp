/*
 * Makes the tile a flat button with 10 fade frames at 20 ms and takes over its messages. Mouse
 * enter, mouse leave and a left press set the tile state, and each change redraws. Painting picks
 * the hover colour, the disc colour or the face colour from that state.
 */
#include "ui/controls/TileButton.h"

#include "platform/winsys/Message.h"

namespace orvane {

namespace {

constexpr std::int32_t kTileFadeInterval = 20;
constexpr std::int32_t kTileFadeFrames = 10;
constexpr std::int32_t kEaseInQuad = 5;

}  // namespace

ControlHandle TileButton::Create(ParentRef parent, int x, int y, int width, int height, gfx::Argb hoverColor,
                                 const TileButtonOptions& options) {
    hoverColor_ = hoverColor;
    // The state is reset so that a recreated tile starts normal.
    tileState_ = 0;
    ControlSettings settings;
    settings.animationInterval = kTileFadeInterval;
    settings.animationFrames = kTileFadeFrames;
    settings.animationType = kEaseInQuad;
    return CreateFlat(parent, x, y, width, height, options.normalColor, options.pressedColor, options.text,
                      settings);
}

void TileButton::SetTileState(std::uint32_t state) {
    // Setting the same state again does nothing, so repeated enter messages do not redraw.
    if (state == tileState_) return;
    tileState_ = state;
    Redraw();
}

std::intptr_t TileButton::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case UIM_MOUSE_ENTER:
            SetTileState(128);
            return 0;
        case UIM_MOUSE_LEAVE:
            SetTileState(0);
            return 0;
        case winsys::WM_CREATE:
            MakeDrawingObjects();
            return 0;
        case winsys::WM_DESTROY:
            ReleaseDrawingObjects();
            return 0;
        case winsys::WM_PAINT: {
            StopTimer();
            // 128 picks the hover colour and 8 the disc colour. Any other value picks the face
            // colour.
            const gfx::Argb color = tileState_ == 128 ? hoverColor_
                                    : tileState_ == 8 ? DiscColor()
                                                      : FaceColor();
            PaintFace(color);
            return 0;
        }
        case winsys::WM_LBUTTONDOWN:
            SetTileState(8);
            // Only the press answers 1, and no release case resets the state.
            return 1;
        default:
            return 0;
    }
}

}  // namespace orvane
