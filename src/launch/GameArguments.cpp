/*
 * Gathers a version chain's game-argument text and turns argument texts into argument vectors.
 * GatherGameArguments walks the chain child first and appends each version's "minecraftArguments"
 * and joined "arguments.game" list, skipping a text already found in what was gathered; a json
 * with a non-empty "root" hands over to AddPatchedArguments and ends the walk. SplitArguments cuts
 * a text at unquoted blanks. RemoveDuplicateOptions keeps the first "--" option of each name
 * together with its value, and its text overload splits, filters and joins again.
 */
#include "launch/GameArguments.h"

#include <set>

#include "launch/TextUtils.h"
#include "launch/VersionChain.h"

namespace orvane {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000

// An empty gathered text never contains anything, so the first version's text is always added.
bool Contains(const std::string& gathered, const std::string& part) {
    return !gathered.empty() && FindTextCaseFlag(gathered, part) > 0;
}

// The patched form: its first patch's "minecraftArguments" alone, or the texts of its
// "arguments.game" added to what the chain gathered before.
void AddPatchedArguments(const JsonNode* json, std::string& gathered) {
    const NodeList& patches = ChildrenOf(Member(json, "patches"));
    // Only the first patch is read; with no patches the patch pointer is null.
    const JsonNode* patch = patches.empty() ? nullptr : patches[0].get();
    const NodeList& list = ChildrenOf(MemberPath(patch, "arguments.game"));
    if (list.empty()) {
        // With no game list, the first patch's "minecraftArguments" replaces everything gathered
        // so far instead of being appended.
        gathered = PlainTextOf(Member(patch, "minecraftArguments"));
        return;
    }
    for (std::size_t j = 0; j < list.size(); ++j) {
        const std::string element = PlainTextOf(list[j].get());
        // Elements whose plain text is "[object Object]" are left out, and a space follows each
        // element except the list's last.
        if (element == "[object Object]") continue;
        gathered += element;
        if (j != list.size() - 1) gathered += ' ';
    }
}

// Joins the string elements with single spaces, e.g. ["--a","x",{...}] gives "--a x". When there
// is no string element, it takes the first "value" entry of each object, if that entry is a
// string, e.g. [{"value":["--demo"]}] gives "--demo".
std::string JoinedGameList(const JsonNode* json) {
    const NodeList& elements = ChildrenOf(MemberPath(json, "arguments.game"));
    std::vector<std::string_view> list;
    for (const auto& element : elements) {
        if (element->Type() == JsonType::String) list.push_back(element->StringValue());
    }
    if (list.empty()) {
        for (const auto& element : elements) {
            const NodeList& value = ChildrenOf(Member(element.get(), "value"));
            if (!value.empty() && value[0]->Type() == JsonType::String)
                list.push_back(value[0]->StringValue());
        }
    }
    std::string joined;
    for (const auto& item : list) {
        if (!joined.empty()) joined += ' ';
        joined += item;
    }
    return joined;
}

// On a match, `length` is set so the caller steps over the whole blank: 1 for ASCII, 3 bytes for
// the UTF-8 ideographic space. It is left untouched otherwise.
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

std::string GatherGameArguments(const ParsedChain& chain) {
    std::string gathered;
    for (const auto& version : chain) {
        const JsonNode* json = version.Root();
        if (!PlainTextOf(Member(json, "root")).empty()) {
            AddPatchedArguments(json, gathered);
            return gathered;
        }
        const std::string older = PlainTextOf(Member(json, "minecraftArguments"));
        // Each piece is added with a leading space; the final TrimBlanks removes the first one.
        if (!older.empty() && !Contains(gathered, older)) gathered += " " + older;
        const std::string joined = JoinedGameList(json);
        if (!joined.empty() && !Contains(gathered, joined)) gathered += " " + joined;
    }
    return TrimBlanks(gathered);
}

std::string GetGameArguments(std::string_view version) {
    return GatherGameArguments(ReadVersionChain(version));
}

ArgumentList SplitArguments(std::string_view text) {
    ArgumentList arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    // A quote toggles quoting and is dropped, but it still marks an argument as started, so `a ""
    // b` gives three arguments: "a", "" and "b".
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
        // The next argument is this option's value unless it starts with "--". Example: --width
        // 800 --width 900 --demo keeps --width 800 --demo, because the second --width is dropped
        // along with its 900.
        const bool hasValue = i + 1 < arguments.size() && !IsOption(arguments[i + 1]);
        // Options are keyed by the text after "--", compared case-sensitively by std::set.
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
        // Empty arguments and arguments holding a space, tab or line break are wrapped in quotes,
        // so that splitting the joined text again keeps them whole.
        const bool blank = argument.empty() || argument.find_first_of(" \t\r\n") != std::string::npos;
        joined += blank ? "\"" + argument + "\"" : argument;
    }
    return joined;
}

}  // namespace orvane
