// The control kinds: their class ids, the names they are announced under and the kind names
// their controls carry, and the objects the runtime's element factory makes of them.
//
// How to write a kind (one .h/.cpp pair in this folder, named after the kind):
//
//  1. Derive from UiControl (or from the kind you extend) and keep the kind's own fields as
//     members. The object is the control: callers own it (`Label title;`) and it lives until
//     they drop it; WM_DESTROY only releases what the control holds.
//  2. Creation: `ControlHandle Create(ParentRef parent, int x, int y, int w, int h, <own
//     arguments>, const XxxOptions& options = {})`. Store the own fields first (defaults for
//     what is left out), then answer CreateControl(parent, x, y, w, h, kXxxClassId, "Xxx",
//     ControlSettings{...}) with the kind's fixed settings (focusable, tab stop, fade...).
//     CreateControl links the control, makes its canvas, delivers WM_CREATE and then WM_PAINT
//     before it returns; it answers 0 for a dead parent, and an already created object its handle.
//  3. Override HandleMessage(const ControlMessage&) (its answer is the message's answer):
//       UIM_INIT_CLASS  the class defaults of a control made from a property list;
//       WM_PAINT        PaintBlock block = BeginControlPaint(); draw with *block.painter and the
//                       helpers of TextDrawing.h, ShapeDrawing.h, Colours.h; EndControlPaint(block);
//       WM_DESTROY      stop timers, release texts, pictures and formats.
//     Read positions, sizes, keys and timer ids through ControlMessage's accessors only. Theme
//     parts: DrawSkinPartState(SkinFor(GetSkin()), part, canvas, rect, state).
//  4. Property operations: `T Prop(std::optional<T> value = std::nullopt)`; a given value is
//     stored and repainted (UpdateProperty below does both and skips an unchanged value); the
//     answer is always the current value. Texts: `Text` takes UTF-8, `TextW` UTF-16
//     (TextBlock.h); inside the control a text is a TextBlock.
//  5. Hooks for derived kinds are protected virtual members answering 0 in the base kind.
//     Relabelled kinds (CheckButton...) write their class id and kind name through Record() when
//     WM_CREATE reaches them.
//  6. Add your kind to MakeKindObject in ControlKinds.cpp (one `case`, in its own marked slot)
//     so the element factory and property-list layouts can make it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/core/UiControl.h"

namespace orvane {

inline constexpr std::int32_t kSysButtonClassId = 1;
inline constexpr std::int32_t kLabelClassId = 2;
inline constexpr std::int32_t kImageBoxClassId = 3;
inline constexpr std::int32_t kButtonClassId = 4;
inline constexpr std::int32_t kCheckButtonClassId = 5;
inline constexpr std::int32_t kRadioButtonClassId = 6;
inline constexpr std::int32_t kImageButtonClassId = 7;
inline constexpr std::int32_t kLinkClassId = 8;
inline constexpr std::int32_t kEditClassId = 9;
inline constexpr std::int32_t kGroupBoxClassId = 10;
inline constexpr std::int32_t kComboBoxClassId = 11;
inline constexpr std::int32_t kListBoxClassId = 12;
inline constexpr std::int32_t kProgressClassId = 13;
inline constexpr std::int32_t kScrollBarClassId = 16;
inline constexpr std::int32_t kPageClassId = 19;
inline constexpr std::int32_t kMenuItemClassId = 20;
inline constexpr std::int32_t kThunderButtonClassId = 22;
inline constexpr std::int32_t kImageListButtonClassId = 23;
inline constexpr std::int32_t kTiltButtonClassId = 1111111110;
inline constexpr std::int32_t kRippleButtonClassId = 1063750239;

struct KindInfo {
    std::string_view kind;            // the class's name
    std::int32_t classId;             // written into the control's class-id field
    std::string_view registeredName;  // announced to the runtime at start; empty: not announced
    std::string_view kindName;        // what the creation operation stores (upper-cased there)
    std::string_view relabel;         // what WM_CREATE writes over it; empty: kept
};

// Every kind; the announced ones in the order they are announced.
inline constexpr std::array<KindInfo, 22> kKindTable = {{
    {"SysButton", kSysButtonClassId, "SYSBUTTON", "SysButton", ""},
    {"Label", kLabelClassId, "LABEL", "Label", ""},
    {"ImageBox", kImageBoxClassId, "IMAGEBOX", "ImageBox", ""},
    {"Button", kButtonClassId, "BUTTON", "Button", ""},
    {"CheckButton", kCheckButtonClassId, "CHECKBUTTON", "Button", "CheckButton"},
    {"RadioButton", kRadioButtonClassId, "RADIOBUTTON", "Button", "RadioButton"},
    {"Edit", kEditClassId, "EDIT", "Edit", ""},
    {"Link", kLinkClassId, "LINK", "Label", "Link"},
    {"Progress", kProgressClassId, "PROGRESS", "Progress", ""},
    {"ComboBox", kComboBoxClassId, "COMBOBOX", "ComboBox", ""},
    {"GroupBox", kGroupBoxClassId, "GROUPBOX", "GroupBox", ""},
    {"ScrollBar", kScrollBarClassId, "SCROLLBAR", "ScrollBar", ""},
    {"ImageButton", kImageButtonClassId, "IMAGEBUTTON", "Button", "ImageButton"},
    {"ListBox", kListBoxClassId, "LISTBOX", "ListView", ""},
    {"Page", kPageClassId, "PAGE", "Page", ""},
    {"ThunderButton", kThunderButtonClassId, "THUNDERBUTTON", "Button", "ThunderButton"},
    {"ImageListButton", kImageListButtonClassId, "IMAGELISTBUTTON", "Button", "ImageListButton"},
    {"MenuItem", kMenuItemClassId, "", "MenuItem", ""},
    {"BackdropEdit", kEditClassId, "", "Edit", ""},
    {"TiltButton", kTiltButtonClassId, "", "Button", ""},
    {"RippleButton", kRippleButtonClassId, "", "165944396", ""},
    {"TileButton", kRippleButtonClassId, "", "165944396", ""},
}};

// The row of a kind by its class's name; none for an unknown name.
const KindInfo* FindKind(std::string_view kind);

// A new, not yet created object of an announced kind; none for a kind not built (yet) or an
// unknown class id.
std::unique_ptr<UiControl> MakeKindObject(std::int32_t classId);

// Hands the runtime's element factory the real kinds (before InitUiToolkit announces them):
// an element of a kind is then a UiControl made by MakeKindObject, deleted by the factory's
// destroy. Kinds not built keep the stand-in. The runtime's property setting reaches the kinds'
// setters from then on.
void InstallControlKinds();

// A property operation's set-and-answer: a given value that differs is stored and the control
// repainted; the answer is the current value.
template <typename T>
T UpdateProperty(UiControl& control, T& field, const std::optional<T>& value) {
    if (value && !(*value == field)) {
        field = *value;
        control.Redraw();
    }
    return field;
}

}  // namespace orvane
