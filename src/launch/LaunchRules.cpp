/*
 * Decides whether a version json's "rules" list applies to this Linux machine. A rule matches when
 * it has no "features" and its "os" name, arch and version all fit, where the version is a pattern
 * tested against the kernel release. The last matching rule's action decides, so later rules
 * override earlier ones.
 */
#include "launch/LaunchRules.h"

#include <sys/utsname.h>

#include "launch/TextUtils.h"
#include "launch/VersionJson.h"
#include "platform/regex/RegExp.h"
#include "platform/sysinfo/Arch.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

bool ArchMatches(std::string_view ruleArch) {
    const std::string machine = sysinfo::MachineName();
    const std::string arch = text::AsciiLowerCopy(ruleArch);
    if (arch == machine) return true;
    if (machine == "x86_64") return arch == "amd64" || arch == "x64";
    // Covers the 32-bit machine names "i386" to "i686"; "i686" matches "x86".
    if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") return arch == "x86";
    if (machine == "aarch64") return arch == "arm64";
    if (machine.rfind("arm", 0) == 0) return arch == "arm" || arch == "arm32";
    return false;
}

bool KernelReleaseMatches(const std::string& pattern) {
    utsname names{};
    if (uname(&names) != 0) return false;
    // The pattern comes from a downloaded json: the matcher's limits keep a pattern that nests
    // too deep or backtracks without end from taking the launcher down; it matches nothing.
    regex::RegExp matcher;
    matcher.SetPattern(pattern);
    return matcher.Test(names.release).value_or(false);
}

bool RuleMatches(const JsonNode* rule) {
    // A rule with "features" never matches, so its action is ignored.
    if (Member(rule, "features")) return false;
    const JsonNode* os = Member(rule, "os");
    if (const JsonNode* name = Member(os, "name"); name && !PlainTextIs(name, "linux")) return false;
    if (const JsonNode* arch = Member(os, "arch"); arch && !ArchMatches(PlainTextOf(arch))) return false;
    if (const JsonNode* version = Member(os, "version");
        version && !KernelReleaseMatches(PlainTextOf(version)))
        return false;
    return true;
}

}  // namespace

// A missing list allows; a list that is not an array, an empty one, or one where no rule matches
// refuses. For [{"action":"allow"},{"action":"disallow","os":{"name":"osx"}}], only the first rule
// matches, so the result is allowed.
bool RulesAllow(const JsonNode* rules) {
    if (!rules) return true;
    if (rules->Type() != JsonType::Array) return false;
    bool allowed = false;
    for (const auto& rule : rules->Children()) {
        if (RuleMatches(rule.get())) allowed = PlainTextIs(Member(rule.get(), "action"), "allow");
    }
    return allowed;
}

std::string NativeArchText() {
    return IsWindows64Bit() ? "64" : "32";
}

}  // namespace orvane
