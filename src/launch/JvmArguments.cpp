#include "launch/JvmArguments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_set>

#include "launch/LaunchRules.h"

namespace orvane {
namespace {

// Options whose value is the argument after them.
bool TakesValue(std::string_view option) {
    static constexpr std::array<std::string_view, 13> kOptions = {"-cp",
                                                                  "-classpath",
                                                                  "--class-path",
                                                                  "-p",
                                                                  "--module-path",
                                                                  "--add-modules",
                                                                  "--add-opens",
                                                                  "--add-exports",
                                                                  "--add-reads",
                                                                  "--patch-module",
                                                                  "--limit-modules",
                                                                  "--upgrade-module-path",
                                                                  "--enable-native-access"};
    return std::find(kOptions.begin(), kOptions.end(), option) != kOptions.end();
}

// What makes two options the same for the command: for a -D property or an -X/-XX option its
// name, for the class and module paths the path kind, for anything else its exact text.
std::string OptionKey(std::string_view option, std::string_view value) {
    if (option == "-cp" || option == "-classpath" || option == "--class-path" ||
        option.starts_with("--class-path="))
        return "classpath";
    if (option == "-p" || option == "--module-path" || option.starts_with("--module-path="))
        return "module-path";
    if (option.starts_with("-D")) return std::string(option.substr(0, option.find('=')));
    if (option.starts_with("-XX:")) {
        std::string_view name = option.substr(4);
        if (!name.empty() && (name[0] == '+' || name[0] == '-')) name.remove_prefix(1);
        return "-XX:" + std::string(name.substr(0, name.find('=')));
    }
    if (option.starts_with("-X")) {
        // -Xmx2G and -Xmx4G set the same thing: the name ends where the value's digits begin.
        const auto digit = std::find_if(option.begin() + 2, option.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        return std::string(option.begin(), digit);
    }
    return std::string(option) + '\n' + std::string(value);
}

// Fills every placeholder of one argument in a single scan: a value put in is never searched
// again; a placeholder the table does not name stays as it stands.
std::string Fill(const std::string& argument, const JvmPlaceholders& placeholders) {
    std::string out;
    std::size_t i = 0;
    while (i < argument.size()) {
        const std::size_t open = argument.find("${", i);
        const std::size_t close = open == std::string::npos ? open : argument.find('}', open + 2);
        if (close == std::string::npos) break;
        out.append(argument, i, open - i);
        const std::string_view name(argument.data() + open, close - open + 1);
        const auto found = std::find_if(placeholders.begin(), placeholders.end(),
                                        [&](const auto& pair) { return pair.first == name; });
        out += found != placeholders.end() ? found->second : name;
        i = close + 1;
    }
    out.append(argument, i);
    return out;
}

void AddElement(const JsonNode* element, ArgumentList& list) {
    if (element->Type() == JsonType::String) {
        list.emplace_back(element->StringValue());
        return;
    }
    if (element->Type() != JsonType::Object || !RulesAllow(Member(element, "rules"))) return;
    const JsonNode* value = Member(element, "value");
    if (value && value->Type() == JsonType::String) list.emplace_back(value->StringValue());
    for (const auto& each : ChildrenOf(value && value->Type() == JsonType::Array ? value : nullptr)) {
        if (each->Type() == JsonType::String) list.emplace_back(each->StringValue());
    }
}

}  // namespace

ArgumentList GatherJvmArguments(const ParsedChain& chain) {
    ArgumentList list;
    for (auto version = chain.rbegin(); version != chain.rend(); ++version) {
        for (const auto& element : ChildrenOf(MemberPath(version->Root(), "arguments.jvm")))
            AddElement(element.get(), list);
    }
    return list;
}

void AppendJvmArguments(ArgumentList& command, const ArgumentList& templates,
                        const JvmPlaceholders& placeholders) {
    std::unordered_set<std::string> present;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const bool paired = TakesValue(command[i]) && i + 1 < command.size();
        present.insert(OptionKey(command[i], paired ? std::string_view(command[i + 1]) : std::string_view()));
        if (paired) ++i;
    }
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const bool paired = TakesValue(templates[i]) && i + 1 < templates.size();
        std::string option = Fill(templates[i], placeholders);
        if (paired) {
            // A class or module path is one whatever its value (its key holds no value, unlike
            // the "<option>\n<value>" of other options): a repeated one is not filled in.
            const std::string key = OptionKey(option, {});
            if (!key.ends_with('\n') && present.contains(key)) {
                ++i;
                continue;
            }
        }
        std::string value = paired ? Fill(templates[i + 1], placeholders) : std::string();
        if (paired) ++i;
        if (!present.insert(OptionKey(option, value)).second) continue;
        command.push_back(std::move(option));
        if (paired) command.push_back(std::move(value));
    }
}

}  // namespace orvane
