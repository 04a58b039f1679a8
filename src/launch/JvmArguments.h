// The JVM arguments a version json declares in "arguments.jvm" (module path, --add-opens,
// system properties...), which newer versions and mod loaders cannot start without.
//
// Elements are texts, or objects {"rules": [...], "value": text or list of texts} whose rules
// are evaluated for this machine (LaunchRules.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launch/GameArguments.h"
#include "launch/VersionJson.h"

namespace orvane {

// The "arguments.jvm" texts of every version of the chain, the root version first, with their
// placeholders unfilled. Versions without "arguments" add nothing.
ArgumentList GatherJvmArguments(const ParsedChain& chain);

// Placeholder name ("${natives_directory}") and the text put in for it; the texts belong to the
// caller.
using JvmPlaceholders = std::vector<std::pair<std::string_view, std::string_view>>;

// Appends `templates` to `command` with their placeholders filled, leaving out each option that
// repeats one the command already has: the class path (-cp and its value), a system property
// already set (-Dname=), an -X/-XX option already given, a module path already given, and any
// other option (with its value) given exactly so before. So the launcher's own options and the
// player's typed ones keep their place and their values.
void AppendJvmArguments(ArgumentList& command, const ArgumentList& templates,
                        const JvmPlaceholders& placeholders);

}  // namespace orvane
