// Reads bytes as a version json and evaluates the rules of every library and argument the way
// the launch does: nothing may crash or run away (the patterns are regular expressions).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/ScriptJson.h"
#include "launch/LaunchRules.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptJson json;
    if (!json.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    (void)RulesAllow(json, "rules");
    for (int i = 0; i < 8; ++i) {
        const std::string index = "[" + std::to_string(i) + "]";
        (void)RulesAllow(json, "libraries" + index + ".rules");
        (void)RulesAllow(json, "arguments.game" + index + ".rules");
        (void)RulesAllow(json, "arguments.jvm" + index + ".rules");
    }
    return 0;
}
