// The theme pack: OrvaneThemePack/OrvaneThemePack.ini in code page 936, beside the program or,
// installed, under <prefix>/share/orvane (ProgramShareFolder); sections "1" to "8" each naming a
// theme's caption ("名称") and its background picture ("文件名"). Each theme keeps the built-in
// caption of its radio as its identity in the stored settings, whatever caption the pack shows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/personal/ProfileFile.h"

namespace orvane {

inline constexpr int kThemeCount = 8;
inline constexpr std::string_view kNoThemeCaption = "无主题";
inline constexpr std::array<std::string_view, kThemeCount> kThemeBuiltInCaptions = {
    "猪", "狐狸", "村民", "雪人", "熊猫", "鸡骑士", "劫掠兽", "流浪商人"};

// The pack is a small text file; anything larger is not one.
inline constexpr std::size_t kMaxThemePackBytes = 1u << 20;

// What theme radio n (1..8) shows after the pack was read.
struct ThemeSlot {
    bool present = false;  // a section "n" exists: the radio works
    std::string caption;   // its "名称" ("" when missing), or "无主题"
};
using ThemeSlots = std::array<ThemeSlot, kThemeCount>;

std::string ThemePackPath();
// The pack, or nullopt when it is missing or unreadable.
std::optional<ProfileFile> ReadThemePack();
// Slots for a pack; all absent when there is no pack or it has no section.
ThemeSlots ThemeSlotsOf(const std::optional<ProfileFile>& pack);
bool HasAnySection(const std::optional<ProfileFile>& pack);

// The file named by "文件名" of theme n, as a path to read: "" when missing. A relative name
// counts from the folder that holds the pack folder: the program's folder in a portable copy
// (where the program starts on the platform it came from).
std::string ThemePictureFile(const std::optional<ProfileFile>& pack, int theme);

// The theme number (1..8) whose built-in caption is `caption`, or 0.
int ThemeNumberOfCaption(std::string_view caption);

}  // namespace orvane
