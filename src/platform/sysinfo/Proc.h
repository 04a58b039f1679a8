// Reading the kernel's process file system. The folder is /proc; ORVANE_PROC_DIR names another
// one, so tests can hand in meminfo and stat texts of their own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::sysinfo {

std::string ProcFolder();
// The text of a file below the proc folder ("meminfo", "self/status"); nullopt when unreadable.
std::optional<std::string> ReadProcText(std::string_view relative);

// "Name:   1234 kB" lines (meminfo, status) as name -> number; lines of another shape are skipped.
std::map<std::string, std::int64_t> ParseColonFigures(std::string_view text);

// The number of processes: the numeric entries of the proc folder.
std::int64_t ProcessCount();
// Boot time in seconds since the epoch (the "btime" line of stat); nullopt when unknown.
std::optional<std::int64_t> BootTime();

}  // namespace orvane::sysinfo
