// Reads bytes as JSON text into a value tree and checks that what the writer makes of it reads
// back to the same tree (the writer's text is a fixed point), compact and indented alike; then
// merges, sorts and appends on the tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/JsonValue.h"

using orvane::JsonType;
using orvane::JsonValue;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonValue value;
    value.Create(text, true);
    // A top-level string is kept exactly as it stood between its quotes, unescaped: only
    // containers and the other scalars make the round trip.
    const bool roundTrips = value.GetType() != static_cast<std::int32_t>(JsonType::String);
    for (bool pretty : {false, true}) {
        std::string written = value.ToJson("", pretty);
        JsonValue again;
        if (!again.Create(written, true) && roundTrips) std::abort();  // written text the reader refuses
        if (roundTrips && again.ToJson("", pretty) != written) std::abort();  // the round trip changed it
    }
    (void)value.ToJson("", false, false);

    JsonValue copy = value.Clone();
    copy.MergeJson("", text, size % 2 == 0, size % 3 == 0);
    copy.SortKeys();
    value.AppendArray("x[1]", copy);
    (void)value.ToJson();
    return 0;
}
