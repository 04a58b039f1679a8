/*
 * Holds what the program handed over in one process-wide ProgramRoutines, and calls two of its
 * routines only when the program supplied them.
 */
#include "runtime/Services.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orvane::runtime {

ProgramRoutines& Program() {
    static ProgramRoutines routines;
    return routines;
}

void StoreServices(const OrvPlatformServices* services) {
    OrvPlatformServices copy{};
    // A table shorter than 4 bytes is ignored; a longer one gives its first min(its size, ours)
    // bytes, so fields it lacks stay zero.
    if (services && services->size >= sizeof(std::uint32_t))
        std::memcpy(&copy, services, std::min<std::size_t>(services->size, sizeof(copy)));
    copy.size = sizeof(copy);
    Program().services = copy;
}

int32_t AtomOf(const char* key) {
    return Program().getOrAddAtom ? Program().getOrAddAtom(key) : 0;
}

void DebugLine(const char* text) {
    if (Program().debugOutput) Program().debugOutput(text);
}

}  // namespace orvane::runtime
