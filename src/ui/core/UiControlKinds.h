// The control kinds the toolkit registers with its runtime, in registration order, the class
// record through which the runtime makes elements of each, and the setters through which it
// sets their properties. Until a kind's control exists, a
// stand-in class makes plain elements that carry the kind id.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/OrvaneRuntime.h"

namespace orvane {

class UiControl;

struct ControlKind {
    const char* name;
    std::int32_t id;
};

inline constexpr std::array<ControlKind, 17> kControlKinds = {{
    {"SysButton", 1},
    {"Label", 2},
    {"ImageBox", 3},
    {"Button", 4},
    {"CheckButton", 5},
    {"RadioButton", 6},
    {"Edit", 9},
    {"Link", 8},
    {"Progress", 13},
    {"ComboBox", 11},
    {"GroupBox", 10},
    {"ScrollBar", 16},
    {"ImageButton", 7},
    {"ListBox", 12},
    {"Page", 19},
    {"ThunderButton", 22},
    {"ImageListButton", 23},
}};

// The class record of a kind (the stand-in until a control sets its own).
const OrvControlKindClass* ControlKindClass(std::int32_t kindId);
void SetControlKindClass(std::int32_t kindId, const OrvControlKindClass* kindClass);

// How the kinds take the properties the runtime sets on a control made from a property list
// (ORV_PROPERTY_TEXT, _TEXT_COLOR, _BACK_COLOR; the base takes the font): true when the control's
// kind has the property. The control kinds install it; without it no kind has any.
using KindPropertySetter = bool (*)(UiControl& control, std::int32_t property, OrvWord value);
void SetKindPropertySetter(KindPropertySetter setter);
// One property through the control's kind, or through the base for the font.
bool SetControlProperty(UiControl& control, std::int32_t property, OrvWord value);

// An instance handed to the runtime during registration: its first word points at its class.
struct ControlKindInstance {
    const OrvControlKindClass* kindClass;
    std::int32_t kindId;
};

// Registers the 17 kinds in order; the instances live only while this runs.
void RegisterControlKinds();

}  // namespace orvane
