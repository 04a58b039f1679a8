#include "launch/ProcessOps.h"

#include <malloc.h>
#include <unistd.h>

#include "launch/LauncherUtils.h"

namespace orvane {

int CurrentProcessId() {
    return static_cast<int>(::getpid());
}

// Linux does not let a process push its pages out to swap; the nearest step is handing the
// allocator's free memory back to the system.
void LauncherUtils::TrimWorkingSet() {
    ::malloc_trim(0);
}

}  // namespace orvane
