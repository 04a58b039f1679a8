/*
 * Draws the sprite-faced button and runs its focus glow. Gaining focus starts a 100 ms timer and
 * resets the spot. Each tick advances the spot along the border with StepGlowDot and repaints,
 * unless a fade is running, in which case its frames repaint instead. The background hook paints
 * the state's sprite frame and, while focused, the glow picture clipped to a one-pixel rounded
 * ring. The foreground hook nudges the text and icon rects for some arrangements.
 */
#include "ui/controls/ThunderButton.h"

#include <cmath>
#include <optional>

#include "platform/gfx/Region.h"
#include "platform/winsys/Message.h"
#include "runtime/EmbeddedData.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/ImageRoutines.h"
#include "ui/core/SkinDrawing.h"

namespace orvane {

namespace {

// The spot moves 6 pixels per tick. kEpsilon is the tolerance when comparing it with a corner.
constexpr float kGlowStep = 6;
constexpr float kEpsilon = 0.0000001f;
constexpr std::uint32_t kGlowInterval = 100;
constexpr int kFrameWidth = 13;
constexpr int kFrameHeight = 28;
// The nine-grid's centre cell in a frame: 5-pixel side columns, a 5-pixel top and an 8-pixel
// bottom row keep their size.
constexpr gfx::RectF kFrameGrid{5, 5, 3, 15};
constexpr int kNineGridFill = 3;
constexpr int kGlowSize = 36;
constexpr int kCornerEllipse = 5;

// Decoded once, when the first button is created; kept for the program's life.
const gfx::Surface* Sprite() {
    // A decode that fails leaves the sprite empty, and every call then returns null.
    static const std::optional<gfx::Surface> sprite = LoadImageFromBytes(ThunderSprite());
    return sprite ? &*sprite : nullptr;
}

// White, opaque in the middle and falling linearly to alpha 50 at the edge of the 36-pixel
// circle; nothing outside it.
const gfx::Surface& GlowPicture() {
    static const gfx::Surface picture = [] {
        gfx::Surface made = std::move(*gfx::Surface::Create(kGlowSize, kGlowSize));
        const float radius = kGlowSize / 2.0f;
        for (int y = 0; y < kGlowSize; ++y)
            for (int x = 0; x < kGlowSize; ++x) {
                // The distance of the pixel's centre from the circle's centre, as a fraction of
                // the 18-pixel radius.
                const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
                if (d > 1) continue;
                // At d = 0 alpha is 255, at d = 0.5 it is lround(152.5) = 153, and at d = 1 it is
                // 50. All four channels take that value.
                const unsigned a = static_cast<unsigned>(std::lround(255 - (255 - 50) * d));
                made.SetPixel(x, y, gfx::MakeArgb(a, a, a, a));
            }
        made.MarkDirty();
        return made;
    }();
    return picture;
}

}  // namespace

GlowSpot StepGlowDot(GlowSpot spot, std::int32_t width, std::int32_t height) {
    // For a width of 80, the spot leaves x 6 and reaches 78 after 12 steps; it then turns to side
    // 2.
    const float endX = static_cast<float>(width - 2), endY = static_cast<float>(height - 4);
    switch (spot.side) {
        case 1:
            spot.dot.x += kGlowStep;
            // A dot at or past the end, or short of it by less than kEpsilon, is clamped to the
            // end and turns. Sides 3 and 4 end at 0 in the same way.
            if (spot.dot.x - endX >= -kEpsilon) spot.dot.x = endX, spot.side = 2;
            break;
        case 2:
            spot.dot.y += kGlowStep;
            if (spot.dot.y - endY >= -kEpsilon) spot.dot.y = endY, spot.side = 3;
            break;
        case 3:
            spot.dot.x -= kGlowStep;
            if (!(spot.dot.x > kEpsilon)) spot.dot.x = 0, spot.side = 4;
            break;
        case 4:
            spot.dot.y -= kGlowStep;
            if (!(spot.dot.y > kEpsilon)) spot.dot.y = 0, spot.side = 1;
            break;
        default:
            spot.side = 1;
            break;
    }
    return spot;
}

gfx::Rect ThunderFrame(std::uint32_t state) {
    // Any state other than hover or pressed, including normal, takes the frame at x 0.
    const int x = state == kFaceHover ? 14 : state == kFacePressed ? 28 : 0;
    return {x, 0, kFrameWidth, kFrameHeight};
}

std::intptr_t ThunderButton::MessageHook(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_CREATE:
            // The sprite is decoded on creation, so the first paint does not decode it.
            Sprite();
            Relabel(kThunderButtonClassId, "ThunderButton");
            DrawTabStop(false);
            break;
        case winsys::WM_SETFOCUS:
            focused_ = true;
            // The spot restarts at side 1, x 6 each time focus is gained.
            SetTimer(kGlowInterval, {}, true);
            glow_ = GlowSpot{};
            break;
        case winsys::WM_KILLFOCUS:
            focused_ = false;
            SetTimer(0);
            break;
        case winsys::WM_TIMER:
            // Ticks of other timers are ignored.
            if (message.TimerId() != TimerId()) break;
            // The spot is stepped against the control's current size, so a resize changes where it
            // turns.
            glow_ = StepGlowDot(glow_, Fields().width, Fields().height);
            // During a fade its frames carry the glow.
            if (!animating_) SendToControl(GetHandle(), winsys::WM_PAINT);
            break;
        case UIM_ANIMATION_START:
            animating_ = true;
            break;
        case UIM_ANIMATION_END:
            animating_ = false;
            break;
        case UIM_ANIMATION_FRAME:
            if (focused_) {
                // Painted into the canvas only: the running fade composes it.
                Composited(false);
                SendToControl(GetHandle(), winsys::WM_PAINT);
                Composited(true);
            }
            break;
        default:
            break;
    }
    return 0;
}

