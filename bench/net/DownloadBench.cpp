// 500 files of 8 KB from a loopback server, the way an asset download fetches them: the
// project's DownloadFile one after another (with each file's SHA-1 and size, as asset
// downloads pass them) against curl's command-line client fetching the same list from one -K
// config file, started without a shell.
//
// The two run round by round in one benchmark, taking turns at going first, and every round
// writes new files into a fresh folder (a launcher creates files; overwriting the same ones
// would measure replacing existing files). The reported time is the project's; the counters
// give both sides' mean round and their ratio.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>

#include "net/DownloadFile.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"
#include "support/TestHttpServer.h"

extern char** environ;

namespace orvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 500;
const std::string kBody(8192, 'x');

testing::TestHttpServer& Server() {
    static testing::TestHttpServer server(
        [](const testing::CapturedRequest&) { return testing::Reply::Ok(kBody); });
    return server;
}

std::string FileUrl(int i) {
    return Server().Url("/f/" + std::to_string(i));
}

// Seconds the project takes for the list, or a negative number when a download failed.
double ProjectRound(const std::string& folder, const DownloadExpectation& expected) {
    const auto start = Clock::now();
    for (int i = 0; i < kFiles; ++i) {
        if (LauncherUtils::DownloadFile(FileUrl(i), folder + "/" + std::to_string(i), {}, std::nullopt,
                                        std::nullopt, expected) != kDownloadDone)
            return -1;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds curl takes for the list, or a negative number when it failed. The config file is
// written before the clock starts.
double CurlRound(const std::string& folder) {
    const std::string config = folder + "/list.cfg";
    {
        std::ofstream out(config);
        for (int i = 0; i < kFiles; ++i)
            out << "url = \"" << FileUrl(i) << "\"\noutput = \"" << folder << "/" << i << "\"\n";
    }
    std::vector<std::string> words = {"curl", "-s", "--noproxy", "*", "-K", config};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_DownloadFile500VsCurl(benchmark::State& state) {
    InstallDownloadService();
    const DownloadExpectation expected{crypto::Sha1Hex(kBody), static_cast<std::int64_t>(kBody.size())};
    double projectTotal = 0, curlTotal = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        files::ScopedTempFolder projectFolder("orvane-bench-dl");
        files::ScopedTempFolder curlFolder("orvane-bench-curl");
        double project = 0, curl = 0;
        if (rounds % 2 == 0) {
            project = ProjectRound(projectFolder.path(), expected);
            curl = CurlRound(curlFolder.path());
        } else {
            curl = CurlRound(curlFolder.path());
            project = ProjectRound(projectFolder.path(), expected);
        }
        if (project < 0 || curl < 0) {
            state.SkipWithError(project < 0 ? "download failed" : "curl failed");
            break;
        }
        state.SetIterationTime(project);
        projectTotal += project;
        curlTotal += curl;
        ++rounds;
    }
    if (rounds == 0) return;
    state.counters["project_ms"] = 1000 * projectTotal / static_cast<double>(rounds);
    state.counters["curl_ms"] = 1000 * curlTotal / static_cast<double>(rounds);
    state.counters["ratio"] = projectTotal / curlTotal;
    state.SetItemsProcessed(rounds * kFiles);
}
BENCHMARK(BM_DownloadFile500VsCurl)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

}  // namespace
}  // namespace orvane
