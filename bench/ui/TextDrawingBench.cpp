// A 20-character mixed Chinese and Latin caption drawn by the runtime's text ordinal, fonts warm.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/TextDrawing.h"

namespace {

void DrawCaption(benchmark::State& state) {
    std::vector<uint32_t> pixels(400 * 32, 0);
    // The canvas is 400 x 32 pixels of 32 bits each, so a row is 400 * 4 = 1600 bytes wide.
    OrvCanvas canvas{pixels.data(), 400, 32, 400 * 4};
    OrvFont font{"微软雅黑", 15, 0};
    OrvStringFormat format{ORV_FORMAT_NO_WRAP, 0, 1, 3, 0};
    const std::u16string caption = u"Orvane 启动器 1.20.1 版本";
    const auto* text = reinterpret_cast<const uint16_t*>(caption.c_str());
    // This first draw is untimed and warms the fonts, so each iteration measures only a repeated
    // draw of the same caption.
    orvane::runtime::DrawTextOnCanvas(&canvas, text, {4, 0, 392, 32}, &font, 0xFFFFFFFF, &format);
    for (auto _ : state) {
        orvane::runtime::DrawTextOnCanvas(&canvas, text, {4, 0, 392, 32}, &font, 0xFFFFFFFF, &format);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(DrawCaption);

}  // namespace
