// The mods of the game: what a mods folder holds, and the descriptive entries that a mod archive
// carries in its "mcmod.info".
#pragma once

#include <string>

namespace orvane {

// Filled from the keys of the same names in "mcmod.info"; empty when a key is not found.
struct ModInfo {
    std::string modid;
    std::string name;
    std::string version;
    std::string mcversion;
    std::string url;
    std::string description;
};

// The shared mods folder, or the version's own with isolation; "" for an unusable version id.
std::string ModsFolder(bool isolation, const std::string& version);

// The fields of an "mcmod.info" text, found by a text search (not a JSON parse): the first
// occurrence of each quoted key, without regard to case, and the quoted text after it.
ModInfo ModInfoFromText(const std::string& text);

}  // namespace orvane
