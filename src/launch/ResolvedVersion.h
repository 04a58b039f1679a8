// A version resolved once for a launch: its chain of parsed jsons and everything the launch
// steps read from them. The command build, the missing-library list, the natives extraction and
// the launch itself all take this value, so no json is read twice in one launch; the routines
// that take a version id resolve it and hand the value on.
#pragma once

#include <string>
#include <string_view>

#include "launch/GameArguments.h"
#include "launch/LibraryLists.h"
#include "launch/VersionJson.h"

namespace orvane {

struct ResolvedVersion {
    std::string id;             // the version's folder under versions/
    ParsedChain chain;          // the version first, then each version it inherits from
    std::string parent;         // the version's own "inheritsFrom", or ""
    bool patched = false;       // some json of the chain is in the patched form (has "root")
    std::string mainClass;      // from the version's own json
    std::string assetIndex;     // its "assets", else its parent's
    ChainLibraries libraries;   // rules applied for Linux and this machine, one per artifact
    LibraryEntry clientJar;     // versions/<root>/<root>.jar, the root being the chain's last folder
    std::string gameArguments;  // the gathered game argument text (placeholders unfilled)
    ArgumentList jvmArguments;  // "arguments.jvm" of the chain, parent first, rules applied

    // The id of the chain's root version, whose jar is the client jar.
    const std::string& RootId() const { return chain.back().id; }
};

ResolvedVersion ResolveVersion(std::string_view version);

}  // namespace orvane
