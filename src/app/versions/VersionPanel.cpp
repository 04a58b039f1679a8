// The version page's handlers: picking a version and the action panel's four buttons.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/versions/VersionManagerForm.h"
#include "ui/core/MessageLoop.h"

namespace orvane {

namespace {

constexpr std::int32_t kSlideEasing = 5;  // cubic ease-out
constexpr std::int32_t kSlideInterval = 10;
constexpr std::int32_t kSlideDuration = 250;

bool AnimationsOff() {
    const char* off = std::getenv("ORVANE_NO_ANIMATIONS");
    return off && std::string_view(off) == "1";
}

}  // namespace

// A slide under way ignores a new one. The list takes no picks while the panel covers it.
void VersionManagerForm::SlidePanel(int target) {
    if (IsPanelSliding()) return;
    iconList_.Disabled(target == kPanelShownTop);
    if (AnimationsOff()) {
        SetVersionPanelTop(target);
        return;
    }
    panelTween_.Start(
        panel_.Top(), target, kSlideEasing,
        [this](double value, double) { VersionPanelAnimationStep(value); }, {}, kSlideInterval,
        kSlideDuration);
}

bool VersionManagerForm::IsPanelSliding() const {
    return panelTween_.Interval() != 0;
}

void VersionManagerForm::VersionPanelAnimationStep(double value) {
    SetVersionPanelTop(value);
}

void VersionManagerForm::SetVersionPanelTop(double value) {
    panel_.Top(static_cast<std::int32_t>(std::trunc(value)));
}

int VersionManagerForm::PanelTop() const {
    return const_cast<GroupBox&>(panel_).Top();
}

bool VersionManagerForm::ListEnabled() const {
    return !const_cast<ListBox&>(iconList_).Disabled();
}

std::string VersionManagerForm::EditingText() {
    return editingLabel_.Text();
}

gfx::Argb VersionManagerForm::EditingColour() {
    return editingLabel_.TextColor();
}

void VersionManagerForm::OnVersionIconSelected() {
    const int chosen = Selection();
    if (chosen < 0) return;
    if (hasHighlightedVersion && highlightedVersionIndex != chosen)
        SetItemColour(highlightedVersionIndex, kNormalVersionColour);
    SetItemColour(chosen, kChosenVersionColour);
    highlightedVersionIndex = chosen;
    hasHighlightedVersion = true;
    editingLabel_.TextColor(kChosenVersionColour);
    editingLabel_.Text(std::string(kEditingPrefix) + ItemTitle(chosen));
    SlidePanel(kPanelShownTop);
    PumpPendingInput();
}

void VersionManagerForm::OnVersionPanelCancel() {
    SlidePanel(kPanelHiddenTop);
    SetItemColour(Selection(), kNormalVersionColour);
    hasHighlightedVersion = false;
    iconList_.CurrentRow(0);
    iconList_.Disabled(false);
    PumpPendingInput();
}

// The selection and its colour stay: the version stays chosen for the launch.
void VersionManagerForm::OnVersionPanelBack() {
    SlidePanel(kPanelHiddenTop);
}

void VersionManagerForm::OnVersionListRefresh() {
    if (refill_) refill_();
    SlidePanel(kPanelHiddenTop);
    PumpPendingInput();
}

// Only the list's entry goes: the version's folder is untouched and the next refill lists it again.
void VersionManagerForm::OnVersionEntryRemove() {
    const int chosen = Selection();
    if (chosen >= 0) DeleteItems(chosen, 1);
    SlidePanel(kPanelHiddenTop);
    PumpPendingInput();
}

void VersionManagerForm::OnVersionFormClose() {
    Hide();
    currentPage_ = 0;
    tabs_.Visible(false);
    PumpPendingInput();
}

}  // namespace orvane
