// Address, header and cookie helpers of the request paths.
//
// Positions are 1-based byte positions. Cookie texts are name=value items separated by ";";
// an item ending in "=deleted" is a cookie the server removed.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launch/TextUtils.h"

namespace orvane {

using HeaderPair = std::pair<std::string, std::string>;  // {name, value}
using HeaderPairs = std::vector<HeaderPair>;

// The host of an address in lower case; with `rootDomainOnly` only its last two labels; the
// port stays only with `keepPort`. An address without a scheme is taken as http.
std::string UrlHost(std::string_view url, bool rootDomainOnly = false, bool keepPort = false);
// The port written in the address, else 443 for https and 80 otherwise (0 for a port that
// is not a number).
int UrlPort(std::string_view url);
// The path with its query, starting with "/".
std::string UrlPath(std::string_view url);

// Splits a CR LF separated header text into {name, value} pairs and answers their number.
// An empty text answers 0 and leaves `list` as it was.
int SplitHeaderLines(std::string_view text, HeaderPairs& list);
// The text after the first ":" without surrounding spaces; empty when there is no ":".
std::string HeaderValue(std::string_view line);

// Merges `newCookies` into `cookies` (a name present in both keeps the new value; removed
// cookies are dropped). Spaces are removed from both texts, which are rewritten; the merged
// text is left in `cookies` and returned.
std::string MergeCookies(std::string& cookies, std::string& newCookies);
std::string CookieName(std::string_view cookie);
bool HasCookieName(const TextArray& list, std::string_view name);
// The text with repeated items (exact compare) removed, items joined by `separator`.
std::string SplitUnique(std::string_view text, std::string_view separator);

// Parts between separators (empty inner parts kept), nothing after a final separator and
// nothing for an empty text.
TextArray SplitKeepingEmpty(std::string_view text, std::string_view separator);
// Removes spaces (0x20) at both ends.
std::string TrimSpaces(std::string_view text);
bool ContainsIgnoreCase(std::string_view text, std::string_view sought);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to);

}  // namespace orvane
