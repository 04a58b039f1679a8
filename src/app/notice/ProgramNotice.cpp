/*
 * Connects the version-notice routines to the main window. ProgramNoticeView sends each change
 * through CallOnControl to the notice label's or update panel's handle, and it pumps pending input
 * through the message loop. Each entry point makes a view and passes it the configured site
 * address; the thread entries only call those routines.
 */
#include "app/notice/ProgramNotice.h"

#include "app/Globals.h"
#include "app/notice/VersionNotice.h"
#include "ui/core/MessageLoop.h"

namespace orvane {

namespace {

// The routines run on workers: each change reaches its control on the window's thread.
class ProgramNoticeView : public NoticeView {
  public:
    void SetNoticeText(std::string_view text) override {
        // The lambda captures the view, not a copy of the text.
        CallOnControl(Globals().versionNoticeLabel.GetHandle(), [text](UiControl& label) -> std::intptr_t {
            static_cast<Label&>(label).Text(text);
            return 1;
        });
    }
    void ShowUpdatePanel() override {
        CallOnControl(Globals().UpdateNoticePanel.GetHandle(), [](UiControl& panel) -> std::intptr_t {
            panel.Visible(true);
            return 1;
        });
    }
    // Called by the shared routines after their change, so pending window input is handled.
    void PumpPending() override { PumpPendingInput(); }
};

}  // namespace

void LoadVersionNotice() {
    ProgramNoticeView view;
    LoadVersionNotice(view, MakerSiteAddress());
}

void CheckForUpdate() {
    ProgramNoticeView view;
    CheckForUpdate(view, MakerSiteAddress());
}

void LoadVersionNoticeThread() {
    LoadVersionNotice();
}

void CheckForUpdateThread() {
    CheckForUpdate();
}

}  // namespace orvane
