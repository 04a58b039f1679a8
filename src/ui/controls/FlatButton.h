// What the launcher's two flat buttons (RippleButton, TileButton) share: a one-colour face, one
// line of centred text 2 pixels above the middle, and the ripple: a translucent disc that grows
// from the press point to the button's width in 27 timer steps while it fades out.
//
// The ripple timer is the control's own window timer; it asks for 1 ms and runs at the window
// system's shortest interval. Any paint, SetText, StopTimer or destroy stops it and keeps the
// progress, so the next press resumes from there; completion starts the next one from 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Color.h"
#include "platform/gfx/Surface.h"
#include "ui/controls/StringFormat.h"
#include "ui/core/UiControl.h"

namespace orvane {

// A face or disc colour of 0 becomes these (a given 0 as well as a left-out one).
inline constexpr gfx::Argb kFlatDefaultFace = 0xFF0088FF;
inline constexpr std::uint32_t kFlatDefaultDisc = 0xFFFFFFFF;
inline constexpr gfx::Argb kFlatDefaultText = 0xFFFFFFFF;
inline constexpr std::int32_t kFlatDefaultFontSize = 13;
inline constexpr std::string_view kFlatDefaultFont = "微软雅黑";

struct FlatButtonText {
    std::string text;           // UTF-8
    std::string fontName;       // empty: "微软雅黑"
    std::int32_t fontSize = 0;  // 0: 13
    gfx::Argb textColor = 0;    // 0: opaque white
};

class FlatButton : public UiControl {
  public:
    // Stores the caption and repaints (which also stops a running ripple).
    void SetText(std::string_view text);
    const std::string& Text() const { return text_; }
    void StopTimer();
    double RippleProgress() const { return progress_; }
    bool RippleRunning() const { return rippleRunning_; }

  protected:
    // Stores the colours and texts with their defaults, then creates the control.
    ControlHandle CreateFlat(ParentRef parent, int x, int y, int width, int height, gfx::Argb faceColor,
                             std::uint32_t discColor, const FlatButtonText& text,
                             const ControlSettings& settings);
    // WM_CREATE: the caption format, the font and the disc. WM_DESTROY: their release.
    void MakeDrawingObjects();
    void ReleaseDrawingObjects();

    gfx::Argb FaceColor() const { return faceColor_; }
    // The disc's colour as given: a tile's pressed colour.
    std::uint32_t DiscColor() const { return discColor_; }
    void PaintFace(gfx::Argb color);
    void PaintRippleStep();
    // A press at `point`: the ripple (re)starts from there with the progress it has.
    void StartRipple(gfx::Point point);

  private:
    void DrawCaption(PaintBlock& block);

    gfx::Argb faceColor_ = 0;
    std::uint32_t discColor_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    gfx::Point press_;
    std::string fontName_;
    std::int32_t fontSize_ = 0;
    std::string text_;
    gfx::Argb textColor_ = 0;
    FontHandle font_;
    StringFormat format_;
    std::optional<gfx::Surface> disc_;
    double progress_ = 0;
    bool rippleRunning_ = false;
};

}  // namespace orvane
