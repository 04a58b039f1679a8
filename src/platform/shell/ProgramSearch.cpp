/*
 * Searches the folders of PATH in order, the way a shell does, and answers the first path that
 * names an executable regular file, or an empty string when none does.
 */
#include "platform/shell/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace orvane::shell {

namespace {

// stat follows symlinks, so a link to a program counts, and S_ISREG refuses a folder even when it
// has execute bits.
bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgram(std::string_view name) {
    // A name containing a slash is already a path, so it is never looked up.
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty()) {
            std::string candidate(folder);
            candidate += '/';
            candidate += name;
            if (IsExecutableFile(candidate)) return candidate;
        }
        // With no colon left, the last folder has been tried: "/usr/bin:/bin" tries /usr/bin and
        // then /bin.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return {};
}

}  // namespace orvane::shell
