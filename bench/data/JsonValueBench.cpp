// Parse and write real launcher inputs with JsonValue, RapidJSON (DOM) and nlohmann/json on the
// same texts: the 1.21.5 version json (43 KB), the same json with its libraries repeated to about
// 100 KB, and the asset index 5.json (411 KB).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "data/JsonValue.h"

namespace {

std::string ReadFixture(const char* relative) {
    std::ifstream in(std::string(ORVANE_FIXTURES_DIR) + "/" + relative, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The version json with the elements of its "libraries" array repeated until the text reaches
// about 100 KB (the size of a modded version's merged json).
std::string GrownVersionJson(const std::string& base) {
    std::size_t open = base.find('[', base.find("\"libraries\""));
    int level = 0;
    std::size_t close = open;
    bool inString = false;
    for (; close < base.size(); ++close) {
        char c = base[close];
        if (c == '"' && base[close - 1] != '\\') inString = !inString;
        if (inString) continue;
        if (c == '[') ++level;
        if (c == ']' && --level == 0) break;
    }
    std::string elements = base.substr(open + 1, close - open - 1);
    std::string grown = elements;
    while (base.size() + grown.size() < 100 * 1024) grown += ", " + elements;
    return base.substr(0, open + 1) + grown + base.substr(close);
}

const std::string& Input(int which) {
    static const std::string version = ReadFixture("real/versions/1.21.5.json");
    static const std::string grown = GrownVersionJson(version);
    static const std::string assets = ReadFixture("real/assets/5.json");
    return which == 0 ? version : which == 1 ? grown : assets;
}

void Label(benchmark::State& state, const std::string& text) {
    static const char* kNames[] = {"1.21.5.json", "version-100KB", "5.json"};
    state.SetLabel(kNames[state.range(0)]);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ParseJsonValue(benchmark::State& state) {
    const std::string& text = Input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        orvane::JsonValue value;
        if (!value.Create(text)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(value.GetNode());
    }
    Label(state, text);
}

void BM_ParseRapidJson(benchmark::State& state) {
    const std::string& text = Input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        if (document.HasParseError()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document.MemberCount());
    }
    Label(state, text);
}

void BM_ParseNlohmann(benchmark::State& state) {
    const std::string& text = Input(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto document = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
    Label(state, text);
}

void BM_WriteJsonValue(benchmark::State& state) {
    const std::string& text = Input(static_cast<int>(state.range(0)));
    orvane::JsonValue value;
    value.Create(text);
    for (auto _ : state) {
        std::string out = value.ToJson();
        benchmark::DoNotOptimize(out.data());
    }
    Label(state, text);
}

void BM_WriteJsonValuePretty(benchmark::State& state) {
    const std::string& text = Input(static_cast<int>(state.range(0)));
    orvane::JsonValue value;
    value.Create(text);
    for (auto _ : state) {
        std::string out = value.ToJson("", true);
        benchmark::DoNotOptimize(out.data());
    }
    Label(state, text);
}

void BM_WriteRapidJson(benchmark::State& state) {
    const std::string& text = Input(static_cast<int>(state.range(0)));
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    Label(state, text);
}

void BM_WriteNlohmann(benchmark::State& state) {
    const std::string& text = Input(static_cast<int>(state.range(0)));
    auto document = nlohmann::ordered_json::parse(text);
    for (auto _ : state) {
        std::string out = document.dump();
        benchmark::DoNotOptimize(out.data());
    }
    Label(state, text);
}

#define ORVANE_INPUTS(bm) BENCHMARK(bm)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)
ORVANE_INPUTS(BM_ParseJsonValue);
ORVANE_INPUTS(BM_ParseRapidJson);
ORVANE_INPUTS(BM_ParseNlohmann);
ORVANE_INPUTS(BM_WriteJsonValue);
ORVANE_INPUTS(BM_WriteJsonValuePretty);
ORVANE_INPUTS(BM_WriteRapidJson);
ORVANE_INPUTS(BM_WriteNlohmann);

}  // namespace
