/*
 * Locates and reads the theme pack and turns it into what the theme radios and routines need: a
 * slot for each number 1 to 8, the picture path of a theme, and the number behind a stored
 * caption. Sections are looked up by the decimal text of the number, so theme 3 is section "3".
 */
#include "app/personal/ThemePack.h"

#include <algorithm>

#include "launch/FolderRoutines.h"
#include "platform/fs/Files.h"

namespace orvane {

std::string ThemePackPath() {
    return files::JoinPath(ProgramShareFolder(), kThemePackFolderName, "OrvaneThemePack.ini");
}

std::optional<ProfileFile> ReadThemePack() {
    return ProfileFile::ReadGbk(ThemePackPath(), kMaxThemePackBytes);
}

bool HasAnySection(const std::optional<ProfileFile>& pack) {
    // A pack that can be read but has no section counts the same as no pack.
    return pack && !pack->SectionNames().empty();
}

ThemeSlots ThemeSlotsOf(const std::optional<ProfileFile>& pack) {
    ThemeSlots slots;
    for (int n = 1; n <= kThemeCount; ++n) {
        ThemeSlot& slot = slots[std::size_t(n - 1)];
        const std::string section = std::to_string(n);
        slot.present = pack && pack->HasSection(section);
        // A present section with no 名称 key gets the empty caption, not kNoThemeCaption.
        slot.caption =
            slot.present ? pack->Value(section, "名称").value_or("") : std::string(kNoThemeCaption);
    }
    return slots;
}

std::string ThemePictureFile(const std::optional<ProfileFile>& pack, int theme) {
    if (!pack || theme < 1 || theme > kThemeCount) return {};
    std::string name = pack->Value(std::to_string(theme), "文件名").value_or("");
    // Packs written on Windows separate folders with backslashes.
    std::replace(name.begin(), name.end(), '\\', '/');
    // An empty name means the key is missing. A name starting with '/' is used as an absolute
    // path. Anything else is joined to the share folder, so "bg\\pig.gif" becomes
    // <share>/bg/pig.gif.
    if (name.empty() || name.front() == '/') return name;
    return files::JoinPath(ProgramShareFolder(), name);
}

int ThemeNumberOfCaption(std::string_view caption) {
    for (int n = 1; n <= kThemeCount; ++n)
        if (kThemeBuiltInCaptions[std::size_t(n - 1)] == caption) return n;
    return 0;
}

}  // namespace orvane
