// An INI file read the way the Windows private-profile calls read one: sections in file order,
// names of sections and keys compared without regard to ASCII case, the first key of a name
// wins, values trimmed of spaces and of one pair of enclosing quotes. Lines before the first
// section and lines that are neither a section nor a key are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class ProfileFile {
  public:
    // `text` is UTF-8 (decode a code-page file first).
    static ProfileFile Parse(std::string_view text);
    // Decodes a code-page-936 file; nullopt when it is missing, unreadable or above `maxBytes`.
    static std::optional<ProfileFile> ReadGbk(const std::string& path, std::size_t maxBytes);

    // Section names in file order, as written (a name written twice appears twice).
    std::vector<std::string> SectionNames() const;
    bool HasSection(std::string_view section) const;
    // The value of the first such key in the first such section; nullopt when there is none.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section* FindSection(std::string_view name) const;

    std::vector<Section> sections_;
};

}  // namespace orvane
