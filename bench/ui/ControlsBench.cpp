// Goals: 1,000 controls created and destroyed in one window in under 5 ms (no canvas left
// behind); a hit test in a window of 130 controls in under 2 us per mouse move.
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace orvane
