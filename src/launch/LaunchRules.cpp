#include "launch/LaunchRules.h"

#include <sys/utsname.h>

#include "data/ScriptJson.h"
#include "launch/TextUtils.h"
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

bool RuleMatches(const ScriptJson& json, const std::string& rule) {
    if (json.Exists(rule + ".features")) return false;
    if (json.Exists(rule + ".os.name") && json.GetText(rule + ".os.name") != "linux") return false;
    if (json.Exists(rule + ".os.arch") && !ArchMatches(json.GetText(rule + ".os.arch"))) return false;
    if (json.Exists(rule + ".os.version") && !KernelReleaseMatches(json.GetText(rule + ".os.version")))
        return false;
    return true;
}

}  // namespace

bool RulesAllow(const ScriptJson& json, const std::string& rulesPath) {
    if (!json.Exists(rulesPath)) return true;
    bool allowed = false;
    const int count = json.GetCount(rulesPath);
    for (int i = 0; i < count; ++i) {
        const std::string rule = rulesPath + "[" + std::to_string(i) + "]";
        if (RuleMatches(json, rule)) allowed = json.GetText(rule + ".action") == "allow";
    }
    return allowed;
}

std::string NativeArchText() {
    return IsWindows64Bit() ? "64" : "32";
}

}  // namespace orvane
