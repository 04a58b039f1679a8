// The game's own arguments from the version chain, and the argument-vector helpers the launch
// command uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "launch/VersionJson.h"

namespace orvane {

using ArgumentList = std::vector<std::string>;

// The game argument text of the chain: each version's "minecraftArguments" or the strings of
// its "arguments.game" (or, when the list holds no string, the first text of each object's
// "value"), child first, a parent's text left out when it already stands whole in what came
// before; a json in the patched form ("root") answers its first patch's arguments alone. Leading
// and trailing blanks are removed. Empty when the chain holds none.
std::string GetGameArguments(std::string_view version);
// The same text gathered from a chain already read.
std::string GatherGameArguments(const ParsedChain& chain);

// Splits a typed or gathered argument text into arguments: blanks (space, tab, line breaks,
// the ideographic space) separate them, and a double-quoted stretch belongs to the argument it
// stands in, blanks included, without its quotes ("-Dp=\"a b\"" gives -Dp=a b). Backslashes are
// ordinary characters. An unclosed quote runs to the end.
ArgumentList SplitArguments(std::string_view text);

// Removes every later repeat of an option: an argument that starts with "--" names an option,
// and the argument after it, unless it starts with "--" too, is its value and goes with it.
// Only whole arguments count, so a value such as "Steve--version" never names an option.
ArgumentList RemoveDuplicateOptions(const ArgumentList& arguments);
// The same on a text: split as SplitArguments does and joined again with single spaces
// (arguments holding blanks are put in double quotes).
std::string RemoveDuplicateOptions(std::string_view text);

}  // namespace orvane
