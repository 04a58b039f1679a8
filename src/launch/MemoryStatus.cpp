/*
 * Reports the machine's memory figures in megabytes and suggests a Java heap from free physical
 * memory. The suggestion comes from one band table for 64-bit Java and another for 32-bit Java.
 */
#include "launch/MemoryStatus.h"

#include <algorithm>
#include <climits>

#include "launch/SystemInfo.h"
#include "platform/sysinfo/Memory.h"

namespace orvane {
namespace {

// The difference being compared is an integer, so exceeding this margin means exceeding zero,
// which is the same as freeMB being greater than the reserve.
constexpr double kMargin = 0.0000001;

struct HeapBand {
    int heapMB;
    bool above;  // freeMB must lie above the heap (else below the limit)
    std::int64_t limit;
    std::int64_t reserve;
};

// Tried in order; the first band whose test holds gives the heap.
constexpr HeapBand kBands64[] = {
    {4096, true, 4096, 4096 + 1024},
    {2048, true, 2048, 2048 + 1024},
    {1024, false, 2048, 1024 + 512},
    {512, false, 1024, 512 + 256},
};
constexpr HeapBand kBands32[] = {
    {1433, true, 1433, 1433 + 512},
    {1024, true, 1024, 1024 + 512},
    {512, false, 1024, 512 + 256},
    {256, false, 512, 104 + 256},
};

template <std::size_t N>
int PickBand(const HeapBand (&bands)[N], std::int64_t freeMB) {
    for (const auto& band : bands) {
        bool inRange = band.above ? freeMB > band.limit : freeMB < band.limit;
        if (inRange && static_cast<double>(freeMB - band.reserve) > kMargin) return band.heapMB;
    }
    return 0;
}

}  // namespace

int LauncherUtils::MemoryStatusMB(int kind) {
    auto status = sysinfo::ReadMemoryStatus();
    // A missing status or a kind outside the enum gives 0.
    if (!status || kind < kTotalPhysical || kind > kAvailablePageFile) return 0;
    const std::uint64_t figures[] = {status->totalPhys,    status->availPhys,     status->totalVirtual,
                                     status->availVirtual, status->totalPageFile, status->availPageFile};
    // Nearest whole megabyte, an exact half going up.
    return static_cast<int>(std::min<std::uint64_t>((figures[kind] + 524288u) / 1048576u, INT_MAX));
}

int LauncherUtils::RecommendedHeap(const std::string& bits, MemoryFigures& figures) {
    SystemInfo info;
    figures.totalMB = info.TotalVisibleMemorySize() / 1024;
    figures.freeMB = info.FreePhysicalMemory() / 1024;
    // Any bits text other than "64" or "32" gives 0, though the figures are still filled in.
    if (bits == "64") return PickBand(kBands64, figures.freeMB);
    if (bits == "32") return PickBand(kBands32, figures.freeMB);
    return 0;
}

}  // namespace orvane
