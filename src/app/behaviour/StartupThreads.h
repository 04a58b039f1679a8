// How the behaviour joins the main window's start: its start-up thread entries, the version-manager
// form's part in the start-up title, and the services the handlers ask of the program's other
// windows.
#pragma once

namespace orvane {

// Thread entries: each only runs its body.
void DetectJavaThread();
void FillVersionManifestListThread();
void FillVersionIconListThread();

// The start-up title's steps on the version-manager form (any thread): the form hidden, and no
// installed version selected.
void HideVersionManagerForm();
void ClearVersionSelection();

// The message box, the version-manager form's list, the account list's current account, the
// launch settings and the counted worker threads, as the program has them.
void InstallProgramServices();

}  // namespace orvane
