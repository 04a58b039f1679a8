// Runs a few path reads and writes, taken from the bytes, on a JSON tree: every write must leave
// a tree that the writer writes and the reader reads back the same, and no write may pad more
// than the cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/JsonPath.h"
#include "data/JsonValue.h"

using orvane::JsonValue;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16 * 1024) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Lines: the document, then one operation per line (a code letter and a path).
    auto next = [&rest] {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return line;
    };
    JsonValue value;
    value.Create(next(), true);
    for (int step = 0; step < 16 && !rest.empty(); ++step) {
        std::string_view line = next();
        if (line.empty()) continue;
        const char code = line[0];
        const std::string path(line.substr(1));
        if (orvane::ParsePath(path).empty()) continue;  // the root itself: see the tree target
        const std::size_t before = value.ToJson().size();
        bool wrote = true;
        switch (code % 8) {
            case 0:
                value.SetString(path, "s");
                break;
            case 1:
                value.SetInt64(path, 1);
                break;
            case 2:
                value.SetItem(path, static_cast<std::int32_t>(line.size() * 977), value.NewNull());
                break;
            case 3:
                value.SetMember(path, "k", value.Clone());
                break;
            case 4:
                value.Append(path, value.Clone());
                break;
            case 5:
                value.RemoveAt(path, 0);
                break;
            case 6:
                value.MergeJson(path, line, false, true);
                break;
            default:
                wrote = false;
                (void)value.Exists(path);
                (void)value.GetString(path);
                (void)value.GetCount(path);
                break;
        }
        if (!wrote) continue;
        const std::string written = value.ToJson();
        // Each null a write adds is five bytes at most ("null,"); a copy of the tree is the rest.
        if (written.size() > 2 * before + 6 * std::size_t{orvane::kMaxPathPadding} + 4096) std::abort();
        JsonValue again;
        if (!again.Create(written, true)) std::abort();  // a write made a tree the reader refuses
        if (again.ToJson() != written) std::abort();
    }
    return 0;
}
