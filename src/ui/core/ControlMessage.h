// A message as a control receives it, and the one place where its parameters are decoded into
// typed values: control kinds read positions, sizes, keys, fonts and blocks through these
// accessors and never take wParam or lParam apart themselves.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gfx/Geometry.h"
#include "ui/core/Fonts.h"
#include "ui/core/Handles.h"

namespace orvane {

class UiControl;
class TextBlock;
struct FadeFrameBlock;

// The signed low word and the signed high word of a parameter: mouse positions may be negative.
constexpr std::int32_t LoWordSigned(std::intptr_t value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
constexpr std::int32_t HiWord(std::intptr_t value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}
constexpr std::intptr_t PackWords(std::int32_t low, std::int32_t high) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16) |
                                      static_cast<std::uint16_t>(low));
}

struct ControlMessage {
    std::uint32_t id = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;

    // Mouse messages, UIM_CLICK, WM_NCHITTEST's answer point: the position packed in lParam.
    gfx::Point Position() const { return {LoWordSigned(lParam), HiWord(lParam)}; }
    // WM_NCHITTEST: the local point as two plain parameters.
    gfx::Point HitPoint() const { return {static_cast<int>(wParam), static_cast<int>(lParam)}; }
    // WM_CREATE, and WM_MOVE / WM_SIZE as the class sees them: width and height packed in lParam.
    gfx::Size PackedSize() const { return {LoWordSigned(lParam), HiWord(lParam)}; }
    // WM_KEYDOWN, WM_KEYUP: the key code. WM_CHAR: the character.
    int KeyCode() const { return static_cast<int>(wParam); }
    char32_t Character() const { return static_cast<char32_t>(wParam); }
    // WM_CREATE: the control was made from a property list.
    bool FromProperties() const { return wParam != 0; }
    // WM_MOVE / WM_SIZE on their way to the move step: the new rectangle in parent coordinates.
    const gfx::RectF* NewRect() const { return reinterpret_cast<const gfx::RectF*>(lParam); }
    // WM_SETFONT: the font (none when wParam is 0) and whether to repaint.
    FontHandle Font() const { return wParam ? *reinterpret_cast<const FontHandle*>(wParam) : FontHandle{}; }
    bool Redraw() const { return lParam != 0; }
    // WM_SETFOCUS / WM_KILLFOCUS: the control the focus comes from or goes to.
    ControlHandle OtherControl() const { return ControlHandle::FromParam(lParam); }
    // WM_SETFOCUS: the focus was moved by the keyboard.
    bool ByKeyboard() const { return wParam == 1; }
    // UIM_PARENT_MOVED: the parent's shift.
    gfx::Point Shift() const {
        return {static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam)};
    }
    // UIM_RADIO_UNCHECK: the exclusion group (the radio's parent control) of the radio that was
    // checked; OtherControl() is that radio.
    ControlHandle RadioGroup() const { return ControlHandle::FromParam(static_cast<std::intptr_t>(wParam)); }
    // UIM_DISABLED_CHANGED: the control became disabled.
    bool Disabled() const { return lParam != 0; }
    // UIM_ANIMATION_FRAME: the frame to compose.
    FadeFrameBlock* FadeFrame() const { return reinterpret_cast<FadeFrameBlock*>(lParam); }
    // WM_MOUSEWHEEL: the signed wheel delta (positive: away from the user).
    int WheelDelta() const { return HiWord(static_cast<std::intptr_t>(wParam)); }
    // WM_SETTEXT: the new text, a zero-terminated UTF-8 text when wParam is nonzero, else a
    // control text block (compared by address with the control's own).
    const char* NarrowText() const { return wParam ? reinterpret_cast<const char*>(lParam) : nullptr; }
    const TextBlock* BlockText() const {
        return wParam ? nullptr : reinterpret_cast<const TextBlock*>(lParam);
    }
    // WM_TIMER: the timer's id.
    std::uintptr_t TimerId() const { return wParam; }
};

// What UIM_CONTROL_MESSAGE carries to a control's host window. Either a message for the
// control's ProcessMessage, or a call to run on the window's thread with the control (the way a
// worker reads or changes a control without touching its fields).
struct ControlMessageBlock {
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::function<std::intptr_t(UiControl&)> call;
};

}  // namespace orvane
