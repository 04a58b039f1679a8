// A combo box on the X server in the default theme: a click opens its drop-down, a click on a
// row picks that item, and a click outside closes the drop-down without a choice. Screenshots
// of the open drop-down and of the combo showing its choice are saved under the build folder.
#include <gtest/gtest.h>

#include "ComboTestSupport.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Loop.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/support/ScreenCapture.h"

namespace orvane {
namespace {

using namespace winsys;
namespace x = winsys::testing;
using orvane::testing::Later;
using orvane::testing::PopupGuard;
using orvane::testing::PopupList;

bool StartOnDisplay() {
    static const bool started = [] {
        if (!x::Backend()) return false;
        StartUiToolkit();
        InitUiToolkit(orvane::testing::StartOptions(LoadDllFromMemory(RuntimeImage())));
        return true;
    }();
    return started;
}

TEST(ComboOnScreen, AClickOpensAClickOnARowPicksAndAClickOutsideCloses) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    const WindowId hostWindow = CreateDirectUiWindow({.x = 100, .y = 100, .width = 400, .height = 300});
    UiWindow host;
    ASSERT_TRUE(host.Attach(hostWindow, {.backgroundColor = 0xF3F3F3u, .captionFlags = 0u}));
    ComboBox combo;
    combo.Create(
        hostWindow, 40, 40, 200, 40,
        {.text = "点我选择", .items = {"正版登录", "离线登录", "外置登录"}, .textColor = 0xC80088FF});
    ComboBox narrow;
    narrow.Create(hostWindow, 40, 120, 200, 25,
                  {.text = "/usr/lib/jvm/java-17/bin/java", .textColor = 0xC80088FF});
    host.Show();
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(hostWindow)));
    const Rect hostRect = GetWindowRect(hostWindow);
    const Point comboCentre{hostRect.left + 140, hostRect.top + 60};

    std::vector<std::intptr_t> chosen;
    combo.OnSelectionChanged([&](std::intptr_t, std::intptr_t index) { return chosen.push_back(index), 0; });
    Later later;
    PopupGuard guard(&combo);
    Rect dropped;
    std::function<void(WindowId)> inside;
    combo.OnDropDown([&](std::intptr_t) {
        later.Post([&] {
            const WindowId popup = combo.PopupWindow();
            ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(popup)));
            dropped = GetWindowRect(popup);
            inside(popup);
        });
        return 0;
    });

    // Open with a click, look, pick the second row with a click.
    inside = [&](WindowId popup) {
        ListBox* list = PopupList(popup);
        ASSERT_TRUE(list);
        const int rowY = int(list->Rect().y + list->RowsRect().y) + list->RowHeight() + list->RowHeight() / 2;
        x::MovePointer({dropped.left + 40, dropped.top + rowY});
        x::PumpUntil([&] { return list->CurrentRow() == 2; });
        PumpPendingMessages();
        EXPECT_TRUE(orvane::testing::SaveScreenshot(
            Rect{hostRect.left, hostRect.top, hostRect.right, dropped.bottom + 20}, "combo-dropped.png"));
        // The three items fit: the list shows them all and no scroll bar.
        EXPECT_FALSE(list->VScrollBar().Visible());
        EXPECT_LE(list->RowsRect().y + float(3 * list->RowHeight()),
                  list->RowsRect().y + list->RowsRect().height);
        x::Click({dropped.left + 40, dropped.top + rowY});
    };
    x::Click(comboCentre);
    ASSERT_TRUE(x::PumpUntil([&] { return !chosen.empty(); }));
    EXPECT_EQ(dropped.top, hostRect.top + 80);
    EXPECT_EQ(dropped.left, hostRect.left + 40);
    EXPECT_EQ(chosen, (std::vector<std::intptr_t>{2}));
    EXPECT_EQ(combo.TextA(), "离线登录");
    ASSERT_TRUE(x::PumpUntil([&] { return !IsWindow(combo.PopupWindow()); }));
    PumpPendingMessages();
    EXPECT_TRUE(orvane::testing::SaveScreenshot(hostRect, "combo-chosen.png"));

    // Open again; a click on the bare desktop closes it and chooses nothing.
    bool closedUp = false;
    combo.OnCloseUp([&](std::intptr_t) { return closedUp = true, 0; });
    inside = [&](WindowId) { x::Click({5, 5}); };
    x::Click(comboCentre);
    ASSERT_TRUE(x::PumpUntil([&] { return closedUp; }));
    EXPECT_FALSE(IsWindow(combo.PopupWindow()));
    EXPECT_EQ(chosen, (std::vector<std::intptr_t>{2}));
    EXPECT_EQ(combo.CurrentIndex(), 2);
    DestroyWindow(hostWindow);
}

}  // namespace
}  // namespace orvane
