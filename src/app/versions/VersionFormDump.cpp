/*
 * Lists windows for the control dump. The version-manager form appears under the name
 * VersionManagerForm, with each component under the name the dump reports. The message box appears
 * with its text and OK button.
 */
#include "app/versions/VersionFormDump.h"

#include "app/dialogs/MessageBox.h"
#include "app/versions/VersionForm.h"

namespace orvane {

std::vector<DumpedWindow> PersonalWindowsDump() {
    std::vector<DumpedWindow> windows;
    // A form that was never created, or whose window no longer exists, is left out of the dump.
    if (VersionManagerForm* form = TheVersionManagerForm(); form && form->IsCreated()) {
        windows.push_back({"VersionManagerForm",
                           &form->Window(),
                           {{"图片按钮EX1", &form->CloseButton()},
                            {"图标列表框EX1", &form->IconList()},
                            {"分组框EX_版本管理选择", &form->Panel()},
                            {"图片按钮EX2", &form->BackButton()},
                            {"图片按钮EX3", &form->RemoveButton()},
                            {"图片按钮EX4", &form->RefreshButton()},
                            {"图片按钮EX5", &form->CancelButton()},
                            {"标签_选择提示", &form->EditingLabel()}}});
    }
    // The message box is listed only while OpenMessageBoxControls returns a window for it.
    if (const MessageBoxControls box = OpenMessageBoxControls(); box.window)
        windows.push_back({"MessageBox", box.window, {{"messageText", box.text}, {"okButton", box.ok}}});
    return windows;
}

}  // namespace orvane
