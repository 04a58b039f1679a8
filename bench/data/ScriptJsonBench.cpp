// An asset index of 4,000 objects (about 400 KB): parse it, list the object names, then read
// every object's hash by its name through a path. RapidJSON parses the same text and reads the
// same hashes by iteration, as the yardstick.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/ScriptJson.h"

namespace {

const std::string& AssetIndexText() {
    static const std::string text = [] {
        std::string out = "{\"objects\": {";
        char entry[256];
        for (int i = 0; i < 4000; ++i) {
            std::snprintf(entry, sizeof entry,
                          "%s\"minecraft/sounds/mob/creature%04d/step_variant_%d.ogg\": "
                          "{\"hash\": \"%040x\", \"size\": %d}",
                          i == 0 ? "" : ", ", i, i % 7, i * 2654435761u, 1000 + i * 37);
            out += entry;
        }
        out += "}}";
        return out;
    }();
    return text;
}

void BM_ScriptJsonAssetIndex(benchmark::State& state) {
    const std::string& text = AssetIndexText();
    for (auto _ : state) {
        orvane::ScriptJson json;
        orvane::InitScriptJson(json);
        json.Parse(text);
        std::vector<std::string> keys;
        json.GetKeys(keys, "objects");
        std::size_t total = 0;
        for (const std::string& key : keys) total += json.GetText("objects['" + key + "'].hash").size();
        benchmark::DoNotOptimize(total);
        if (total != 4000 * 40) state.SkipWithError("wrong hashes");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ScriptJsonAssetIndex)->Unit(benchmark::kMicrosecond);

void BM_RapidJsonAssetIndex(benchmark::State& state) {
    const std::string& text = AssetIndexText();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        std::size_t total = 0;
        for (const auto& member : document["objects"].GetObject()) {
            total += member.value["hash"].GetStringLength();
        }
        benchmark::DoNotOptimize(total);
        if (total != 4000 * 40) state.SkipWithError("wrong hashes");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RapidJsonAssetIndex)->Unit(benchmark::kMicrosecond);

}  // namespace
