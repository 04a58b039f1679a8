/*
 * Applies the runtime's Text, TextColor and BackColor properties by trying control kinds one after
 * another with dynamic_cast and stopping at the first kind the control is. ApplyKindProperty reads
 * the word value either as the address of narrow text or as a 32-bit ARGB colour. Because the
 * first match wins, a control that is more than one listed kind gets only the earliest setter;
 * this is why Link comes before Label in SetTextColour.
 */
#include "ui/controls/KindProperties.h"

#include <string_view>

#include "ui/controls/Button.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/Link.h"
#include "ui/controls/Progress.h"

namespace orvane {

namespace {

// Runs `set` when the control is of the kind (or derives from it).
template <typename Kind, typename Set>
bool With(UiControl& control, Set&& set) {
    // A null result means the control is not of this kind or any kind derived from it.
    auto* kind = dynamic_cast<Kind*>(&control);
    if (kind) set(*kind);
    return kind != nullptr;
}

bool SetText(UiControl& c, std::string_view text) {
    // The || chain short-circuits, so at most one setter runs; false means none of the kinds
    // matched.
    return With<Label>(c, [&](Label& k) { k.Text(text); }) ||
           With<Button>(c, [&](Button& k) { k.Text(text); }) ||
           With<Edit>(c, [&](Edit& k) { k.TextA(text); }) ||
           With<ComboBox>(c, [&](ComboBox& k) { k.TextA(text); }) ||
           With<GroupBox>(c, [&](GroupBox& k) { k.TitleA(text); });
}

// A Link shows its text colour only until the mouse comes: its normal colour is the one it returns to.
bool SetTextColour(UiControl& c, gfx::Argb colour) {
    return With<Link>(c, [&](Link& k) { k.NormalColor(colour); }) ||
           With<Label>(c, [&](Label& k) { k.TextColor(colour); }) ||
           With<Button>(c, [&](Button& k) { k.TextColor(colour); }) ||
           With<Edit>(c, [&](Edit& k) { k.TextColor(colour); }) ||
           With<ComboBox>(c, [&](ComboBox& k) { k.TextColor(colour); }) ||
           With<GroupBox>(c, [&](GroupBox& k) { k.TextColor(colour); });
}

bool SetBackColour(UiControl& c, gfx::Argb colour) {
    // The same first-match order applies here; a kind not listed answers false.
    return With<Edit>(c, [&](Edit& k) { k.BackColor(colour); }) ||
           With<GroupBox>(c, [&](GroupBox& k) { k.BackColor(colour); }) ||
           With<ImageBox>(c, [&](ImageBox& k) { k.BackColor(colour); }) ||
           With<Progress>(c, [&](Progress& k) { k.BackColor(colour); });
}

}  // namespace

bool ApplyKindProperty(UiControl& control, std::int32_t property, OrvWord value) {
    // Only the low 32 bits of the word form the colour. It is computed for every property but used
    // only by the two colour cases.
    const auto colour = static_cast<gfx::Argb>(static_cast<std::uint32_t>(value));
    switch (property) {
        case ORV_PROPERTY_TEXT:
            // A zero word is treated as no text and answers false without calling any setter;
            // otherwise the word is the text's address.
            return value && SetText(control, reinterpret_cast<const char*>(value));
        case ORV_PROPERTY_TEXT_COLOR:
            return SetTextColour(control, colour);
        case ORV_PROPERTY_BACK_COLOR:
            return SetBackColour(control, colour);
        default:
            // Property ids other than these three are not kind properties here.
            return false;
    }
}

}  // namespace orvane
