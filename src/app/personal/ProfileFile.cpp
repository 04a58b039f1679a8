/*
 * Parses INI text into an ordered list of sections, each with its key/value entries, and answers
 * lookups by name without regard to ASCII case. Parse walks the text one line at a time and trims
 * each line. ReadGbk reads a bounded file and converts it from code page 936 before parsing.
 * FindSection and Value scan in file order and stop at the first match, so a repeated section or
 * key is stored but can never be found by name.
 */
#include "app/personal/ProfileFile.h"

#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

namespace orvane {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    // When a non-space character exists, find_last_not_of also finds one. For example, "  ab \r"
    // gives first 2 and last 3, so substr(2, 2) is "ab".
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// Needs at least two characters and the same quote at both ends. 'x' becomes x, while a lone " or
// "abc' stays as it is.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

ProfileFile ProfileFile::Parse(std::string_view text) {
    ProfileFile file;
    // A byte-order mark written by an editor is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t at = 0;
    // The <= lets a last line with no newline still be read. At the end, find returns npos, the
    // line is empty and skipped, and at becomes size + 1 and ends the loop. Empty text makes one
    // empty pass.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(at, end - at));
        at = end + 1;
        // Blank lines and lines whose first non-space character is ';' carry nothing.
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A '[' line with no ']' is dropped. The key lines after it then go into the section
            // before it.
            if (close == std::string_view::npos) continue;
            // The name inside the brackets is trimmed, and text after ']' is ignored, so "[ 3 ]x"
            // names section "3". A repeated name is added again as a new section.
            file.sections_.push_back({std::string(Trim(line.substr(1, close - 1))), {}});
            continue;
        }
        const std::size_t equals = line.find('=');
        // Key lines before any section, and lines with no '=', are dropped.
        if (equals == std::string_view::npos || file.sections_.empty()) continue;
        // Only the first '=' splits the line, so the value may contain '='. The value is trimmed
        // before unquoting, so "\" a \"" keeps its inner spaces.
        file.sections_.back().entries.push_back(
            {std::string(Trim(line.substr(0, equals))), std::string(Unquote(Trim(line.substr(equals + 1))))});
    }
    return file;
}

std::optional<ProfileFile> ProfileFile::ReadGbk(const std::string& path, std::size_t maxBytes) {
    std::optional<std::string> bytes = files::ReadFile(path, maxBytes);
    // A missing, unreadable or oversized file gives nullopt, not an empty profile.
    if (!bytes) return std::nullopt;
    return Parse(text::GbkToUtf8(*bytes));
}

std::vector<std::string> ProfileFile::SectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_) names.push_back(section.name);
    return names;
}

bool ProfileFile::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

std::optional<std::string> ProfileFile::Value(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found) return std::nullopt;
    for (const Entry& entry : found->entries)
        if (text::EqualsIgnoreAsciiCase(entry.key, key)) return entry.value;
    return std::nullopt;
}

const ProfileFile::Section* ProfileFile::FindSection(std::string_view name) const {
    for (const Section& section : sections_)
        if (text::EqualsIgnoreAsciiCase(section.name, name)) return &section;
    return nullptr;
}

}  // namespace orvane
