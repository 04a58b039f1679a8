/*
 * Checks an address against a short list of schemes and, when it passes, either appends it to the
 * log file named by the environment or hands it to xdg-open as a separate argument, without
 * waiting. Describe turns each result into a fixed English text.
 */
#include "platform/shell/OpenUrl.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/process/Process.h"
#include "platform/shell/ProgramSearch.h"

namespace orvane::shell {

namespace {

constexpr std::array<std::string_view, 3> kAllowedSchemes = {"http", "https", "mailto"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // ASCII-only, length first; the cast to unsigned char keeps std::tolower defined for bytes
    // above 0x7F.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool AppendLine(const char* path, std::string_view line) {
    // The file is created when missing, with mode 0644 before the umask.
    process::UniqueFd fd(::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!fd.valid()) return false;
    std::string text(line);
    text += '\n';
    // One write with O_APPEND keeps lines whole even when several processes log to one file.
    return ::write(fd.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon + 1 == url.size()) return false;
    const std::string_view scheme = url.substr(0, colon);
    const bool allowed =
        std::any_of(kAllowedSchemes.begin(), kAllowedSchemes.end(),
                    [&](std::string_view known) { return EqualsIgnoringCase(scheme, known); });
    if (!allowed) return false;
    // No byte below 0x20 nor 0x7F anywhere, so a newline can't split a log line or reach xdg-open;
    // bytes from 0x80 up, as in UTF-8, pass.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

OpenUrlResult OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) return OpenUrlResult::kRefusedScheme;
    // Validation comes first, so a refused address never reaches the log either.
    if (const char* log = std::getenv("ORVANE_OPEN_URL_LOG"); log && *log) {
        return AppendLine(log, url) ? OpenUrlResult::kLogged : OpenUrlResult::kFailed;
    }
    const std::string opener = FindProgram("xdg-open");
    if (opener.empty()) return OpenUrlResult::kNoOpener;
    // The child is not waited for: the process layer reaps it whenever it ends.
    process::StartOptions options;
    options.argv = {opener, std::string(url)};
    return process::Process::Start(options) ? OpenUrlResult::kOpened : OpenUrlResult::kFailed;
}

std::string_view Describe(OpenUrlResult result) {
    switch (result) {
        case OpenUrlResult::kOpened:
            return "opened";
        case OpenUrlResult::kLogged:
            return "written to the URL log";
        case OpenUrlResult::kRefusedScheme:
            return "refused: only http, https and mailto addresses are opened";
        case OpenUrlResult::kNoOpener:
            return "xdg-open is not installed";
        case OpenUrlResult::kFailed:
            return "could not be opened";
    }
    // Reached only for a value outside the enumerators.
    return "could not be opened";
}

}  // namespace orvane::shell
