// Missing-file check of a version whose asset index lists 4,000 objects, all present (warm).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "launch/VersionChain.h"
#include "net/DownloadSource.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// Number of entries written to the asset index, and of object files created to match them.
constexpr int kObjects = 4000;

// Builds a 40-character hex name from two parts: the first 8 characters come from i times a
// constant, wrapped to 32 bits by the unsigned arithmetic, and the last 32 are i zero-padded. For
// i = 1 the tail is 31 zeros followed by a 1, so distinct i never share a file.
std::string Hash(int i) {
    char buffer[41];
    std::snprintf(buffer, sizeof buffer, "%08x%032x", i * 2654435761u, i);
    return buffer;
}

void BM_MissingAssetsAllPresent(benchmark::State& state) {
    files::ScopedTempFolder game("orvane-bench-game");
    SetGameDirectory(game.path());
    files::CreateFolders(VersionFolder("v"));
    // The version names the asset index "bench", and its file is written below as
    // indexes/bench.json.
    files::WriteFileAtomic(VersionJsonPath("v"),
                           R"({"id":"v","assetIndex":{"id":"bench","url":"http://127.0.0.1:1/none"}})");
    std::string index = R"({"objects":{)";
    for (int i = 0; i < kObjects; ++i) {
        const std::string hash = Hash(i);
        // A comma goes before every entry but the first, and each listed size is 1000 + i.
        index += (i ? "," : "") + std::string("\"minecraft/sounds/block/") + std::to_string(i) +
                 ".ogg\":{\"hash\":\"" + hash + "\",\"size\":" + std::to_string(1000 + i) + "}";
        // Each object goes under objects/ in a folder named by the first two characters of its
        // hash.
        const std::string folder = files::JoinPath(AssetsFolder(), "objects", hash.substr(0, 2));
        files::CreateFolders(folder);
        std::FILE* file = std::fopen(files::JoinPath(folder, hash).c_str(), "wb");
        if (file) std::fclose(file);
    }
    index += "}}";
    files::CreateFolders(files::JoinPath(AssetsFolder(), "indexes"));
    files::WriteFileAtomic(files::JoinPath(AssetsFolder(), "indexes", "bench.json"), index);

    DownloadSource source;
    DownloadItemList missing;
    source.MissingAssets("v", missing);  // warm the file system caches
    for (auto _ : state) {
        source.MissingAssets("v", missing);
        benchmark::DoNotOptimize(missing.size());
    }
    // The check runs after the timed loop, so it adds nothing to the measured time. Any object
    // reported missing turns the run into an error instead of a result.
    if (!missing.empty()) state.SkipWithError("objects reported missing");
    // Runs while the temp folder object is still in scope, so the game directory is reset before
    // that object is destroyed.
    SetGameDirectory();
}
BENCHMARK(BM_MissingAssetsAllPresent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
