// The control kinds the toolkit registers with its runtime, in registration order, and the class
// record through which the runtime makes elements of each. Until a kind's control exists, a
// stand-in class makes plain elements that carry the kind id.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/OrvaneRuntime.h"

namespace orvane {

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

// An instance handed to the runtime during registration: its first word points at its class.
struct ControlKindInstance {
    const OrvControlKindClass* kindClass;
    std::int32_t kindId;
};

// Registers the 17 kinds in order; the instances live only while this runs.
void RegisterControlKinds();

}  // namespace orvane
