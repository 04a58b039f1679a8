/*
 * Builds the control object for each class id and gives the runtime's element factory a create and
 * destroy pair over those objects. InstallControlKinds sets the property setter. Then, for each
 * row of kKindTable with a registered name whose id MakeKindObject can build, it registers
 * kKindClass for that id. Elements travel to the runtime as the raw pointer of a released
 * UiControl and come back to DestroyKindElement to be deleted.
 */
#include "ui/controls/ControlKinds.h"

#include "ui/controls/Button.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CheckButton.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ImageButton.h"
#include "ui/controls/ImageListButton.h"
#include "ui/controls/KindProperties.h"
#include "ui/controls/Label.h"
#include "ui/controls/Link.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Page.h"
#include "ui/controls/Progress.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/SysButton.h"
#include "ui/controls/ThunderButton.h"
#include "ui/core/UiControlKinds.h"

namespace orvane {

namespace {

// Ownership leaves the unique_ptr here and is carried by the returned word; classId is written
// only when an object was made, and 0 is answered for an id with no kind.
OrvWord CreateKindElement(OrvWord kindId, int32_t* classId) {
    std::unique_ptr<UiControl> object = MakeKindObject(static_cast<std::int32_t>(kindId));
    if (!object) return 0;
    if (classId) *classId = static_cast<int32_t>(kindId);
    return reinterpret_cast<OrvWord>(object.release());
}

void DestroyKindElement(OrvWord element) {
    delete reinterpret_cast<UiControl*>(element);
}

constexpr OrvControlKindClass kKindClass = {&CreateKindElement, &DestroyKindElement};

}  // namespace

// A linear scan by class name that stops at the first match, so rows sharing a class id, such as
// Edit and BackdropEdit, are still told apart.
const KindInfo* FindKind(std::string_view kind) {
    for (const KindInfo& info : kKindTable)
        if (info.kind == kind) return &info;
    return nullptr;
}

std::unique_ptr<UiControl> MakeKindObject(std::int32_t classId) {
    // One slot per kind, each between blank lines, so kinds added side by side merge cleanly.
    switch (classId) {
        case kSysButtonClassId:
            return std::make_unique<SysButton>();

        case kLabelClassId:
            return std::make_unique<Label>();

        case kImageBoxClassId:
            return std::make_unique<ImageBox>();

        case kPageClassId:
            return std::make_unique<Page>();

        case kButtonClassId:
            return std::make_unique<Button>();

        case kCheckButtonClassId:
            return std::make_unique<CheckButton>();

        case kRadioButtonClassId:
            return std::make_unique<RadioButton>();

        case kImageButtonClassId:
            return std::make_unique<ImageButton>();

        case kProgressClassId:
            return std::make_unique<Progress>();

        case kGroupBoxClassId:
            return std::make_unique<GroupBox>();

        case kComboBoxClassId:
            return std::make_unique<ComboBox>();

        case kThunderButtonClassId:
            return std::make_unique<ThunderButton>();

        case kImageListButtonClassId:
            return std::make_unique<ImageListButton>();

        case kLinkClassId:
            return std::make_unique<Link>();

        case kScrollBarClassId:
            return std::make_unique<ScrollBar>();

        case kListBoxClassId:
            return std::make_unique<ListBox>();

        case kEditClassId:
            return std::make_unique<Edit>();

        default:
            return nullptr;
    }
}

void InstallControlKinds() {
    InstallCaptionControls();
    SetKindPropertySetter(&ApplyKindProperty);
    for (const KindInfo& info : kKindTable) {
        if (info.registeredName.empty()) continue;
        // The probe object only tests that the id is built and is destroyed at once; rows without
        // a registered name, such as MenuItem, are skipped before it is made.
        if (MakeKindObject(info.classId)) SetControlKindClass(info.classId, &kKindClass);
    }
}

}  // namespace orvane
