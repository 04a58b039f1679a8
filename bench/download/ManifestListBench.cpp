// The download page's version list filled from an 800-entry loopback manifest: from the start of
// the fill (the click that starts it) to the last row drawn, while the window's thread pumps.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/Globals.h"
#include "app/download/DownloadPage.h"
#include "app/pages/MainControls.h"
#include "platform/config/Endpoints.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "support/TestHttpServer.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/UiCoreTestSupport.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// Builds a manifest with `count` entries whose ids run "1.0" to "1.(count-1)". Every index
// divisible by 3 is a release and the others are snapshots, so for 3 entries that is 0 release, 1
// and 2 snapshot. A comma goes before every entry but the first.
std::string Manifest(int count) {
    std::string text = R"({"latest":{},"versions":[)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += R"({"id":"1.)" + std::to_string(i) + R"(","type":")" + (i % 3 ? "snapshot" : "release") +
                R"(","url":"u","releaseTime":"2023-06-12T13:25:51+00:00"})";
    }
    return text + "]}";
}

// Everything up to the loop is set up once. The toolkit and the control kinds must be in place
// before the window and its controls are created, and the endpoint points at the loopback mirror
// before any fill asks for the manifest.
void BM_ManifestListFill(benchmark::State& state) {
    testing::StartHeadlessToolkit();
    InstallControlKinds();
    const std::string manifest = Manifest(800);
    TestHttpServer mirror([&](const CapturedRequest&) { return Reply::Ok(manifest); });
    config::SetEndpoint("bmclapiRoot", mirror.Url(""));
    AppGlobals& g = Globals();
    const winsys::WindowId hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = 800, .height = 430});
    g.mainWindowHandle = hwnd;
    g.mainWindow.Attach(hwnd, {.captionFlags = 0});
    g.mainImageList.Create(32, 32);
    CreateMainControls(g, hwnd, {});
    g.mainWindow.Show();
    g.DownloadPage.Visible(true);
    g.downloadSource.SelectSource(1);
    // Each round fills on a worker thread while this thread waits at most 1 ms per turn and pumps,
    // so `done` is looked at about once a millisecond.
    for (auto _ : state) {
        std::atomic<bool> done = false;
        std::thread worker([&] {
            FillVersionManifestList();
            done = true;
        });
        while (!done) {
            winsys::WaitMessage(std::chrono::milliseconds(1));
            winsys::PumpPendingMessages();
        }
        worker.join();
        // 800 matches Manifest(800) above.
        if (g.versionManifestList.RowCount() != 800) state.SkipWithError("rows missing");
    }
    winsys::DestroyWindow(hwnd);
    ReleaseGlobals();
}
BENCHMARK(BM_ManifestListFill)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvane
