#include "platform/sysinfo/Arch.h"

#include <sys/utsname.h>

namespace orvane::sysinfo {

std::string MachineName() {
    // The machine does not change while the program runs: asked once.
    static const std::string machine = [] {
        struct utsname name;
        return ::uname(&name) == 0 ? std::string(name.machine) : std::string();
    }();
    return machine;
}

bool IsSystem64Bit() {
    std::string machine = MachineName();
    if (machine.empty()) return sizeof(void*) == 8;
    return machine.find("64") != std::string::npos || machine == "s390x";
}

}  // namespace orvane::sysinfo
