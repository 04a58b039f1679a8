/*
 * Keeps the program's single version-manager form in a function-local owner and routes the
 * components' bound routines to it. CreateVersionManagerForm builds the form once,
 * DestroyVersionManagerForm drops it, and each On routine forwards to the form's member of the
 * same name. While no form exists, an On routine does nothing.
 */
#include "app/versions/VersionForm.h"

#include <memory>

#include "ProgramPictures.h"
#include "app/Globals.h"

namespace orvane {

namespace {

std::unique_ptr<VersionManagerForm>& Instance() {
    static std::unique_ptr<VersionManagerForm> form;
    return form;
}

// Calls the given member on the current form; before creation or after destruction the call is
// dropped.
template <void (VersionManagerForm::*Handler)()>
void OnForm() {
    if (VersionManagerForm* form = TheVersionManagerForm()) (form->*Handler)();
}

}  // namespace

bool CreateVersionManagerForm() {
    if (Instance()) return true;
    // The form's panel slides with the tween kept in the globals' version-panel slot.
    auto form = std::make_unique<VersionManagerForm>(&Globals().formTweens[kVersionPanelTween]);
    // If the window cannot be made, the new form is discarded and the owner stays empty, so a
    // later call tries again.
    if (!form->Create(pictures::PictureBytes("grassBlock"))) return false;
    form->SetDialogOwner(Globals().mainWindowHandle);
    Instance() = std::move(form);
    return true;
}

void DestroyVersionManagerForm() {
    Instance().reset();
}

VersionManagerForm* TheVersionManagerForm() {
    return Instance().get();
}

void OnVersionIconSelected() {
    OnForm<&VersionManagerForm::OnVersionIconSelected>();
}
void OnVersionPanelCancel() {
    OnForm<&VersionManagerForm::OnVersionPanelCancel>();
}
void OnVersionPanelBack() {
    OnForm<&VersionManagerForm::OnVersionPanelBack>();
}
void OnVersionListRefresh() {
    OnForm<&VersionManagerForm::OnVersionListRefresh>();
}
void OnVersionEntryRemove() {
    OnForm<&VersionManagerForm::OnVersionEntryRemove>();
}
void OnVersionFormClose() {
    OnForm<&VersionManagerForm::OnVersionFormClose>();
}

}  // namespace orvane
