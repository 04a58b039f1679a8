// Bounded random mutations of real launcher JSON: every input must parse to some result and be
// written and freed without a crash or leak (the sanitizer build checks the memory).
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/JsonValue.h"

namespace orvane {
namespace {

// Reads the fixture as raw bytes. A missing file gives an empty string, which the test's non-empty
// assertion then rejects.
std::string ReadFixture(const char* relative) {
    std::ifstream in(std::string(ORVANE_FIXTURES_DIR) + "/" + relative, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// pick(n) draws uniformly from 0..n inclusive, so 1 to 4 edits are made. The cases are erase 1 to
// 4 bytes, insert one byte from kBytes, overwrite one byte, and (the default branch, pick value 3)
// duplicate up to 40 bytes at `at`.
std::string Mutate(std::string text, std::mt19937& random) {
    static const std::string kBytes = "{}[],:\"'\\ \t\nau0.-e+\xE4\xFF";
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
    int edits = 1 + static_cast<int>(pick(3));
    for (int e = 0; e < edits; ++e) {
        // On empty text `at` is 0, and erase and overwrite skip themselves. Otherwise `at` is at
        // most size - 1, and erase and substr clamp counts that run past the end.
        std::size_t at = text.empty() ? 0 : pick(text.size() - 1);
        switch (pick(3)) {
            case 0:
                if (!text.empty()) text.erase(at, 1 + pick(3));
                break;
            case 1:
                text.insert(at, 1, kBytes[pick(kBytes.size() - 1)]);
                break;
            case 2:
                if (!text.empty()) text[at] = kBytes[pick(kBytes.size() - 1)];
                break;
            default:
                text.insert(at, text.substr(at, pick(40)));
                break;
        }
    }
    return text;
}

TEST(JsonFuzz, MutatedFixturesParseWriteAndFree) {
    const std::vector<std::string> sources = {
        ReadFixture("real/versions/1.12.2-forge-14.23.5.2859.json"),
        ReadFixture("real/versions/1.21.5.json"),
        ReadFixture("real/multimc/mmc-pack.json"),
        ReadFixture("real/forge/1.20.1-forge-47.3.7/install_profile.json"),
    };
    for (const std::string& source : sources) ASSERT_FALSE(source.empty());
    // A fixed seed makes every run see the same inputs.
    std::mt19937 random(20240611);
    int parsed = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string& source = sources[static_cast<std::size_t>(i) % sources.size()];
        // The slice starts anywhere in the source and is up to 1500 bytes long; substr stops it at
        // the end of the source.
        std::size_t start = std::uniform_int_distribution<std::size_t>(0, source.size() - 1)(random);
        std::size_t length = std::uniform_int_distribution<std::size_t>(0, 1500)(random);
        std::string text = Mutate(source.substr(start, length), random);
        JsonValue value;
        // Even iterations pass true as Create's second argument and odd ones false. The steps
        // after this one run whether or not parsing succeeded, so trees left by failed parses are
        // written, cloned, merged and sorted too.
        parsed += value.Create(text, i % 2 == 0) ? 1 : 0;
        std::string compact = value.ToJson("", false, i % 3 != 0);
        std::string pretty = value.ToJson("", true);
        JsonValue again;
        again.Create(compact);
        JsonValue copy = value.Clone();
        copy.MergeJson("", text, i % 2 == 1, i % 4 == 0);
        copy.SortKeys();
        value.AppendArray("x[1]", copy);
    }
    // At least one mutated text must still parse.
    EXPECT_GT(parsed, 0);
}

}  // namespace
}  // namespace orvane
