/*
 * Reads files below the proc folder, which is ORVANE_PROC_DIR when set and /proc otherwise. Every
 * read is capped at 4 MiB. "Name: value" lines are parsed into a map, and the btime line of stat
 * gives the boot time. ProcessCount lists the folder itself instead of reading a file. Each call
 * reads afresh.
 */
#include "platform/sysinfo/Proc.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/fs/Files.h"
#include "platform/text/Lines.h"
#include "platform/text/Numbers.h"

namespace orvane::sysinfo {
namespace {

constexpr std::size_t kProcReadCap = 4u << 20;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string ProcFolder() {
    // An empty value counts as unset.
    const char* folder = std::getenv("ORVANE_PROC_DIR");
    return folder && *folder ? std::string(folder) : std::string("/proc");
}

std::optional<std::string> ReadProcText(std::string_view relative) {
    return files::ReadFile(files::JoinPath(ProcFolder(), relative), kProcReadCap);
}

std::map<std::string, std::int64_t> ParseColonFigures(std::string_view text) {
    std::map<std::string, std::int64_t> figures;
    for (std::string_view line : text::SplitLines(text)) {
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // Only the first word of the value counts, so "MemTotal:  16384 kB" stores 16384 under
        // "MemTotal". A value that does not parse as a number leaves the line out, and a later
        // line with the same name replaces an earlier one.
        std::string_view value = Trim(line.substr(colon + 1));
        value = value.substr(0, value.find(' '));
        if (auto number = text::ParseInt64(value))
            figures[std::string(Trim(line.substr(0, colon)))] = *number;
    }
    return figures;
}

std::int64_t ProcessCount() {
    std::error_code ec;
    std::filesystem::directory_iterator it(ProcFolder(), ec), end;
    std::int64_t count = 0;
    // Incrementing with an error code ends the loop on a read error instead of throwing, and the
    // entries counted so far are kept.
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.empty() &&
            std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            ++count;
        }
    }
    return count;
}

std::optional<std::int64_t> BootTime() {
    auto stat = ReadProcText("stat");
    if (!stat) return std::nullopt;
    std::size_t at = 0;
    while (at < stat->size()) {
        std::size_t end = stat->find('\n', at);
        if (end == std::string::npos) end = stat->size();
        std::string_view line(stat->data() + at, end - at);
        // Moves past the newline; on a last line without one this goes past the end and ends the
        // loop.
        at = end + 1;
        // The key must be followed by a space, so a longer key that starts with btime is not
        // taken; Trim drops trailing spaces before parsing.
        if (line.starts_with("btime ")) return text::ParseInt64(Trim(line.substr(6)));
    }
    return std::nullopt;
}

}  // namespace orvane::sysinfo
