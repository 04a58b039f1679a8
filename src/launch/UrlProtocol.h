// Registering the launcher as the handler of a URL scheme, the freedesktop way: a desktop entry
// in $XDG_DATA_HOME/applications that accepts the scheme, and the scheme's default handler set
// to it in $XDG_DATA_HOME/applications/mimeapps.list (other entries of that file are kept).
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// A scheme name a URL can carry: a letter, then letters, digits, "+", "-" or "."; at most 52
// bytes (the longest name the handler description was ever built for).
bool IsValidUrlScheme(std::string_view scheme);

// The desktop entry's file name for a scheme: "orvane-<scheme>.desktop", lower case.
std::string UrlHandlerEntryName(std::string_view scheme);

// Puts `key=value` into `section` of an INI-style text, replacing the key's line there or
// adding it (and the section) when missing; every other line stays as it was.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace orvane
