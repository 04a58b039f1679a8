// Reads bytes as a version json and evaluates the rules of every library and argument the way
// the launch does: nothing may crash or run away (the patterns are regular expressions).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/JsonValue.h"
#include "launch/LaunchRules.h"
#include "launch/VersionJson.h"

using namespace orvane;

namespace {

// The rules of each element of a list (libraries, game or JVM arguments).
void RulesOfElements(const JsonNode* list) {
    for (const NodeRef& element : ChildrenOf(list)) (void)RulesAllow(Member(element.get(), "rules"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JsonValue json;
    if (!json.Create(std::string_view(reinterpret_cast<const char*>(data), size), true)) return 0;
    const JsonNode* root = json.GetNode();
    (void)RulesAllow(Member(root, "rules"));
    (void)RulesAllow(root);
    RulesOfElements(Member(root, "libraries"));
    RulesOfElements(MemberPath(root, "arguments.game"));
    RulesOfElements(MemberPath(root, "arguments.jvm"));
    return 0;
}
