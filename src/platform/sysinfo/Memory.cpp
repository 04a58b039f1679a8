#include "platform/sysinfo/Memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <limits>

#include "platform/sysinfo/Proc.h"

namespace orvane::sysinfo {
namespace {

// A kilobyte figure whose bytes would not fit in 64 bits is no real amount of memory; leaving it
// out also keeps the sums of two figures (physical plus swap) from overflowing.
constexpr std::int64_t kMaxKilobytes = std::numeric_limits<std::int64_t>::max() / 1024;

std::optional<std::int64_t> Figure(const std::map<std::string, std::int64_t>& figures, const char* name) {
    auto it = figures.find(name);
    if (it == figures.end() || it->second < 0 || it->second > kMaxKilobytes) return std::nullopt;
    return it->second;
}

std::uint64_t Bytes(std::optional<std::int64_t> kilobytes) {
    return static_cast<std::uint64_t>(kilobytes.value_or(0)) * 1024u;
}

}  // namespace

MeminfoFigures ReadMeminfo() {
    auto text = ReadProcText("meminfo");
    if (!text) return {};
    auto figures = ParseColonFigures(*text);
    return MeminfoFigures{Figure(figures, "MemTotal"), Figure(figures, "MemAvailable"),
                          Figure(figures, "SwapTotal"), Figure(figures, "SwapFree"),
                          Figure(figures, "Committed_AS")};
}

std::uint64_t ProcessAddressSpace() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return limit.rlim_cur;
    // The kernel's default user address space: 128 TiB on 64-bit (47-bit) x86 and the same
    // order elsewhere; 3 GiB for a 32-bit process.
    return sizeof(void*) == 8 ? (std::uint64_t{1} << 47) : (std::uint64_t{3} << 30);
}

std::optional<MemoryStatus> ReadMemoryStatus() {
    MeminfoFigures mem = ReadMeminfo();
    if (!mem.totalKB) return std::nullopt;
    MemoryStatus status;
    status.totalPhys = Bytes(mem.totalKB);
    status.availPhys = Bytes(mem.availableKB);
    status.totalPageFile = status.totalPhys + Bytes(mem.swapTotalKB);
    std::uint64_t committed = Bytes(mem.committedKB);
    status.availPageFile = status.totalPageFile > committed ? status.totalPageFile - committed : 0;
    status.totalVirtual = ProcessAddressSpace();
    std::uint64_t mapped = 0;
    if (auto self = ReadProcText("self/status")) {
        auto figures = ParseColonFigures(*self);
        mapped = Bytes(Figure(figures, "VmSize"));
    }
    status.availVirtual = status.totalVirtual > mapped ? status.totalVirtual - mapped : 0;
    return status;
}

}  // namespace orvane::sysinfo
