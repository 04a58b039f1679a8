// The machine's architecture as the launcher needs it.
#pragma once

#include <string>

namespace orvane::sysinfo {

// uname's machine name ("x86_64", "aarch64", "i686", ...).
std::string MachineName();
// True on a 64-bit system (x86_64, aarch64, ppc64, riscv64, s390x, ...). The one answer
// behind every "is this a 64-bit system" question of the program.
bool IsSystem64Bit();

}  // namespace orvane::sysinfo
