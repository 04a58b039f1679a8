// A worker fills a list through the control message path while the UI thread pumps: every row
// arrives on the window's thread, in order, and the list is shown once at the end. The
// thread sanitizer runs the same fill with the runtime's theme and fonts in ListBoxFillThreadsTest.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ListsTestSupport.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "ui/controls/ListBox.h"

namespace orvane {
namespace {

using namespace winsys;

TEST(ListBoxThreads, AWorkerFillsTheListOnTheWindowsThread) {
    testing::ThemedHost host;
    ListBox list;
    list.Create(host.hwnd, 0, 0, 200, 120);
    list.InsertColumnA(0, "a", 80);
    list.InsertColumnA(0, "b", 80);
    const ControlHandle handle = list.GetHandle();
    const std::thread::id ui = std::this_thread::get_id();
    std::atomic<bool> running = true;
    std::atomic<int> foreign = 0;
    std::thread worker([&] {
        CallOnControl(handle, [](UiControl& c) { return std::intptr_t(c.Composited(false)); });
        for (int row = 1; row <= 60; ++row)
            CallOnControl(handle, [&, row](UiControl& c) -> std::intptr_t {
                if (std::this_thread::get_id() != ui) ++foreign;
                auto& l = static_cast<ListBox&>(c);
                const int r = l.InsertRowA(0, "row " + std::to_string(row));
                return l.SetCellA(r, 2, std::to_string(row * 2));
            });
        CallOnControl(handle, [](UiControl& c) -> std::intptr_t {
            c.Composited(true);
            return c.Redraw();
        });
        running = false;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (running && std::chrono::steady_clock::now() < end) {
        WaitMessage(std::chrono::milliseconds(5));
        PumpPendingMessages();
    }
    worker.join();
    EXPECT_EQ(foreign, 0);
    ASSERT_EQ(list.RowCount(), 60);
    EXPECT_EQ(list.CellTextA(60, 1), "row 60");
    EXPECT_EQ(list.CellTextA(60, 2), "120");
    EXPECT_TRUE(list.VScrollBar().Visible());
}

}  // namespace
}  // namespace orvane
