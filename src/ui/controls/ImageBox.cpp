/*
 * Shows a picture, which may be animated, with an optional background and frame. Create and
 * CreateDecoded keep the bytes or a decoded picture pending. Paint, the ImageBytes getter and
 * Animate decode them once, and LoadFrames then reads the frame count and delays. While playing,
 * each Paint draws currentFrame_, advances it and rearms the frame timer with the next frame's
 * delay, and WM_TIMER paints again. Setting bytes with a fade holds playback until
 * UIM_ANIMATION_END rearms the timer.
 */
#include "ui/controls/ImageBox.h"

#include <cmath>

#include "platform/gfx/Color.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Window.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/Compositor.h"
#include "ui/core/SkinDrawing.h"

namespace orvane {

namespace {

constexpr int kMinDelayCs = 10;
// A frame without a stored delay shows as long as the shortest clamped one.
constexpr int kMissingDelayCs = kMinDelayCs;

std::optional<Picture> IconPicture(winsys::IconId icon) {
    std::optional<winsys::Picture> picture = winsys::GetIconPicture(icon);
    if (!picture) return std::nullopt;
    // Icon pixels are premultiplied already, as a surface keeps them.
    std::optional<gfx::Surface> surface =
        gfx::Surface::FromPixels(picture->pixels, picture->width, picture->height);
    if (!surface) return std::nullopt;
    return Picture::FromSurface(std::move(*surface));
}

}  // namespace

ControlHandle ImageBox::Create(ParentRef parent, int x, int y, int width, int height,
                               std::span<const std::uint8_t> bytes, const ImageBoxOptions& options) {
    // A created box keeps its handle and ignores the new picture.
    if (IsCreated()) return GetHandle();
    DropPendingPicture();
    pendingBytes_.assign(bytes.begin(), bytes.end());
    return CreateWithPendingPicture(parent, x, y, width, height, options);
}

ControlHandle ImageBox::CreateDecoded(ParentRef parent, int x, int y, int width, int height,
                                      std::optional<Picture> picture, const ImageBoxOptions& options) {
    if (IsCreated()) return GetHandle();
    DropPendingPicture();
    decodedPicture_ = std::move(picture);
    return CreateWithPendingPicture(parent, x, y, width, height, options);
}

// The picture waits, as bytes or decoded ahead, until the box first needs it.
ControlHandle ImageBox::CreateWithPendingPicture(ParentRef parent, int x, int y, int width, int height,
                                                 const ImageBoxOptions& options) {
    // Frame data stays empty until DecodePicture runs LoadFrames.
    picture_.reset();
    decodePending_ = true;
    TakeOptions(options);
    frameCount_ = 0;
    currentFrame_ = 0;
    delays_.clear();
    return CreateControl(parent, x, y, width, height, kImageBoxClassId, "ImageBox",
                         ControlSettings{.visible = options.visible.value_or(true)});
}

void ImageBox::TakeOptions(const ImageBoxOptions& options) {
    animate_ = options.animate.value_or(false);
    backColor_ = options.backColor.value_or(0);
    clampDelays_ = options.clampDelays.value_or(true);
    fillType_ = options.fillType.value_or(1);
    // Margins left out keep their current values; given ones are truncated, so 4.9 becomes 4.
    if (options.gridMargins) {
        const gfx::RectF& m = *options.gridMargins;
        margins_ = {std::trunc(m.x), std::trunc(m.y), std::trunc(m.width), std::trunc(m.height)};
    }
    frameType_ = options.frameType.value_or(0);
}

void ImageBox::DecodePicture() {
    if (!decodePending_) return;
    decodePending_ = false;
    // A decoded picture wins over the bytes. The moved-from optional is then reset, and swapping
    // with an empty array releases the bytes' storage, which clear would keep.
    picture_ = decodedPicture_ ? std::move(decodedPicture_) : Picture::FromBytes(pendingBytes_);
    decodedPicture_.reset();
    ByteArray().swap(pendingBytes_);
    LoadFrames();
}

void ImageBox::DropPendingPicture() {
    decodePending_ = false;
    ByteArray().swap(pendingBytes_);
    decodedPicture_.reset();
}

ControlHandle ImageBox::CreateFromIcon(ParentRef parent, int x, int y, int width, int height,
                                       winsys::IconId icon, const ImageBoxIconOptions& options) {
    if (IsCreated()) return GetHandle();
    DropPendingPicture();
    picture_ = IconPicture(icon);
    animate_ = false;
    backColor_ = options.backColor.value_or(0);
    fillType_ = options.fillType.value_or(1);
    frameType_ = options.frameType.value_or(0);
    LoadFrames();
    return CreateControl(parent, x, y, width, height, kImageBoxClassId, "ImageBox",
                         ControlSettings{.visible = options.visible.value_or(true)});
}

void ImageBox::SetIcon(winsys::IconId icon) {
    DropPendingPicture();
    picture_ = IconPicture(icon);
    Redraw();
}

ByteArray ImageBox::ImageBytes(std::span<const std::uint8_t> bytes, const ImageFade& fade) {
    DropPendingPicture();
    picture_ = Picture::FromBytes(bytes);
    LoadFrames();
    // A running frame timer would swallow the repaint below (and the fade would never start):
    // the new picture shows now and plays after its fade.
    StopPlaying();
    // A fade needs an easing other than -1 and nonzero frames and interval; otherwise the picture
    // simply shows.
    fading_ = fade.easing != -1 && fade.frames != 0 && fade.interval != 0;
    if (fading_) {
        AnimationType(fade.easing);
        AnimationFrames(fade.frames, fade.interval);
    }
    Redraw();
    return {};
}

ByteArray ImageBox::ImageBytes() {
    DecodePicture();
    return picture_ ? picture_->Encode() : ByteArray{};
}

bool ImageBox::Animate(std::optional<bool> value) {
    if (value) {
        DecodePicture();
        animate_ = *value;
        // With any frame loaded, playback restarts from frame 1.
        currentFrame_ = frameCount_ > 0 ? 1 : 0;
        Redraw();
    }
    return animate_;
}

gfx::Argb ImageBox::BackColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, backColor_, value);
}