bool ThunderButton::BackgroundHook(PaintBlock& block, std::uint32_t state) {
    // The nine-grid keeps the frame's corners and edges at their pixel size and stretches its
    // centre cell over the bounds.
    DrawImageFill(*block.canvas, Sprite(), block.boundsRect, gfx::RectF::From(ThunderFrame(state)),
                  kNineGridFill, kFrameGrid);
    if (focused_) DrawGlow(block);
    return true;
}

void ThunderButton::DrawGlow(PaintBlock& block) {
    const gfx::RectF& client = block.boundsRect;
    // The ring is a rounded rect inset 1 on the left and 3 shorter at the bottom, minus the same
    // rect inset by one more pixel, leaving a one-pixel rounded border.
    const gfx::RectF outer{client.x + 1, client.y, client.width - 1, client.height - 3};
    const auto roundRegion = [](const gfx::RectF& r) {
        return gfx::Region::RoundRect(static_cast<int>(r.x), static_cast<int>(r.y),
                                      static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height),
                                      kCornerEllipse, kCornerEllipse);
    };
    gfx::Region ring = roundRegion(outer);
    ring.Exclude(roundRegion({outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2}));
    gfx::Painter& painter = *block.painter;
    // Intersecting with the ring shows the picture only on the border. Resetting the clip to the
    // paint rect afterwards keeps later foreground drawing from being confined to the ring.
    painter.SetClip(ring, gfx::ClipOp::kIntersect);
    // The picture is centred on the spot, with its top-left corner 18 pixels up and to the left of
    // it.
    painter.DrawSurface(GlowPicture(), {glow_.dot.x - kGlowSize / 2.0f, glow_.dot.y - kGlowSize / 2.0f});
    painter.SetClip(block.paintRect);
}

void ThunderButton::ForegroundHook(PaintBlock& block, std::uint32_t state, gfx::RectF& textRect,
                                   gfx::RectF& iconRect) {
    // Only arrangements 0, 4, 2 and 6 move the rects. In arrangement 2 a pressed face shifts the
    // text 3 pixels instead of 2.
    switch (Arrangement()) {
        case 0:
            textRect.y -= 1, iconRect.y -= 1;
            break;
        case 4:
            textRect.x += 4, textRect.y -= 1;
            iconRect.x += 4, iconRect.y -= 1;
            break;
        case 2:
            textRect.x += state == kFacePressed ? 3 : 2;
            break;
        case 6:
            textRect.y += 4, iconRect.y += 2;
            break;
        default:
            break;
    }
}

}  // namespace orvane
