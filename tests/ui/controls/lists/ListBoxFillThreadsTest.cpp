// The download and version lists' fill: a worker inserts 800 rows of three cells into a shown
// list with the runtime's theme and fonts, one control call per row, while the window's thread
// composes between the calls (the thread sanitizer runs this).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/ThreadSanitizerLibraries.h"
#include "ui/controls/ListBox.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/UiWindow.h"

namespace orvane {
namespace {

using namespace winsys;

constexpr int kRows = 800;

TEST(ListBoxFillThreads, EightHundredRowsFromAWorkerArriveInOrderOnTheWindowsThread) {
    testing::StartRuntime();
    const WindowId hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = 800, .height = 430});
    UiWindow window;
    window.BindToWindow(hwnd);
    window.Record().themeHandle = std::intptr_t(UiToolkitDefaults().defaultThemeHandle);
    ShowWindow(hwnd, SW_SHOW);
    ListBox list;
    list.Create(hwnd, 20, 20, 500, 380);
    list.InsertColumnA(0, "名称", 200);
    list.InsertColumnA(0, "版本", 120);
    list.InsertColumnA(0, "状态", 120);
    PumpPendingMessages();

    const ControlHandle handle = list.GetHandle();
    const std::thread::id ui = std::this_thread::get_id();
    std::atomic<int> foreign = 0;
    std::atomic<bool> running = true;
    std::thread worker([&] {
        for (int row = 1; row <= kRows; ++row)
            CallOnControl(handle, [&, row](UiControl& c) -> std::intptr_t {
                if (std::this_thread::get_id() != ui) ++foreign;
                auto& l = static_cast<ListBox&>(c);
                const int r = l.InsertRowA(0, "1.20." + std::to_string(row));
                l.SetCellA(r, 2, "release");
                return l.SetCellA(r, 3, "已安装");
            });
        running = false;
    });
    while (running) {
        WaitMessage(std::chrono::milliseconds(5));
        PumpPendingMessages();
    }
    worker.join();

    EXPECT_EQ(foreign, 0);
    ASSERT_EQ(list.RowCount(), kRows);
    for (int row = 1; row <= kRows; ++row) {
        ASSERT_EQ(list.CellTextA(row, 1), "1.20." + std::to_string(row)) << row;
        ASSERT_EQ(list.CellTextA(row, 3), "已安装") << row;
    }
    EXPECT_TRUE(list.VScrollBar().Visible());
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace orvane
