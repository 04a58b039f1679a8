// Facts about the operating system and the user: os-release, uname, host and user names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::sysinfo {

// A field of /etc/os-release (or /usr/lib/os-release) with its quotes removed, such as
// PRETTY_NAME; nullopt when neither file has it.
std::optional<std::string> OsReleaseField(std::string_view name);
// The same from a given os-release text.
std::optional<std::string> OsReleaseFieldOf(std::string_view text, std::string_view name);

std::string KernelRelease();  // "6.1.0-18-amd64"
// The kernel's build count, the "#N" at the start of uname's version; nullopt when absent.
std::optional<std::int64_t> KernelBuildNumber();
std::string HostName();
// The name of the effective user; empty when it has none.
std::string UserName();

}  // namespace orvane::sysinfo
