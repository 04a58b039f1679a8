// A 20-character mixed Chinese and Latin caption drawn as the controls draw it: through the
// runtime's text ordinal, loaded from the program's embedded bytes, fonts warm; and the same
// caption repainted by a label.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gfx/Painter.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/Label.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/UiWindow.h"

namespace orvane {
namespace {

const std::u16string kCaption = u"Orvane 启动器 1.20.1 版本";

void CaptionThroughTheTextOrdinal(benchmark::State& state) {
    testing::StartRuntime();
    gfx::Surface canvas = *gfx::Surface::Create(400, 32);
    gfx::Painter painter(canvas);
    StringFormat format = CreateStringFormat(kFormatNoWrap);
    format.lineAlignment = 1;
    format.trimming = 3;
    const FontHandle font = CreateGdipFont("微软雅黑", 15, 0);
    DllDrawText(painter, kCaption, 4, 0, 392, 32, font, 0xFFFFFFFF, format);
    for (auto _ : state) {
        DllDrawText(painter, kCaption, 4, 0, 392, 32, font, 0xFFFFFFFF, format);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(CaptionThroughTheTextOrdinal);

void CaptionLabelRepaint(benchmark::State& state) {
    testing::StartRuntime();
    const winsys::WindowId hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = 800, .height = 430});
    UiWindow window;
    window.BindToWindow(hwnd);
    Label label;
    label.Create(hwnd, 40, 0, 400, 30, "Orvane 启动器 1.20.1 版本", {.trimming = 3});
    for (auto _ : state) label.Redraw();
    winsys::DestroyWindow(hwnd);
}
BENCHMARK(CaptionLabelRepaint);

}  // namespace
}  // namespace orvane
