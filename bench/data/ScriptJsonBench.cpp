// The real asset index 5.json (411 KB, 3,583 objects): parse it, list the object names, then
// read every object's hash by its name through a path. RapidJSON parses the same text and reads
// the same hashes by iteration, as the yardstick.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/ScriptJson.h"

namespace {

const std::string& AssetIndexText() {
    static const std::string text = [] {
        std::ifstream in(std::string(ORVANE_FIXTURES_DIR) + "/real/assets/5.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return text;
}

// The hash bytes of every object, as both sides must find them.
std::size_t ExpectedTotal() {
    static const std::size_t total = [] {
        rapidjson::Document document;
        document.Parse(AssetIndexText().data(), AssetIndexText().size());
        std::size_t sum = 0;
        if (document.HasParseError() || !document.HasMember("objects")) return sum;
        for (const auto& member : document["objects"].GetObject())
            sum += member.value["hash"].GetStringLength();
        return sum;
    }();
    return total;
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
        if (total != ExpectedTotal() || total == 0) state.SkipWithError("wrong hashes");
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
        if (total != ExpectedTotal() || total == 0) state.SkipWithError("wrong hashes");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RapidJsonAssetIndex)->Unit(benchmark::kMicrosecond);

}  // namespace