std::int32_t ImageBox::FrameType(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, frameType_, value);
}

std::int32_t ImageBox::FillType(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, fillType_, value);
}

ImageGridMargins ImageBox::GridMargins(std::optional<float> left, std::optional<float> top,
                                       std::optional<float> right, std::optional<float> bottom) {
    if (left || top || right || bottom) {
        // Once any margin is given, the left-out ones become 0, so GridMargins(5.7) stores {5, 0,
        // 0, 0}.
        const auto whole = [](const std::optional<float>& v) { return v ? std::trunc(*v) : 0.0f; };
        margins_ = {whole(left), whole(top), whole(right), whole(bottom)};
        Redraw();
    }
    return margins_;
}

void ImageBox::SetImage(std::optional<Picture> picture) {
    DropPendingPicture();
    picture_ = std::move(picture);
    Redraw();
}

void ImageBox::LoadFrames() {
    if (!picture_) {
        // No picture, nothing to play.
        frameCount_ = 0;
        currentFrame_ = 0;
        delays_.clear();
        return;
    }
    frameCount_ = picture_->FrameCount();
    currentFrame_ = 1;
    delays_ = picture_->DelaysCs();
    // Clamping lifts a stored 2 to 10 centiseconds; without clamping, stored delays stay as they
    // are.
    if (clampDelays_)
        for (int& delay : delays_) delay = std::max(delay, kMinDelayCs);
}

std::uint32_t ImageBox::DelayMsOf(std::int32_t frame) const {
    const bool stored = frame >= 1 && frame <= static_cast<std::int32_t>(delays_.size());
    // Delays are in hundredths of a second, so a stored 12 gives 120 ms. A frame outside 1 to
    // delays_.size() gives 10, or 100 ms, and a negative unclamped delay gives 0.
    return static_cast<std::uint32_t>(std::max(stored ? delays_[frame - 1] : kMissingDelayCs, 0)) * 10;
}

void ImageBox::ArmFrameTimer(std::uint32_t milliseconds) {
    SetTimer(milliseconds, {}, true);
}

void ImageBox::KillFrameTimer() {
    SetTimer(0);
}

void ImageBox::StopPlaying() {
    if (!timerRunning_) return;
    KillFrameTimer();
    timerRunning_ = false;
}

