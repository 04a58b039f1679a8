// 500 files of 8 KB from a loopback server: LauncherUtils::DownloadFile one after another,
// against curl's command-line client fetching the same list from one -K config file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "net/DownloadFile.h"
#include "platform/fs/Files.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

constexpr int kFiles = 500;
const std::string kBody(8192, 'x');

testing::TestHttpServer& Server() {
    static testing::TestHttpServer server(
        [](const testing::CapturedRequest&) { return testing::Reply::Ok(kBody); });
    return server;
}

void BM_DownloadFile500(benchmark::State& state) {
    InstallDownloadService();
    files::ScopedTempFolder folder("orvane-bench-dl");
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            auto result = LauncherUtils::DownloadFile(Server().Url("/f/" + std::to_string(i)),
                                                      folder.path() + "/" + std::to_string(i));
            if (result != kDownloadDone) state.SkipWithError("download failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_DownloadFile500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlConfig500(benchmark::State& state) {
    files::ScopedTempFolder folder("orvane-bench-curl");
    const std::string config = folder.path() + "/list.cfg";
    {
        std::ofstream out(config);
        for (int i = 0; i < kFiles; ++i)
            out << "url = \"" << Server().Url("/f/" + std::to_string(i)) << "\"\noutput = \"" << folder.path()
                << "/" << i << "\"\n";
    }
    const std::string command = "curl -s --noproxy '*' -K " + config;
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_CurlConfig500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvane
