#include "platform/sysinfo/Arch.h"

#include <sys/utsname.h>

namespace orvane::sysinfo {

std::string MachineName() {
    struct utsname name;
    if (::uname(&name) != 0) return "";
    return name.machine;
}

bool IsSystem64Bit() {
    std::string machine = MachineName();
    if (machine.empty()) return sizeof(void*) == 8;
    return machine.find("64") != std::string::npos || machine == "s390x";
}

}  // namespace orvane::sysinfo
