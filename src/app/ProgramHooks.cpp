#include "app/ProgramHooks.h"

#include <string>

#include "app/Globals.h"
#include "app/dialogs/MessageBox.h"
#include "data/XmlDocument.h"
#include "launch/ChildProcess.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/x11/ProcessWindows.h"

namespace orvane {

void InstallProgramHooks() {
    SetXmlMessageHook([](const std::string& text) {
        // Over the main window while it is up; on its own once it is gone.
        const winsys::WindowId owner = GlobalsExist() ? Globals().mainWindowHandle : winsys::WindowId{};
        ShowMessageBox(text, winsys::IsWindow(owner) ? owner : winsys::WindowId{});
    });
    InstallChildWindowHooks({&winsys::x11::FindProcessWindow, &winsys::x11::SendTypedText});
}

}  // namespace orvane
