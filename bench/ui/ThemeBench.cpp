// The default theme through the runtime: loading it and answering its first query, and the
// lookups every paint makes through ordinal 30 (counted allocations per lookup beside the time).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "runtime/RuntimeTestSupport.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/RuntimeCallbacks.h"

namespace {

// Counts every allocation made through the replaced operator new, across all threads. Each
// benchmark reads it before and after its timed loop.
std::atomic<long> allocations{0};

}  // namespace

// Replaces the global operator new so that each allocation is counted. Relaxed ordering is enough
// because only the total is read. A zero-size request asks malloc for one byte, and a failed
// malloc throws as the standard operator new does.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Both the unsized and sized deletes release memory with free, to match the malloc above.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace orvane {
namespace {

void LoadAndFirstQuery(benchmark::State& state) {
    testing::StartRuntime();
    for (auto _ : state) {
        // Each iteration loads the theme, makes one query and releases the theme. The time
        // therefore covers the load and the first query together.
        const OrvWord theme = DllLoadTheme(DefaultTheme(), {});
        auto rect = SkinRectF(theme, "SysButton.Close", "normal");
        benchmark::DoNotOptimize(rect);
        DllReleaseTheme(theme);
    }
}
BENCHMARK(LoadAndFirstQuery)->Unit(benchmark::kMicrosecond);

constexpr int kLookups = 10000;

void LookupsThroughOrdinal30(benchmark::State& state) {
    testing::StartRuntime();
    const OrvWord theme = UiToolkitDefaults().defaultThemeHandle;
    const std::int32_t atom = GetOrAddAtom("Button_highlight_rectF");
    void* skinRectF = GetUiDllExport(30);
    float rect[4];
    OrvWord index = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(
                CallByAddress<std::int32_t>(skinRectF, theme, atom, "Button", "highlight", rect, &index));
    }
    // Counting 10,000 items per iteration makes the reported rate per lookup rather than per
    // batch.
    state.SetItemsProcessed(state.iterations() * kLookups);
    // Each allocation made during the loop is spread over all lookups. For example, 30,000
    // allocations over 3 iterations of 10,000 lookups gives 1.0 per lookup.
    state.counters["allocations_per_lookup"] =
        double(allocations.load() - before) / double(state.iterations() * kLookups);
}
BENCHMARK(LookupsThroughOrdinal30)->Unit(benchmark::kMicrosecond);

// Makes the same lookup as the ordinal call, but through SkinRectF with the part and state as
// strings, so the two costs can be compared.
void LookupsByPartAndState(benchmark::State& state) {
    testing::StartRuntime();
    const OrvWord theme = UiToolkitDefaults().defaultThemeHandle;
    const long before = allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(SkinRectF(theme, "Button", "highlight"));
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    state.counters["allocations_per_lookup"] =
        double(allocations.load() - before) / double(state.iterations() * kLookups);
}
BENCHMARK(LookupsByPartAndState)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
