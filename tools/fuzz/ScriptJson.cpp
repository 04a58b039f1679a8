// Parses bytes as a ScriptJson document and checks that its text form parses back to the same
// document; then reads every member by its name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/ScriptJson.h"

using orvane::ScriptJson;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ScriptJson json;
    orvane::InitScriptJson(json);
    if (!json.Parse(text)) return 0;
    const std::string written = json.ToText();
    ScriptJson again;
    orvane::InitScriptJson(again);
    // A document of a bare null is written "null", which Parse answers false for yet reads.
    again.Parse(written);
    if (again.ToText() != written) std::abort();  // the round trip changed the document
    std::vector<std::string> names;
    json.GetKeys(names);
    for (const std::string& name : names) {
        std::string escaped;
        for (char c : name) {
            if (c == '\'' || c == '\\') escaped += '\\';
            escaped += c;
        }
        (void)json.GetText("['" + escaped + "']");
    }
    return 0;
}
