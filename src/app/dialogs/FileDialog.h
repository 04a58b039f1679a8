// The file chooser as the program's windows open it: the chooser is a program of its own that the
// user may keep open for long, so it runs on a worker while the asking thread keeps handling its
// windows' messages (they repaint, animate and answer the desktop). The windows that asked take
// no input meanwhile, as under a modal dialog, so a second click cannot open a second chooser.
#pragma once

#include <span>

#include "platform/shell/FileChooser.h"
#include "platform/winsys/Ids.h"

namespace orvane {

// Waits for the chooser's answer; `owners` are disabled until then (those that were enabled).
// When the first owner is destroyed meanwhile, answers at once as cancelled.
shell::ChooseFileResult ChooseFileWhilePumping(const shell::ChooseFileRequest& request,
                                               std::span<const winsys::WindowId> owners);

}  // namespace orvane
