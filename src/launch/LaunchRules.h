// The "rules" of version jsons, evaluated for this machine: operating system "linux", the
// machine's architecture and kernel release, and no optional features.
//
// No rules (the member missing) allows. Otherwise the answer starts as "disallowed" and every
// rule that matches decides in turn, so the last matching rule wins. A rule matches when each
// condition it names holds: "os"."name" equals "linux", "os"."arch" names this machine's
// architecture ("x86" only on a 32-bit x86, "x86_64"/"amd64", "arm64"/"aarch64", ...), and
// "os"."version" (a regular expression) finds a match in the kernel release. A rule that names
// "features" never matches: the launcher offers none of them (demo mode, custom resolution
// flags and quick play are not features this launcher turns on through rules).
#pragma once

#include <string>
#include <string_view>

namespace orvane {

class JsonNode;

// `rules` is the "rules" member of a library or an argument (nullptr when it has none). Rules
// that are not a list allow nothing.
bool RulesAllow(const JsonNode* rules);

// The native-library architecture text: "64" on a 64-bit system, else "32".
std::string NativeArchText();

}  // namespace orvane
