// Goals: 800 rows of 3 cells inserted from a worker thread into a visible list in under 50 ms in
// all; scrolling a 200-row list by one row in under 0.5 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/ListBox.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/UiWindow.h"

namespace orvane {
namespace {

using namespace winsys;

struct Host {
    WindowId hwnd;
    UiWindow window;
    ListBox list;
    Host() {
        testing::StartRuntime();
        hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = 800, .height = 430});
        window.BindToWindow(hwnd);
        window.Record().themeHandle = std::intptr_t(UiToolkitDefaults().defaultThemeHandle);
        ShowWindow(hwnd, SW_SHOW);
        list.Create(hwnd, 20, 20, 500, 380);
        list.InsertColumnA(0, "名称", 200);
        list.InsertColumnA(0, "版本", 120);
        list.InsertColumnA(0, "状态", 120);
        PumpPendingMessages();
    }
    ~Host() { DestroyWindow(hwnd); }
};

// The worker fills the list through the control message path, one call per row; with
// `suspend` it turns the list's composition off first and shows the result once at the end.
void Fill(benchmark::State& state, bool suspend, int rowsPerCall = 1) {
    Host host;
    const ControlHandle handle = host.list.GetHandle();
    for (auto _ : state) {
        host.list.Clear();
        std::atomic<bool> running = true;
        const auto start = std::chrono::steady_clock::now();
        std::thread worker([&] {
            if (suspend)
                CallOnControl(handle, [](UiControl& c) { return std::intptr_t(c.Composited(false)); });
            for (int first = 1; first <= 800; first += rowsPerCall) {
                CallOnControl(handle, [first, rowsPerCall](UiControl& c) -> std::intptr_t {
                    auto& list = static_cast<ListBox&>(c);
                    for (int row = first; row < first + rowsPerCall; ++row) {
                        const int r = list.InsertRowA(0, "1.20." + std::to_string(row));
                        list.SetCellA(r, 2, "release");
                        list.SetCellA(r, 3, "已安装");
                    }
                    return 0;
                });
            }
            CallOnControl(handle, [suspend](UiControl& c) -> std::intptr_t {
                if (suspend) c.Composited(true);
                return c.Redraw();
            });
            running = false;
        });
        while (running) {
            WaitMessage(std::chrono::milliseconds(1));
            PumpPendingMessages();
        }
        worker.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = host.list.RowCount();
}

void BM_Fill800RowsFromWorker(benchmark::State& state) {
    Fill(state, false);
}
BENCHMARK(BM_Fill800RowsFromWorker)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Fill800RowsFromWorkerCompositionSuspended(benchmark::State& state) {
    Fill(state, true);
}
BENCHMARK(BM_Fill800RowsFromWorkerCompositionSuspended)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same rows in batches of 100 per call: the list's own share of the work.
void BM_Fill800RowsFromWorkerInBatches(benchmark::State& state) {
    Fill(state, true, 100);
}
BENCHMARK(BM_Fill800RowsFromWorkerInBatches)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScrollOneRow(benchmark::State& state) {
    Host host;
    for (int row = 1; row <= 200; ++row) {
        const int r = host.list.InsertRowA(0, "1.20." + std::to_string(row));
        host.list.SetCellA(r, 2, "release");
        host.list.SetCellA(r, 3, "已安装");
    }
    host.list.Redraw();
    bool down = true;
    for (auto _ : state) {
        host.list.ProcessMessage(WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, down ? -120 : 120)), 0);
        down = !down;
    }
    state.counters["visibleRows"] = host.list.VisibleRows();
}
BENCHMARK(BM_ScrollOneRow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
