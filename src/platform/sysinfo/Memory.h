// The machine's memory figures, from the proc folder's meminfo and the process's limits.
#pragma once

#include <cstdint>
#include <optional>

namespace orvane::sysinfo {

// Kilobyte figures of meminfo; nullopt when meminfo cannot be read or lacks the line.
struct MeminfoFigures {
    std::optional<std::int64_t> totalKB;      // MemTotal
    std::optional<std::int64_t> availableKB;  // MemAvailable: what can be used without swapping
    std::optional<std::int64_t> swapTotalKB;  // SwapTotal
    std::optional<std::int64_t> swapFreeKB;   // SwapFree
    std::optional<std::int64_t> committedKB;  // Committed_AS
};
MeminfoFigures ReadMeminfo();

// Byte figures in the shape of an extended memory status. Physical memory is MemTotal and
// MemAvailable; the "page file" is physical memory plus swap, and what is left of it is that
// total less the committed memory; the virtual figures are the process's address space (its
// RLIMIT_AS, or the user address space of the architecture) and what it has not mapped yet.
struct MemoryStatus {
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availVirtual = 0;
    std::uint64_t totalPageFile = 0;
    std::uint64_t availPageFile = 0;
};
// nullopt when meminfo cannot be read.
std::optional<MemoryStatus> ReadMemoryStatus();

// The size of the process's address space in bytes.
std::uint64_t ProcessAddressSpace();

}  // namespace orvane::sysinfo
