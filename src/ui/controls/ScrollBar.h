// The skinned scroll bar: two arrows, a track and a thumb drawn from the theme part
// "ScrollBar". It keeps a position between its minimum and the end of its range and reports
// every change with UIN_SCROLL_CHANGED (position, reason). Lists and edits own two each.
//
// The operations run on the UI thread; a worker reaches a bar through CallOnControl.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Geometry.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/UiControl.h"

namespace orvane {

inline constexpr std::uint32_t UIN_SCROLL_CHANGED = 20501;

// Parts of the bar, as hit testing answers them.
inline constexpr int kScrollPartNone = 0;
inline constexpr int kScrollPartThumb = 1;
inline constexpr int kScrollPartFirstArrow = 2;
inline constexpr int kScrollPartSecondArrow = 4;
inline constexpr int kScrollPartTrack = 8;

// Why the position changed.
inline constexpr int kScrollReasonCorrected = 0;
inline constexpr int kScrollReasonFirstArrow = 1;
inline constexpr int kScrollReasonSecondArrow = 2;
inline constexpr int kScrollReasonPageBack = 3;
inline constexpr int kScrollReasonPageForward = 4;
inline constexpr int kScrollReasonThumbReleased = 5;
inline constexpr int kScrollReasonThumbMoved = 6;

// The repeat interval of a held arrow or track.
inline constexpr std::uint32_t kScrollRepeatMs = 200;

// Left <= x < right and top <= y < bottom, within 1e-7.
bool PointInRectF(const gfx::RectF& rect, gfx::PointF point);

struct ScrollBarOptions {
    std::optional<std::int32_t> pageSize;  // left out: the bar's length
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    std::int32_t pageStep = 10;
    std::int32_t arrowStep = 1;
    bool trackNotify = true;
    std::int32_t orientation = 1;  // 1 horizontal, anything else vertical
    std::int32_t visibleParts = 7;
    std::int32_t autoHideParts = 0;
    bool visible = true;
};

class ScrollBar : public UiControl {
  public:
    using ChangedHandler =
        std::function<std::intptr_t(std::intptr_t bar, std::int32_t position, std::int32_t reason)>;

    // A new bar stands at its minimum.
    ControlHandle Create(ParentRef parent, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, const ScrollBarOptions& options = {});

    // Properties: a given value is stored and the position corrected into the range, with a
    // redraw unless asked not to.
    std::int32_t Position(std::optional<std::int32_t> value = std::nullopt, bool redraw = true);
    std::int32_t Minimum(std::optional<std::int32_t> value = std::nullopt, bool redraw = true);
    std::int32_t Maximum(std::optional<std::int32_t> value = std::nullopt, bool redraw = true);
    std::int32_t PageSize(std::optional<std::int32_t> value = std::nullopt, bool redraw = true);
    std::int32_t PageStep(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t ArrowStep(std::optional<std::int32_t> value = std::nullopt);
    bool TrackNotify(std::optional<bool> value = std::nullopt);
    std::int32_t VisibleParts(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t AutoHideParts(std::optional<std::int32_t> value = std::nullopt);
    void OnChanged(ChangedHandler handler);

    bool Horizontal() const { return orientation_ == 1; }
    // Whether there is anything to scroll.
    bool CanScroll() const;
    // The last position the range allows.
    std::int32_t RangeEnd() const;

    // Geometry, in control coordinates.
    int HitTest(gfx::PointF point) const;
    std::int32_t PixelFromPosition() const;
    std::int32_t PositionFromPixel(double pixel) const;
    const gfx::RectF& FirstArrowRect() const { return firstArrowRect_; }
    const gfx::RectF& SecondArrowRect() const { return secondArrowRect_; }
    const gfx::RectF& TrackRect() const { return trackRect_; }
    const gfx::RectF& ThumbRect() const { return thumbRect_; }
    std::int32_t ThumbLength() const { return thumbLength_; }
    std::int32_t MinThumbLength() const { return minThumbLength_; }
    int HotPart() const { return hotPart_; }

    // prefix + part + "highlight" for state 128, "down" for 8, "normal" otherwise.
    static std::string PartStateName(std::uint32_t state, std::string_view prefix, std::string_view part);

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;
    // Starts (or with 0 stops) the repeat of a held arrow or track.
    virtual void SetRepeatTimer(std::uint32_t interval) { SetTimerInterval(interval); }

  private:
    // ScrollBarGeometry.cpp
    void Layout(std::int32_t width, std::int32_t height);
    void ThumbGeometry();
    double Along(const gfx::RectF& rect) const { return Horizontal() ? rect.x : rect.y; }
    double LengthOf(const gfx::RectF& rect) const { return Horizontal() ? rect.width : rect.height; }
    double Coordinate(gfx::Point point) const { return Horizontal() ? point.x : point.y; }

    // ScrollBar.cpp
    void NotifyChanged(int reason, bool drag = false);
    void CorrectPosition();
    bool SetAndCorrect(std::int32_t& field, std::optional<std::int32_t> value, bool redraw);

    // ScrollBarPaint.cpp
    void Paint(std::uint32_t state);
    int HoverFilter(std::uint32_t paintState, int part, std::uint32_t& partState) const;

    // ScrollBarInput.cpp
    std::intptr_t OnPress(gfx::Point point);
    void OnRepeat();
    void OnDrag(gfx::Point point);
    void OnWheel(int delta);
    void StepBack(std::int32_t amount);
    void StepForward(std::int32_t amount);

    std::int32_t position_ = 0;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 100;
    std::int32_t pageStep_ = 10;
    std::int32_t arrowStep_ = 1;
    bool trackNotify_ = true;
    std::int32_t orientation_ = 1;
    std::int32_t autoHideParts_ = 0;
    std::int32_t dragAnchor_ = 0;
    std::int32_t pageDelta_ = 0;
    std::int32_t visibleParts_ = 7;
    gfx::RectF firstArrowRect_;
    gfx::RectF secondArrowRect_;
    gfx::RectF trackRect_;
    gfx::RectF thumbRect_;
    int hotPart_ = kScrollPartNone;
    std::int32_t thumbLength_ = 0;
    std::int32_t pageSize_ = 0;
    std::int32_t minThumbLength_ = 10;
};

}  // namespace orvane
