// Parse and write real launcher inputs with JsonValue, RapidJSON (DOM) and nlohmann/json (plain,
// and ordered_json, the form that keeps member order as JsonValue does) on the same texts: the
// 1.21.5 version json (43 KB), the same json with its libraries repeated (labelled with its real
// size), and the asset index 5.json (411 KB).
//
// BM_ParseSideBySide parses with JsonValue and RapidJSON in turn, round by round, so both see the
// same machine state; its counters give each one's time per parse, their ratio, and the heap each
// tree holds. Build with -DCMAKE_BUILD_TYPE=Release so the library and RapidJSON are both at -O3.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "data/JsonValue.h"

namespace {

std::string ReadFixture(const char* relative) {
    std::ifstream in(std::string(ORVANE_FIXTURES_DIR) + "/" + relative, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The version json with the elements of its "libraries" array repeated until the text nears
// 100 KB (the size of a modded version's merged json).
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

struct Input {
    std::string name;
    std::string text;
};

const Input& GetInput(std::int64_t which) {
    static const Input inputs[] = {
        [] {
            std::string text = ReadFixture("real/versions/1.21.5.json");
            return Input{"1.21.5.json", text};
        }(),
        [] {
            std::string text = GrownVersionJson(ReadFixture("real/versions/1.21.5.json"));
            return Input{"version-" + std::to_string((text.size() + 500) / 1000) + "kB", text};
        }(),
        Input{"5.json", ReadFixture("real/assets/5.json")},
    };
    return inputs[which];
}

const std::string& Prepare(benchmark::State& state) {
    const Input& input = GetInput(state.range(0));
    if (input.text.empty()) state.SkipWithError("fixture missing");
    return input.text;
}

void Label(benchmark::State& state) {
    const Input& input = GetInput(state.range(0));
    state.SetLabel(input.name);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.text.size()));
}

// One heap for every thread, never trimmed: neither parser then pays for page faults that the
// other's frees caused, and mallinfo2 sees every allocation.
const bool kHeapSetUp = [] {
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return true;
}();

// Heap bytes in use (small chunks and mapped blocks alike).
std::int64_t HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// The heap that a parsed tree holds while it lives, parsed on a new thread so that no memory
// kept from earlier parses serves it.
template <typename ParseFn>
std::int64_t TreeBytes(ParseFn parse) {
    std::int64_t held = 0;
    std::thread([&] {
        std::int64_t before = HeapInUse();
        auto tree = parse();
        held = HeapInUse() - before;
        benchmark::DoNotOptimize(tree);
    }).join();
    return held;
}

auto ParseOrvane(const std::string& text) {
    orvane::JsonValue value;
    value.Create(text);
    return value;
}

auto ParseRapid(const std::string& text) {
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(text.data(), text.size());
    return document;
}

void BM_ParseJsonValue(benchmark::State& state) {
    const std::string& text = Prepare(state);
    for (auto _ : state) {
        orvane::JsonValue value;
        if (!value.Create(text)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(value.GetNode());
    }
    state.counters["treeBytes"] = static_cast<double>(TreeBytes([&] { return ParseOrvane(text); }));
    Label(state);
}

void BM_ParseRapidJson(benchmark::State& state) {
    const std::string& text = Prepare(state);
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        if (document.HasParseError()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document.MemberCount());
    }
    state.counters["treeBytes"] = static_cast<double>(TreeBytes([&] { return ParseRapid(text); }));
    Label(state);
}

void BM_ParseNlohmann(benchmark::State& state) {
    const std::string& text = Prepare(state);
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
    state.counters["treeBytes"] = static_cast<double>(TreeBytes([&] { return nlohmann::json::parse(text); }));
    Label(state);
}

void BM_ParseNlohmannOrdered(benchmark::State& state) {
    const std::string& text = Prepare(state);
    for (auto _ : state) {
        auto document = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
    Label(state);
}

// JsonValue and RapidJSON parse the same text in alternation; the fastest round of each is the
// figure least disturbed by the rest of the machine, the mean the typical one.
void BM_ParseSideBySide(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = Prepare(state);
    double ours = 0, theirs = 0, oursBest = 1e30, theirsBest = 1e30;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        {
            orvane::JsonValue value;
            value.Create(text);
            benchmark::DoNotOptimize(value.GetNode());
        }
        Clock::time_point middle = Clock::now();
        {
            rapidjson::Document document;
            document.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(document.MemberCount());
        }
        Clock::time_point end = Clock::now();
        double a = std::chrono::duration<double, std::micro>(middle - start).count();
        double b = std::chrono::duration<double, std::micro>(end - middle).count();
        ours += a, theirs += b;
        oursBest = std::min(oursBest, a), theirsBest = std::min(theirsBest, b);
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["orvaneUs"] = ours / rounds;
    state.counters["rapidjsonUs"] = theirs / rounds;
    state.counters["timeRatio"] = ours / theirs;
    state.counters["bestRatio"] = oursBest / theirsBest;
    double oursBytes = static_cast<double>(TreeBytes([&] { return ParseOrvane(text); }));
    double theirsBytes = static_cast<double>(TreeBytes([&] { return ParseRapid(text); }));
    state.counters["memoryRatio"] = oursBytes / theirsBytes;
    state.SetLabel(GetInput(state.range(0)).name);
}

void BM_WriteJsonValue(benchmark::State& state) {
    const std::string& text = Prepare(state);
    orvane::JsonValue value;
    value.Create(text);
    for (auto _ : state) {
        std::string out = value.ToJson();
        benchmark::DoNotOptimize(out.data());
    }
    Label(state);
}

void BM_WriteJsonValuePretty(benchmark::State& state) {
    const std::string& text = Prepare(state);
    orvane::JsonValue value;
    value.Create(text);
    for (auto _ : state) {
        std::string out = value.ToJson("", true);
        benchmark::DoNotOptimize(out.data());
    }
    Label(state);
}

void BM_WriteRapidJson(benchmark::State& state) {
    const std::string& text = Prepare(state);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    Label(state);
}

void BM_WriteNlohmann(benchmark::State& state) {
    const std::string& text = Prepare(state);
    auto document = nlohmann::json::parse(text);
    for (auto _ : state) {
        std::string out = document.dump();
        benchmark::DoNotOptimize(out.data());
    }
    Label(state);
}

void BM_WriteNlohmannOrdered(benchmark::State& state) {
    const std::string& text = Prepare(state);
    auto document = nlohmann::ordered_json::parse(text);
    for (auto _ : state) {
        std::string out = document.dump();
        benchmark::DoNotOptimize(out.data());
    }
    Label(state);
}

#define ORVANE_INPUTS(bm) BENCHMARK(bm)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)
ORVANE_INPUTS(BM_ParseSideBySide);
ORVANE_INPUTS(BM_ParseJsonValue);
ORVANE_INPUTS(BM_ParseRapidJson);
ORVANE_INPUTS(BM_ParseNlohmann);
ORVANE_INPUTS(BM_ParseNlohmannOrdered);
ORVANE_INPUTS(BM_WriteJsonValue);
ORVANE_INPUTS(BM_WriteJsonValuePretty);
ORVANE_INPUTS(BM_WriteRapidJson);
ORVANE_INPUTS(BM_WriteNlohmann);
ORVANE_INPUTS(BM_WriteNlohmannOrdered);

}  // namespace
