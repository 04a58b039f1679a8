#include "launch/ResolvedVersion.h"

#include "launch/JvmArguments.h"
#include "launch/VersionChain.h"

namespace orvane {

ResolvedVersion ResolveVersion(std::string_view version) {
    ResolvedVersion resolved;
    resolved.id = std::string(version);
    resolved.chain = ReadVersionChain(version);
    const JsonNode* own = resolved.chain.front().Root();
    resolved.parent = PlainTextOf(Member(own, "inheritsFrom"));
    for (const auto& each : resolved.chain) {
        // "root" counts whatever its value (false too), as its presence marks the patched form;
        // a json that is missing (a parent not installed) has no members at all.
        if (HasMember(each.Root(), "root")) resolved.patched = true;
    }
    resolved.mainClass = PlainTextOf(Member(own, "mainClass"));
    resolved.assetIndex = PlainTextOf(Member(own, "assets"));
    // Only the direct parent is asked, and only when the chain holds it.
    if (resolved.assetIndex.empty() && !resolved.parent.empty() && resolved.chain.size() > 1 &&
        resolved.chain[1].id == resolved.parent)
        resolved.assetIndex = PlainTextOf(Member(resolved.chain[1].Root(), "assets"));
    resolved.libraries = CollectChainLibraries(resolved.chain);
    resolved.clientJar = ClientJarEntry(resolved.chain);
    resolved.gameArguments = GatherGameArguments(resolved.chain);
    resolved.jvmArguments = GatherJvmArguments(resolved.chain);
    return resolved;
}

}  // namespace orvane
