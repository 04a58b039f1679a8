// Conversion of a version json in the patched form ("root": true, with "patches" listing the
// base game and its modifications) into ordinary version folders: one for the base game, with
// its json and a copy of the jar, and one merged version that inherits from the base game.
#pragma once

#include <string>
#include <vector>

namespace orvane {

// Converts the root version of `version`'s chain. `names` (when given) receives the ids of the
// versions written, base game first; it is left as it was when the json is not in the patched
// form. With `deleteFolder` the converted version's own folder is removed afterwards, unless
// the conversion wrote into it. Jsons are written escaped, as UTF-8, atomically; ids taken from
// the json that are no usable folder name are skipped.
void ConvertPatchedVersionJson(const std::string& version, std::vector<std::string>* names = nullptr,
                               bool deleteFolder = false);

}  // namespace orvane
