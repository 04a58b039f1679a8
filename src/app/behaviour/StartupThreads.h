// How the behaviour joins the main window's start: the bindings made after each control is
// created, the start-up threads started at their places (the Java detection once its combo box
// exists; the manifest list and the installed versions after the pool), and the services the
// handlers ask of the program's other windows.
#pragma once

namespace orvane {

struct ControlEntry;

// The hook after each created control: its bindings, and the threads that start after it.
void OnMainControlCreated(const ControlEntry& entry);

// Thread entries: each only runs its body.
void DetectJavaThread();
void FillVersionManifestListThread();
void FillVersionIconListThread();

// The message box, the version-manager form's list, the account list's current account, the
// launch settings and the counted worker threads, as the program has them.
void InstallProgramServices();

}  // namespace orvane
