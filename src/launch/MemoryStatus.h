// The machine's memory in megabytes and the Java heap size suggested for the game.
#pragma once

#include <cstdint>
#include <string>

#include "launch/LauncherUtils.h"

namespace orvane {

struct MemoryFigures {
    std::int64_t totalMB = 0;  // physical memory
    std::int64_t freeMB = 0;   // physical memory available without swapping
};

// Kinds of LauncherUtils::MemoryStatusMB.
enum MemoryStatusKind {
    kTotalPhysical = 0,
    kAvailablePhysical = 1,
    kTotalVirtual = 2,
    kAvailableVirtual = 3,
    kTotalPageFile = 4,
    kAvailablePageFile = 5,
};

}  // namespace orvane
