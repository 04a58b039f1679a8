// Resolving a version and building its Java argument vector, per call, warm file cache: the
// real 1.20.1 and 1.20.1-forge-47.3.7 jsons, no library installed.
#include <benchmark/benchmark.h>

#include "RealVersionFolder.h"
#include "launch/LaunchCommand.h"
#include "launch/ResolvedVersion.h"

namespace orvane {
namespace {

void BM_ResolveAndBuild(benchmark::State& state, const char* version) {
    bench::RealVersionFolder folder;
    folder.Write("jdk/release", "JAVA_VERSION=\"17.0.9\"\n");
    folder.Write("jdk/bin/java", "");
    LaunchSettings settings;
    settings.version = version;
    settings.javaPath = folder.game() + "/jdk/bin/java";
    settings.playerName = "Steve";
    settings.memory = "4096";
    settings.accessToken = "0123456789abcdef0123456789abcdef";
    settings.uuid = "fedcba9876543210fedcba9876543210";
    for (auto _ : state) {
        const ResolvedVersion resolved = ResolveVersion(version);
        LaunchCommand command = BuildLaunchCommand(resolved, settings);
        if (!command.built()) state.SkipWithError(command.message.c_str());
        benchmark::DoNotOptimize(command.arguments.data());
    }
}
BENCHMARK_CAPTURE(BM_ResolveAndBuild, vanilla_1_20_1, bench::kVanilla)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ResolveAndBuild, forge_1_20_1_47_3_7, bench::kForge)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
