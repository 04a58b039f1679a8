/*
 * Reads os-release fields, uname's release and build count, the host name and the effective user's
 * name. Each function asks the system afresh, and each answers an empty string or nullopt when the
 * system call or file read fails.
 */
#include "platform/sysinfo/OsInfo.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <vector>

#include "platform/fs/Files.h"
#include "platform/text/Lines.h"
#include "platform/text/Numbers.h"

namespace orvane::sysinfo {
namespace {

// Only a value wrapped in matching quotes is unquoted. Inside double quotes a backslash keeps the
// next character, so "a\"b" gives a"b. Single quotes keep backslashes as they are.
std::string Unquote(std::string_view value) {
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') ||
        value.back() != value.front()) {
        return std::string(value);
    }
    char quote = value.front();
    value = value.substr(1, value.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

}  // namespace

std::optional<std::string> OsReleaseFieldOf(std::string_view text, std::string_view name) {
    for (std::string_view line : text::SplitLines(text)) {
        // The '=' check keeps NAME from matching a NAME_X line; the first matching line wins.
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == '=') {
            return Unquote(line.substr(name.size() + 1));
        }
    }
    return std::nullopt;
}

std::optional<std::string> OsReleaseField(std::string_view name) {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        // The first file that can be read decides, so a field missing from /etc/os-release is not
        // looked for in /usr/lib/os-release.
        if (auto text = files::ReadFile(path, 1u << 20)) return OsReleaseFieldOf(*text, name);
    }
    return std::nullopt;
}

std::string KernelRelease() {
    struct utsname name;
    return ::uname(&name) == 0 ? std::string(name.release) : std::string();
}

std::optional<std::int64_t> KernelBuildNumber() {
    struct utsname name;
    // A version such as "#42 SMP ..." gives 42; one without a leading '#' gives nullopt.
    if (::uname(&name) != 0 || name.version[0] != '#') return std::nullopt;
    std::string_view version(name.version + 1);
    return text::ParseInt64(version.substr(0, version.find(' ')));
}

std::string HostName() {
    char buffer[256] = {};
    // Passing one byte less than the buffer leaves a terminating zero even when the name is cut
    // short.
    if (::gethostname(buffer, sizeof buffer - 1) != 0) return "";
    return buffer;
}

std::string UserName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when there is no fixed bound, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return "";
    return found->pw_name ? found->pw_name : "";
}

}  // namespace orvane::sysinfo
