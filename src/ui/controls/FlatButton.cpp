#include "ui/controls/FlatButton.h"

#include <algorithm>

#include "platform/text/Encoding.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/RippleMath.h"
#include "ui/controls/ShapeDrawing.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/AnimationRunner.h"
#include "ui/core/Fonts.h"

namespace orvane {

namespace {

// The ripple's step timer asks for the shortest interval; the window system raises it to its own
// minimum, which sets the real frame rate.
constexpr std::uint32_t kRippleInterval = 1;

}  // namespace

ControlHandle FlatButton::CreateFlat(ParentRef parent, int x, int y, int width, int height,
                                     gfx::Argb faceColor, std::uint32_t discColor, const FlatButtonText& text,
                                     const ControlSettings& settings) {
    faceColor_ = faceColor ? faceColor : kFlatDefaultFace;
    discColor_ = discColor ? discColor : kFlatDefaultDisc;
    width_ = width;
    height_ = height;
    text_ = text.text;
    fontName_ = text.fontName.empty() ? std::string(kFlatDefaultFont) : text.fontName;
    fontSize_ = text.fontSize ? text.fontSize : kFlatDefaultFontSize;
    textColor_ = text.textColor ? text.textColor : kFlatDefaultText;
    return CreateControl(parent, x, y, width, height, kRippleButtonClassId, "165944396", settings);
}

void FlatButton::MakeDrawingObjects() {
    format_ = CreateStringFormat(0, 0);
    format_.alignment = 1;
    format_.lineAlignment = 1;
    font_ = CreateGdipFont(fontName_, static_cast<float>(fontSize_), 0, kUnitWorld);
}

void FlatButton::ReleaseDrawingObjects() {
    StopTimer();
    font_.reset();
    disc_.reset();
}

void FlatButton::StopTimer() {
    if (rippleRunning_) SetTimer(0);
    rippleRunning_ = false;
}

void FlatButton::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    Redraw();
}

void FlatButton::StartRipple(gfx::Point point) {
    press_ = point;
    StopTimer();
    // Animations switched off: the plain face at once, as a finished ripple leaves it.
    if (AnimationsSwitchedOff()) return;
    rippleRunning_ = SetTimer(kRippleInterval, {}, true);
}

void FlatButton::DrawCaption(PaintBlock& block) {
    block.painter->SetAntialias(true);
    const gfx::RectF rect{0, -2, static_cast<float>(static_cast<int>(block.boundsRect.width)),
                          static_cast<float>(static_cast<int>(block.boundsRect.height))};
    DrawTextWithEffect(*block.painter, rect, text::Utf8ToUtf16(text_), font_, textColor_, format_, 0, 0,
                       Fields().textRenderingHint);
}

void FlatButton::PaintFace(gfx::Argb color) {
    PaintBlock block = BeginControlPaint();
    FillRectSolid(*block.painter, block.paintRect, color);
    DrawCaption(block);
    EndControlPaint(block);
}

void FlatButton::PaintRippleStep() {
    PaintBlock block = BeginControlPaint();
    gfx::Painter& painter = *block.painter;
    painter.SetAntialias(false);
    FillRectSolid(painter, block.paintRect, faceColor_);
    painter.SetAntialias(true);
    const RippleFrame frame = NextRippleFrame(progress_, press_, width_);
    progress_ = frame.progress;
    if (frame.finished) StopTimer();
    // The disc is a width x width picture: made at the first ripple, so buttons never pressed (most
    // tiles of a page) carry none.
    if (!disc_ && frame.disc.width > 0) disc_ = RenderDisc(width_, discColor_);
    if (disc_ && frame.disc.width > 0)
        painter.DrawSurface(*disc_, gfx::RectF::From(disc_->bounds()), gfx::RectF::From(frame.disc),
                            static_cast<unsigned>(std::max(frame.alpha, 0)));
    DrawCaption(block);
    EndControlPaint(block);
}

}  // namespace orvane
