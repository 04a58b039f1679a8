// The library list of the real 1.20.1-forge-47.3.7 chain (forge over vanilla 1.20.1), half of
// its jars present on disk: list the chain's libraries and check which exist.
#include <benchmark/benchmark.h>

#include "RealVersionFolder.h"
#include "launch/LibraryLists.h"

namespace orvane {
namespace {

void BM_ListExistingLibrariesOfForgeChain(benchmark::State& state) {
    bench::RealVersionFolder folder;
    LibraryList all;
    ListAllLibraries(bench::kForge, all);
    for (std::size_t i = 0; i < all.size(); i += 2)
        folder.Write(all[i].localPath.substr(folder.game().size() + 1), "jar");
    const std::size_t expected = (all.size() + 1) / 2;
    for (auto _ : state) {
        LibraryList existing;
        benchmark::DoNotOptimize(ListExistingLibraries(bench::kForge, existing));
        if (existing.size() != expected) state.SkipWithError("wrong count");
    }
    state.counters["libraries"] = static_cast<double>(all.size());
}
BENCHMARK(BM_ListExistingLibrariesOfForgeChain)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
