// The game folder, the layout of an installed version under it, and the version chain.
//
// Layout (every path uses "/"):
//   <gameDirectory>/versions/<id>/<id>.json        version json, UTF-8
//   <gameDirectory>/versions/<id>/<id>.jar         client jar
//   <gameDirectory>/versions/<id>/<id>-natives     native-library folder
//   <gameDirectory>/libraries/<maven path>         library jars (LibraryLists.h)
//   <gameDirectory>/assets                         assets
// A version id is one path element: ids that are empty, "." or "..", or hold "/" or a NUL byte
// give no path (the empty text), so ids read from downloaded jsons never leave the game folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "launch/VersionJson.h"

namespace orvane {

class ScriptJson;

// The game folder, without a trailing "/". Safe to call from any thread: it answers a copy
// taken under a lock, so a concurrent SetGameDirectory never tears it.
std::string gameDirectory();
// An empty folder sets ProgramDataFolder() + "/.minecraft" (the program's folder in portable
// use); any other text is stored as it is. Answers true.
bool SetGameDirectory(std::string_view folder = {});

bool IsValidVersionId(std::string_view id);
std::string VersionFolder(std::string_view id);
std::string VersionJsonPath(std::string_view id);
std::string ClientJarPath(std::string_view id);
std::string NativesFolder(std::string_view id);
std::string LibrariesFolder();
std::string AssetsFolder();

// Reads <id>.json and parses it into `json` (prepared by InitScriptJson). A missing or
// unreadable file leaves the document without a root value. True when it parsed to a value.
bool ReadVersionJson(std::string_view id, ScriptJson& json);

// The ids of a version and of every version it inherits from through "inheritsFrom", child
// first; the last is the root version, whose jar is the client jar of the whole chain.
using VersionChain = std::vector<std::string>;
inline constexpr std::size_t kMaxChainLength = 32;

// Appends the chain of `version` to `chain`. A missing or unparsable json ends the chain after
// the version that named it. A cycle (or a self-reference) ends the chain before the repeated
// id, and no chain grows past kMaxChainLength ids.
void GetVersionChain(std::string_view version, VersionChain& chain);

// The same chain with each version's parsed json (an empty object when missing or unparsable),
// child first: each json of the chain is read once.
ParsedChain ReadVersionChain(std::string_view version);

}  // namespace orvane