void ImageBox::Paint() {
    DecodePicture();
    PaintBlock block = BeginControlPaint(std::nullopt, false);
    // Without a canvas, the paint ends with nothing drawn and the timer is not rearmed.
    if (!block.canvas) return EndControlPaint(block);
    // A clear colour on a canvas that is still all clear changes nothing.
    const bool clearsNothing = block.blank && gfx::AlphaOf(backColor_) == 0;
    // A nonzero result from BackgroundHook counts as the ground being drawn and skips the Clear.
    const bool hooked = BackgroundHook(block, backColor_) != 0;
    if (!hooked && block.painter && !clearsNothing) block.painter->Clear(backColor_);
    bool drawn = hooked || !clearsNothing;
    const gfx::RectF bounds{0, 0, float(Fields().width), float(Fields().height)};
    gfx::RectF rect = bounds;
    ContentRectHook(rect);
    const bool playing = animate_ && frameCount_ > 1;
    if (picture_) {
        std::int32_t frame = 1;
        if (playing) {
            frame = currentFrame_;
            FrameHook(block, frame, frameCount_);
            // FrameHook may change the frame, and a value outside 1 to frameCount_ falls back to
            // 1.
            if (frame < 1 || frame > frameCount_) frame = 1;
        }
        // A stretch prepared for this box is the stretch this paint would make: on a clear canvas
        // it is copied as it is.
        const bool clearCanvas = !hooked && gfx::AlphaOf(backColor_) == 0;
        // The picture's prepared stretch is used only for a still picture, fill type 1, a clear
        // ground and a content rect that ContentRectHook left unchanged.
        const gfx::Surface* stretched = !playing && fillType_ == 1 && clearCanvas && rect == bounds
                                            ? picture_->Stretched({Fields().width, Fields().height})
                                            : nullptr;
        if (stretched) {
            DrawImageFill(*block.canvas, stretched, rect, std::nullopt, 0, {});
            drawn = true;
        } else if (const gfx::Surface* image = picture_->Frame(frame - 1); image && !image->empty()) {
            const gfx::Size size = image->size();
            // The margins cut the nine-grid's middle from the frame, so a 100 x 60 image with
            // margins of 10 on each side gives {10, 10, 80, 40}.
            const gfx::RectF grid{margins_.left, margins_.top, size.width - margins_.left - margins_.right,
                                  size.height - margins_.top - margins_.bottom};
            DrawImageFill(*block.canvas, image, rect, std::nullopt, fillType_, grid);
            drawn = true;
        }
    }
    if (frameType_ != 0) {
        DrawFrame(*block.canvas, bounds, static_cast<std::uint32_t>(frameType_));
        drawn = true;
    }
    block.leftBlank = !drawn;
    EndControlPaint(block);
    // Playback is advanced only after the frame is drawn, and not during a fade. With 3 frames,
    // frame 3 wraps to 1 and frame 1 moves to 2.
    if (!fading_ && playing) {
        KillFrameTimer();
        currentFrame_ = currentFrame_ >= frameCount_ ? 1 : currentFrame_ + 1;
        timerRunning_ = true;
        ArmFrameTimer(DelayMsOf(currentFrame_));
    }
}

std::intptr_t ImageBox::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case UIM_INIT_CLASS:
            fillType_ = 1;
            clampDelays_ = true;
            break;
        case winsys::WM_PAINT:
            // While a picture plays, its timer paints.
            if (!timerRunning_) Paint();
            break;
        case winsys::WM_SHOWWINDOW:
            Paint();
            break;
        case winsys::WM_TIMER:
            // Other timers and ticks during a fade are ignored. A picture that can no longer play
            // stops its timer instead of painting.
            if (message.TimerId() != TimerId() || fading_) break;
            if (animate_ && frameCount_ > 1)
                Paint();
            else
                StopPlaying();
            break;
        case UIM_ANIMATION_END:
            // Resumes playback from the frame held while the fade ran.
            AnimationFrames(0);
            fading_ = false;
            if (frameCount_ > 1 && animate_) {
                timerRunning_ = true;
                ArmFrameTimer(DelayMsOf(currentFrame_));
            }
            break;
        case winsys::WM_DESTROY:
            // Kills the frame timer before the picture and frame data are cleared.
            if (animate_ || timerRunning_) KillFrameTimer();
            DropPendingPicture();
            picture_.reset();
            animate_ = false;
            clampDelays_ = false;
            fading_ = false;
            timerRunning_ = false;
            currentFrame_ = 0;
            frameCount_ = 0;
            delays_.clear();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace orvane
