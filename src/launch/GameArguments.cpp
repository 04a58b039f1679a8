#include "launch/GameArguments.h"

#include <set>

#include "data/ScriptJson.h"
#include "launch/TextUtils.h"
#include "launch/VersionChain.h"

namespace orvane {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000

bool Contains(const std::string& gathered, const std::string& part) {
    return !gathered.empty() && FindTextCaseFlag(gathered, part) > 0;
}

// The patched form: its first patch's "minecraftArguments" alone, or the texts of its
// "arguments.game" added to what the chain gathered before.
void AddPatchedArguments(const ScriptJson& json, std::string& gathered) {
    const int count = json.GetCount("patches[0].arguments.game");
    if (count == 0) {
        gathered = json.GetText("patches[0].minecraftArguments");
        return;
    }
    for (int j = 0; j < count; ++j) {
        const std::string element = json.GetText("patches[0].arguments.game[" + std::to_string(j) + "]");
        if (element == "[object Object]") continue;
        gathered += element;
        if (j != count - 1) gathered += ' ';
    }
}

std::string JoinedGameList(const ScriptJson& json) {
    const int count = json.GetCount("arguments.game");
    std::vector<std::string> list;
    for (int j = 0; j < count; ++j) {
        const std::string element = "arguments.game[" + std::to_string(j) + "]";
        if (json.GetType(element) == ScriptJson::kTypeText) list.push_back(json.GetText(element));
    }
    if (list.empty()) {
        for (int j = 0; j < count; ++j) {
            const std::string first = "arguments.game[" + std::to_string(j) + "].value[0]";
            if (json.GetType(first) == ScriptJson::kTypeText) list.push_back(json.GetText(first));
        }
    }
    std::string joined;
    for (const auto& item : list) {
        if (!joined.empty()) joined += ' ';
        joined += item;
    }
    return joined;
}

bool IsBlankAt(std::string_view text, std::size_t i, std::size_t& length) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        length = 1;
        return true;
    }
    if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
        length = kIdeographicSpace.size();
        return true;
    }
    return false;
}

bool IsOption(const std::string& argument) {
    return argument.size() >= 2 && argument.compare(0, 2, "--") == 0;
}

}  // namespace

std::string GetGameArguments(std::string_view version) {
    std::string gathered;
    bool patched = false;
    VisitVersionChain(version, [&](const std::string&, const ScriptJson& json) {
        if (patched) return;
        if (!json.GetText("root").empty()) {
            AddPatchedArguments(json, gathered);
            patched = true;
            return;
        }
        const std::string older = json.GetText("minecraftArguments");
        if (!older.empty() && !Contains(gathered, older)) gathered += " " + older;
        const std::string joined = JoinedGameList(json);
        if (!joined.empty() && !Contains(gathered, joined)) gathered += " " + joined;
    });
    return patched ? gathered : TrimBlanks(gathered);
}

ArgumentList SplitArguments(std::string_view text) {
    ArgumentList arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        if (text[i] == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && IsBlankAt(text, i, length)) {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += text[i];
            inArgument = true;
        }
        i += length;
    }
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

ArgumentList RemoveDuplicateOptions(const ArgumentList& arguments) {
    ArgumentList kept;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!IsOption(argument)) {
            kept.push_back(argument);
            continue;
        }
        const bool hasValue = i + 1 < arguments.size() && !IsOption(arguments[i + 1]);
        if (!seen.insert(argument.substr(2)).second) {
            if (hasValue) ++i;  // the repeat goes with its value
            continue;
        }
        kept.push_back(argument);
    }
    return kept;
}

std::string RemoveDuplicateOptions(std::string_view text) {
    std::string joined;
    for (const auto& argument : RemoveDuplicateOptions(SplitArguments(text))) {
        if (!joined.empty()) joined += ' ';
        const bool blank = argument.empty() || argument.find_first_of(" \t\r\n") != std::string::npos;
        joined += blank ? "\"" + argument + "\"" : argument;
    }
    return joined;
}

}  // namespace orvane
