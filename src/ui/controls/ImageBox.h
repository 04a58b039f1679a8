// A picture in a control: PNG, JPEG, BMP, GIF or an icon, at its natural size, stretched, centred
// or nine-grid, over a background colour, with an optional frame. Animated GIFs play with their
// stored delays; a new picture can fade in over the old one; the picture reads back as bytes in
// its own format.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/text/Bytes.h"
#include "platform/winsys/Ids.h"
#include "ui/controls/Picture.h"
#include "ui/core/UiControl.h"

namespace orvane {

struct ImageBoxOptions {
    std::optional<bool> animate;
    std::optional<gfx::Argb> backColor;
    std::optional<bool> clampDelays;        // raise delays below 10 hundredths to 10 (default on)
    std::optional<std::int32_t> fillType;   // 0 natural, 1 stretched (default), 2 centred, 3 nine-grid
    std::optional<gfx::RectF> gridMargins;  // left, top, right, bottom in x, y, width, height
    std::optional<std::int32_t> frameType;
    std::optional<bool> visible;  // visible
};

struct ImageBoxIconOptions {
    std::optional<gfx::Argb> backColor;
    std::optional<std::int32_t> fillType;  // default 1
    std::optional<std::int32_t> frameType;
    std::optional<bool> visible;
};

// How a picture set through ImageBytes comes in: no easing kind, no fade.
struct ImageFade {
    std::int32_t easing = -1;
    std::int32_t frames = 8;
    std::int32_t interval = 25;
};

// Nine-grid margins: the picture's edges that keep their size.
struct ImageGridMargins {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ImageGridMargins&, const ImageGridMargins&) = default;
};

class ImageBox : public UiControl {
  public:
    ControlHandle Create(ParentRef parent, int x, int y, int width, int height,
                         std::span<const std::uint8_t> bytes, const ImageBoxOptions& options = {});
    // As Create with the picture decoded already (elsewhere, ahead of the box): the same box as
    // the picture's bytes would make.
    ControlHandle CreateDecoded(ParentRef parent, int x, int y, int width, int height,
                                std::optional<orvane::Picture> picture, const ImageBoxOptions& options = {});
    ControlHandle CreateFromIcon(ParentRef parent, int x, int y, int width, int height, winsys::IconId icon,
                                 const ImageBoxIconOptions& options = {});
    // Shows the icon's picture; the frame data stay.
    void SetIcon(winsys::IconId icon);
    // Replaces the picture (fading it in when the fade has an easing kind, frames and interval)
    // and answers empty bytes.
    ByteArray ImageBytes(std::span<const std::uint8_t> bytes, const ImageFade& fade = {});
    // The picture in its own format; empty without one or for a picture made in memory.
    ByteArray ImageBytes();

    bool Animate(std::optional<bool> value = std::nullopt);
    gfx::Argb BackColor(std::optional<gfx::Argb> value = std::nullopt);
    std::int32_t FrameType(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t FillType(std::optional<std::int32_t> value = std::nullopt);
    // Any margin given replaces all four (those left out become 0), each truncated.
    ImageGridMargins GridMargins(std::optional<float> left = std::nullopt,
                                 std::optional<float> top = std::nullopt,
                                 std::optional<float> right = std::nullopt,
                                 std::optional<float> bottom = std::nullopt);
    orvane::Picture* Image() {
        DecodePicture();
        return picture_ ? &*picture_ : nullptr;
    }
    // Takes the picture without reloading the frame data.
    void SetImage(std::optional<orvane::Picture> picture);

    std::int32_t CurrentFrame() {
        DecodePicture();
        return currentFrame_;
    }
    std::int32_t FrameCount() {
        DecodePicture();
        return frameCount_;
    }
    const std::vector<int>& FrameDelays() {
        DecodePicture();
        return delays_;
    }

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;
    // For derived kinds: nonzero when the hook drew the background; the rect the picture is
    // drawn into; the frame (from 1) about to be shown.
    virtual std::intptr_t BackgroundHook(PaintBlock& block, gfx::Argb backColor) { return 0; }
    virtual void ContentRectHook(gfx::RectF& rect) {}
    virtual void FrameHook(PaintBlock& block, std::int32_t& frame, std::int32_t frameCount) {}
    // The frame timer (WM_TIMER with the control's timer id through the host window).
    virtual void ArmFrameTimer(std::uint32_t milliseconds);
    virtual void KillFrameTimer();

  private:
    // The picture given at creation is decoded when first needed (its first paint, or a question
    // about it): a picture on a page not yet shown costs only its bytes.
    void DecodePicture();
    void DropPendingPicture();
    ControlHandle CreateWithPendingPicture(ParentRef parent, int x, int y, int width, int height,
                                           const ImageBoxOptions& options);
    void TakeOptions(const ImageBoxOptions& options);
    void LoadFrames();
    void Paint();
    std::uint32_t DelayMsOf(std::int32_t frame) const;
    void StopPlaying();

    gfx::Argb backColor_ = 0;
    std::optional<orvane::Picture> picture_;
    ByteArray pendingBytes_;
    std::optional<orvane::Picture> decodedPicture_;
    bool decodePending_ = false;
    bool animate_ = false;
    std::int32_t frameType_ = 0;
    std::int32_t currentFrame_ = 0;
    std::int32_t frameCount_ = 0;
    std::vector<int> delays_;
    std::int32_t fillType_ = 1;
    bool clampDelays_ = true;
    ImageGridMargins margins_;
    bool fading_ = false;
    bool timerRunning_ = false;
};

}  // namespace orvane
