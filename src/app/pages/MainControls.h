// Creates the main window's pages and controls from the catalogue into the program's globals.
#pragma once

#include <functional>
#include <optional>

#include "app/pages/ControlCatalogue.h"
#include "platform/text/Bytes.h"
#include "platform/winsys/Window.h"
#include "ui/controls/Picture.h"

namespace orvane {

struct AppGlobals;

struct ControlCreationHooks {
    // Runs right after each row's control is created and given its pictures and first state,
    // before the next row: the place to bind the control's handlers or start work that waits for
    // it. Rows of kinds not built yet are passed over and raise no call.
    std::function<void(const ControlEntry& entry)> afterControl;
    // An image box's picture decoded ahead of its row; none: the box decodes its bytes itself
    // when it first shows.
    std::function<std::optional<Picture>(const ControlEntry& entry)> decodedPicture;
};

// Creates every control of MainControlCatalogue() in its order on `window` (the hidden main
// window, built before it is shown). The image list must exist: the lists take their row icons
// from globals.mainImageList.
void CreateMainControls(AppGlobals& globals, winsys::WindowId window, const ControlCreationHooks& hooks = {});
// The given rows of the catalogue only, in their order; each row's parent is made already or
// comes earlier among them.
void CreateControlRows(AppGlobals& globals, winsys::WindowId window, std::span<const ControlEntry> rows,
                       const ControlCreationHooks& hooks = {});

// The picture the player chose as background (the settings' "zdybj" file), read whole; empty
// when none is chosen or the file cannot be read.
ByteArray ReadStoredBackground();
// That picture decoded; none when there is none or it is no picture the box can show. The page
// build then gives the background the built-in picture, so the window never opens blank.
std::optional<Picture> StoredBackgroundPicture();

}  // namespace orvane
