// A chain of three version jsons with 50 libraries each (some of them natives): list every
// library of the chain and check which exist on disk.
#include <benchmark/benchmark.h>

#include <string>

#include "launch/LibraryLists.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace {

std::string VersionJson(const std::string& id, const std::string& parent) {
    std::string json = "{\"id\":\"" + id + "\",";
    if (!parent.empty()) json += "\"inheritsFrom\":\"" + parent + "\",";
    json += "\"libraries\":[";
    for (int i = 0; i < 50; ++i) {
        if (i) json += ",";
        const std::string name = "org.example." + id + ":lib" + std::to_string(i) + ":1." + std::to_string(i);
        if (i % 10 == 0) {
            json += "{\"name\":\"" + name +
                    "\",\"natives\":{\"linux\":\"natives-linux-${arch}\"},"
                    "\"rules\":[{\"action\":\"allow\"},{\"action\":\"disallow\",\"os\":{\"name\":\"osx\"}}]}";
        } else {
            json += "{\"name\":\"" + name + "\",\"downloads\":{\"artifact\":{\"sha1\":\"" +
                    std::string(40, 'a') + "\",\"size\":1000,\"url\":\"https://libraries.example/" + name +
                    ".jar\"}}}";
        }
    }
    return json + "]}";
}

void BM_ListExistingLibrariesOfChain(benchmark::State& state) {
    orvane::files::ScopedTempFolder folder("orvane-bench");
    const std::string game = folder.path() + "/.minecraft";
    orvane::SetGameDirectory(game);
    const char* ids[] = {"c", "b", "a"};
    for (int i = 0; i < 3; ++i) {
        const std::string id = ids[i];
        const std::string parent = i < 2 ? ids[i + 1] : "";
        orvane::files::CreateFolders(game + "/versions/" + id);
        orvane::files::WriteFileAtomic(game + "/versions/" + id + "/" + id + ".json",
                                       VersionJson(id, parent));
    }
    orvane::LibraryList all;
    orvane::ListAllLibraries("c", all);
    for (std::size_t i = 0; i < all.size(); i += 2) {
        orvane::files::CreateFolders(orvane::files::ParentFolder(all[i].localPath));
        orvane::files::WriteFileAtomic(all[i].localPath, "jar");
    }
    for (auto _ : state) {
        orvane::LibraryList existing;
        benchmark::DoNotOptimize(orvane::ListExistingLibraries("c", existing));
        if (existing.size() != 75) state.SkipWithError("wrong count");
    }
    orvane::SetGameDirectory();
}
BENCHMARK(BM_ListExistingLibrariesOfChain)->Unit(benchmark::kMicrosecond);

}  // namespace
