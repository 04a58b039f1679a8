// Goals: 1,000 controls created and destroyed in one window in under 5 ms (no canvas left
// behind); a hit test in a window of 130 controls in under 2 us per mouse move.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/winsys/Headless.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/WindowSystem.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {
namespace {

class PlainControl : public UiControl {
  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override {
        if (message.id == winsys::WM_PAINT) Record().canvas.Fill(0xFF336699);
        return 0;
    }
};

struct Host {
    winsys::WindowId hwnd;
    UiWindow window;
    Host() {
        static bool started = [] {
            winsys::InstallBackend(std::make_shared<winsys::HeadlessBackend>());
            StartUiToolkit();
            return true;
        }();
        (void)started;
        hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = 800, .height = 430});
        window.BindToWindow(hwnd);
    }
    ~Host() { winsys::DestroyWindow(hwnd); }
};

void CreateAndDestroy1000(benchmark::State& state) {
    Host host;
    std::vector<PlainControl> controls(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            controls[i].CreateControl(host.hwnd, (i % 40) * 20, (i / 40) * 17, 20, 17, 2, "Label");
        for (auto& c : controls) c.Destroy();
    }
    if (host.window.Fields().firstControl) state.SkipWithError("controls left behind");
    for (auto& c : controls)
        if (!c.Fields().canvas.empty()) state.SkipWithError("a canvas left behind");
}
BENCHMARK(CreateAndDestroy1000)->Unit(benchmark::kMillisecond);

void HitTest130(benchmark::State& state) {
    Host host;
    // Ten panels of twelve children and ten loose controls: the shape of a launcher page.
    std::vector<std::unique_ptr<PlainControl>> controls;
    for (int p = 0; p < 10; ++p) {
        PlainControl* panel = controls.emplace_back(std::make_unique<PlainControl>()).get();
        panel->CreateControl(host.hwnd, (p % 5) * 160, (p / 5) * 200, 160, 200, 19, "Page");
        for (int i = 0; i < 12; ++i)
            controls.emplace_back(std::make_unique<PlainControl>())
                ->CreateControl(panel->GetHandle(), (i % 3) * 50, (i / 3) * 50, 48, 48, 4, "Button");
    }
    for (int i = 0; i < 10; ++i)
        controls.emplace_back(std::make_unique<PlainControl>())
            ->CreateControl(host.hwnd, i * 80, 400, 70, 30, 2, "Label");
    int x = 0;
    for (auto _ : state) {
        x = (x + 37) % 800;
        benchmark::DoNotOptimize(HitTest(host.window.Fields().lastControl, {x, (x * 7) % 430}));
    }
}
BENCHMARK(HitTest130)->Unit(benchmark::kNanosecond);

// Goal: a full compose of an 800 x 430 window with ten controls, presented, in at most 2 ms and
// at most four times the copy of the same bytes (MemcpyBackBuffer, same run).
void ComposeAndPresent(benchmark::State& state) {
    Host host;
    host.window.Record().alpha = 255;  // layered: the whole buffer goes out on every present
    winsys::ShowWindow(host.hwnd, winsys::SW_SHOWNA);
    std::vector<std::unique_ptr<PlainControl>> controls;
    for (int i = 0; i < 10; ++i) {
        auto& c = controls.emplace_back(std::make_unique<PlainControl>());
        c->CreateControl(host.hwnd, (i % 5) * 150, (i / 5) * 200, 200, 230, 4, "Button");
        c->SetAlpha(200 + i);
    }
    for (auto _ : state) host.window.ComposeRegion({0, 0, 800, 430}, true);
    state.SetBytesProcessed(state.iterations() * 800 * 430 * 4);
}
BENCHMARK(ComposeAndPresent)->Unit(benchmark::kMicrosecond);

void MemcpyBackBuffer(benchmark::State& state) {
    std::vector<std::uint32_t> from(800 * 430, 0x80808080), to(800 * 430);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 800 * 430 * 4);
}
BENCHMARK(MemcpyBackBuffer)->Unit(benchmark::kMicrosecond);

// Goal: a 250 ms slide (25 steps) of an 800 x 400 panel with 16 children under 25 % of one core:
// the CPU time of one slide, against 250 ms. The panel's canvas moves; nothing repaints.
void PanelSlide(benchmark::State& state) {
    Host host;
    winsys::ShowWindow(host.hwnd, winsys::SW_SHOWNA);
    PlainControl panel;
    panel.CreateControl(host.hwnd, 0, 0, 800, 400, 19, "Page");
    std::vector<std::unique_ptr<PlainControl>> children;
    for (int i = 0; i < 16; ++i)
        children.emplace_back(std::make_unique<PlainControl>())
            ->CreateControl(panel.GetHandle(), (i % 4) * 200, (i / 4) * 100, 180, 80, 4, "Button");
    for (auto _ : state)
        for (int step = 1; step <= 25; ++step) panel.Move(800 - step * 32, 0);
}
BENCHMARK(PanelSlide)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
