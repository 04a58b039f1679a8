// The kinds' setters for the properties the runtime interprets in a property list: "Text",
// "TextColor" and "BackColor" (the font goes through the base). InstallControlKinds hands
// ApplyKindProperty to the core.
#pragma once

#include <cstdint>

#include "runtime/OrvaneRuntime.h"
#include "ui/core/UiControl.h"

namespace orvane {

// ORV_PROPERTY_TEXT (address of a UTF-8 text), ORV_PROPERTY_TEXT_COLOR or ORV_PROPERTY_BACK_COLOR
// (ARGB) through the control's kind; false when the kind has no such property.
//
//   Text       Label, Link, the buttons, Edit, BackdropEdit, ComboBox, GroupBox (its title)
//   TextColor  Label, Link (its normal colour), the buttons, Edit, BackdropEdit, ComboBox, GroupBox
//   BackColor  Edit, BackdropEdit, GroupBox, ImageBox, Progress
bool ApplyKindProperty(UiControl& control, std::int32_t property, OrvWord value);

}  // namespace orvane
