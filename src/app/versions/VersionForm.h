// The program's one version-manager form and the routines bound to its components.
#pragma once

#include "app/versions/VersionManagerForm.h"

namespace orvane {

// Builds the hidden form at start (the main window's start routine calls it once); false when
// the window could not be made.
bool CreateVersionManagerForm();
// Closes the form at exit.
void DestroyVersionManagerForm();
// The form; null before CreateVersionManagerForm and after DestroyVersionManagerForm.
VersionManagerForm* TheVersionManagerForm();

void OnVersionIconSelected();
void OnVersionPanelCancel();
void OnVersionPanelBack();
void OnVersionListRefresh();
void OnVersionEntryRemove();
void OnVersionFormClose();

}  // namespace orvane
