/*
 * Times two operations of the text engine on a Field. The first types one character at the end of
 * a 10,000-character line and redraws only the area the host was last told is invalid. The second
 * streams about a megabyte of generated RTF into a rich, multiline, word-wrapped field. The typing
 * loop deletes the character again while timing is paused, so every iteration starts from the same
 * text. The RTF reaches the engine through an EditStream whose callback copies bytes from a string
 * in chunks of whatever size the engine asks for.
 */
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "FakeHost.h"

namespace orvane::textengine::testing {
namespace {

// One character typed at the end of a 10,000-character line, and the changed area drawn again.
void TypeAtEndOfLongLine(benchmark::State& state) {
    Field f(0, {0, 0, 400, 30});
    f.SetText(std::u16string(10000, u'a') + u" ");
    f.Select(-2, -1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 30);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        f.Send(WM_CHAR, u'x', 1);
        // If no invalid area was recorded, the whole 400 x 30 field is drawn.
        Rect update = f.host.lastInvalid.value_or(Rect{0, 0, 400, 30});
        f.engine->TxDraw(cr, &update);
        state.PauseTiming();
        f.Send(WM_CHAR, VK_BACK, 1);
        state.ResumeTiming();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(TypeAtEndOfLongLine)->Unit(benchmark::kMicrosecond);

std::string MegabyteOfRtf() {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1 Mono;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\pard ";
    int i = 0;
    // Appends paragraphs until the text reaches at least 1 MiB (1,048,576 bytes). The alignment
    // cycles through l, c and r by i mod 3, and the left indent is i mod 400; for example, i = 4
    // gives \qc\li4.
    while (rtf.size() < (1u << 20)) {
        rtf += "\\pard\\q" + std::string(i % 3 == 0 ? "l" : (i % 3 == 1 ? "c" : "r")) + "\\li" +
               std::to_string(i % 400);
        rtf +=
            " {\\f0\\fs24\\cf1\\b \\'c4\\'e3\\'ba\\'c3 bold}{\\f1\\fs20\\cf2\\i  italic \\u20320?\\u22909? "
            "text "
            "with some more words to fill the line}{\\ul  underlined}\\par\r\n";
        ++i;
    }
    return rtf + "}";
}

void LoadMegabyteOfRtf(benchmark::State& state) {
    const std::string rtf = MegabyteOfRtf();
    Field f(TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP, {0, 0, 400, 300});
    struct Source {
        const std::string* bytes;
        std::size_t at;
        static std::uint32_t Read(std::uintptr_t c, std::uint8_t* b, std::int32_t n, std::int32_t* done) {
            auto* s = reinterpret_cast<Source*>(c);
            // Copies the smaller of the requested count and what remains. Once the string is used
            // up, k is 0 and the callback reports zero bytes done.
            std::size_t k = std::min<std::size_t>(std::size_t(n), s->bytes->size() - s->at);
            std::copy_n(s->bytes->data() + s->at, k, b);
            s->at += k;
            *done = std::int32_t(k);
            return 0;
        }
    };
    for (auto _ : state) {
        // The read position is reset in each iteration, so the whole document is streamed every
        // time into the same field.
        Source source{&rtf, 0};
        EditStream stream{reinterpret_cast<std::uintptr_t>(&source), 0, &Source::Read};
        benchmark::DoNotOptimize(f.Send(EM_STREAMIN, SF_RTF, reinterpret_cast<std::intptr_t>(&stream)));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(rtf.size()));
}
BENCHMARK(LoadMegabyteOfRtf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::textengine::testing
