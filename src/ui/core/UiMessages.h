// The toolkit's own window messages, the state bits of a control and the modifier-key bits
// that events carry. All messages lie in the application range of the window system.
#pragma once

#include <cstdint>

namespace orvane {

inline constexpr std::uint32_t UIM_FIRST_ACTIVATE = 20101;
inline constexpr std::uint32_t UIM_DEACTIVATE = 20102;
// wParam: the control's handle; lParam: a ControlMessageBlock.
inline constexpr std::uint32_t UIM_CONTROL_MESSAGE = 20103;
inline constexpr std::uint32_t UIM_HIDE = 20104;
inline constexpr std::uint32_t UIM_TRAY_NOTIFY = 20105;
inline constexpr std::uint32_t UIM_MOUSE_ENTER = 20106;
inline constexpr std::uint32_t UIM_MOUSE_LEAVE = 20107;
inline constexpr std::uint32_t UIM_CLICK = 20108;
inline constexpr std::uint32_t UIM_REPAINT = 20109;
inline constexpr std::uint32_t UIM_INIT_CLASS = 20110;
inline constexpr std::uint32_t UIM_ANIMATION_START = 20111;
inline constexpr std::uint32_t UIM_ANIMATION_END = 20112;
inline constexpr std::uint32_t UIM_ANIMATION_FRAME = 20113;
inline constexpr std::uint32_t UIM_MNEMONIC = 20116;
inline constexpr std::uint32_t UIM_DISABLED_CHANGED = 20117;
inline constexpr std::uint32_t UIM_RADIO_UNCHECK = 20118;
inline constexpr std::uint32_t UIM_UPDATE = 20201;
inline constexpr std::uint32_t UIM_HELPER_REQUEST = 20202;
inline constexpr std::uint32_t UIM_SKIN_CHANGED = 20203;
inline constexpr std::uint32_t UIM_ANCHOR_LAYOUT = 20204;
inline constexpr std::uint32_t UIM_PARENT_MOVED = 20206;
// Not a message: the timer id of a popup menu's hover timer.
inline constexpr std::uintptr_t kMenuHoverTimerId = 20205;

// Bits of a control's `state`.
inline constexpr std::uint32_t kStateDisabled = 0x1;
inline constexpr std::uint32_t kStateFocused = 0x4;
inline constexpr std::uint32_t kStatePressed = 0x8;
inline constexpr std::uint32_t kStateHover = 0x80;
inline constexpr std::uint32_t kStateFading = 0x4000;
inline constexpr std::uint32_t kStateHidden = 0x8000;
inline constexpr std::uint32_t kStateFocusable = 0x100000;

// Modifier keys held at the moment of an event.
inline constexpr std::uint32_t kModifierCtrl = 1;
inline constexpr std::uint32_t kModifierShift = 2;
inline constexpr std::uint32_t kModifierAlt = 4;

// Anchor bits.
inline constexpr std::uint32_t kAnchorLeft = 1;
inline constexpr std::uint32_t kAnchorTop = 2;
inline constexpr std::uint32_t kAnchorRight = 4;
inline constexpr std::uint32_t kAnchorBottom = 8;

// The class id of the Page kind, whose canvas is never larger than 1 x 1.
inline constexpr std::int32_t kPageKindId = 19;

}  // namespace orvane
