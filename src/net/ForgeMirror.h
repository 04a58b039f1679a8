// Forge builds as the mirror services list them, and the address of a build's installer.
#pragma once

#include <string>

namespace orvane {

// One Forge build of a mirror's list.
struct ForgeBuild {
    std::string version;    // the Forge version
    std::string mcversion;  // the game version
    std::string build;      // the build number as decimal text
    std::string modified;   // the mirror's modification time, as the mirror gives it
};

// Asks for `url` without following a redirect and answers the answer's Location header; empty
// when the request fails or the answer carries none.
std::string GetRedirectLocation(const std::string& url);

}  // namespace orvane
