// Opening a web or mail address in the desktop's own program for it (the browser, the mail
// program). Only http, https and mailto addresses are opened: anything else (file:, javascript:,
// a bare path) could start arbitrary programs through the desktop's handlers.
//
// ORVANE_OPEN_URL_LOG=<file>: the address is appended to <file> (one line each) instead of
// being opened, so tests can see what the program would open.
#pragma once

#include <string_view>

namespace orvane::shell {

enum class OpenUrlResult {
    kOpened,         // handed to xdg-open
    kLogged,         // appended to the ORVANE_OPEN_URL_LOG file
    kRefusedScheme,  // not an http, https or mailto address (or not a well-formed one)
    kNoOpener,       // xdg-open is not installed
    kFailed,         // xdg-open could not be started, or the log could not be written
};

// Whether `url` is an address the launcher may open: scheme http, https or mailto (any case),
// something after the colon, and no control characters.
bool IsOpenableUrl(std::string_view url);

// Opens `url` without waiting for the program that shows it.
OpenUrlResult OpenUrl(std::string_view url);

// A short English explanation of a result, for logs and message boxes.
std::string_view Describe(OpenUrlResult result);

}  // namespace orvane::shell
