// The version-manager form on a real X server, driven with the pointer: a click on a version
// slides the panel up (the real tween), its buttons remove the entry and refill the list. The
// views are saved from the screen as version-form-panel-x11.png and version-form-removed-x11.png.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramPictures.h"
#include "app/versions/VersionManagerForm.h"
#include "platform/winsys/TestPump.h"
#include "runtime/EmbeddedData.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/support/ScreenCapture.h"

namespace orvane {
namespace {

namespace x = winsys::testing;

// Removing index 1 from these three entries leaves "fabric-loader-1.20.1" at index 1, and a refill
// puts "1.8.9" back there, as the last steps of the test check.
const std::vector<std::string> kInstalled = {"1.20.1", "1.8.9", "fabric-loader-1.20.1"};

bool StartOnDisplay() {
    // The static lambda runs the start-up once per process, so later tests reuse its result; it
    // gives false when there is no X backend, and it unsets ORVANE_NO_ANIMATIONS so the panel
    // tweens rather than jumps.
    static const bool started = [] {
        if (!x::Backend()) return false;
        unsetenv("ORVANE_NO_ANIMATIONS");
        InstallControlKinds();
        StartUiToolkit();
        InitUiToolkit(orvane::testing::StartOptions(LoadDllFromMemory(RuntimeImage())));
        return true;
    }();
    return started;
}

TEST(VersionFormOnScreen, PointerPicksRemovesAndRefreshes) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    VersionManagerForm form;
    ASSERT_TRUE(form.Create(pictures::PictureBytes("grassBlock")));
    // The refresh button runs this routine, which sets all three entries again.
    form.SetRefillRoutine([&] { form.ReplaceItems(kInstalled); });
    form.ReplaceItems(kInstalled);
    form.Show(1);
    // Waits until the native window is viewable, so the geometry read next and the pointer clicks
    // act on a mapped window.
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(form.Hwnd())));
    const winsys::Rect at = winsys::GetWindowRect(form.Hwnd());
    EXPECT_EQ(at.left, kVersionFormX);
    EXPECT_EQ(at.top, kVersionFormY);
    const int rowHeight = form.IconList().RowHeight();
    ASSERT_GT(rowHeight, 0);
    // Rows start 48 pixels below the form's top, and each click lands in a row's vertical middle:
    // with a row height of 30, row 1 is clicked at top + 48 + 30 + 15 = top + 93, and 100 pixels
    // in from the left.
    auto clickRow = [&](int row) {
        x::Click({at.left + 100, at.top + 48 + row * rowHeight + rowHeight / 2});
    };
    // The panel's buttons, once it is up (its top at 0).
    auto clickPanelButton = [&](int left) { x::Click({at.left + left + 50, at.top + 150 + 20}); };
    bool slid = false;
    // Waits up to 5 s for the panel to stop at `top`. Each time it checks, it sets `slid` when the
    // panel is caught between the hidden and shown tops. `slid` never goes back to false, so one
    // frame in between is enough.
    auto panelSettlesAt = [&](int top) {
        return x::PumpUntil(
            [&] {
                slid = slid || (form.PanelTop() != kPanelHiddenTop && form.PanelTop() != kPanelShownTop);
                return !form.IsPanelSliding() && form.PanelTop() == top;
            },
            std::chrono::seconds(5));
    };

    // Places the pointer inside the form, away from the rows, before the first click.
    x::MovePointer({at.left + 400, at.top + 300});
    clickRow(1);
    ASSERT_TRUE(panelSettlesAt(kPanelShownTop));
    EXPECT_TRUE(slid) << "the panel slides rather than jumps";
    EXPECT_EQ(form.Selection(), 1);
    EXPECT_EQ(form.ItemColour(1), kChosenVersionColour);
    EXPECT_EQ(form.EditingText(), "当前编辑：1.8.9");
    // The condition never holds, so this only pumps for 100 ms, letting pending paints reach the
    // screen before it is captured.
    x::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(orvane::testing::SaveScreenshot({at.left, at.top, at.right, at.bottom},
                                                "version-form-panel-x11.png"));

    // The click lands 50 pixels right of the left edge that is passed in, and 170 pixels below the
    // form's top.
    clickPanelButton(250);  // remove
    ASSERT_TRUE(panelSettlesAt(kPanelHiddenTop));
    // Removal drops only index 1, so the third entry moves up.
    EXPECT_EQ(form.ItemCount(), 2);
    EXPECT_EQ(form.ItemTitle(1), "fabric-loader-1.20.1");
    x::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(orvane::testing::SaveScreenshot({at.left, at.top, at.right, at.bottom},
                                                "version-form-removed-x11.png"));

    // Picks row 0 to raise the panel again, so its refresh button can be reached.
    clickRow(0);
    ASSERT_TRUE(panelSettlesAt(kPanelShownTop));
    clickPanelButton(450);  // refresh
    ASSERT_TRUE(panelSettlesAt(kPanelHiddenTop));
    EXPECT_EQ(form.ItemCount(), 3);
    EXPECT_EQ(form.ItemTitle(1), "1.8.9");
}

}  // namespace
}  // namespace orvane
