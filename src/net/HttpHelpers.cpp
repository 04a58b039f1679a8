/*
 * Plain-text helpers behind the request paths: splitting, trimming, case-insensitive search and
 * replace, taking host, port and path out of an address, splitting header text into pairs, and
 * merging cookie texts. UrlPort and UrlPath both start from UrlHost, and UrlHost leans on
 * TextBetween and SplitKeepingEmpty. Cookie merging runs ReplaceAll, SplitKeepingEmpty,
 * HasCookieName and SplitUnique in that order, on texts it rewrites in place. Nothing here keeps
 * state between calls.
 */
#include "net/HttpHelpers.h"

#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

namespace orvane {

TextArray SplitKeepingEmpty(std::string_view text, std::string_view separator) {
    TextArray parts;
    // An empty separator can't move the search forward, so the whole text becomes one part. An
    // empty text gives no parts at all.
    if (text.empty() || separator.empty()) {
        if (!text.empty()) parts.emplace_back(text);
        return parts;
    }
    std::size_t start = 0;
    // The loop stops once start reaches the end, so a trailing separator adds no empty part:
    // "a,,b," split at "," gives "a", "", "b".
    while (start < text.size()) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return parts;
}

std::string TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view sought) {
    return text::AsciiLowerCopy(text).find(text::AsciiLowerCopy(sought)) != std::string::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position without moving on, so the text is returned
    // unchanged instead.
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size())
        out.append(text.substr(start, at - start)).append(to);
    return out.append(text.substr(start));
}

std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string lower = text::AsciiLowerCopy(text);
    std::string lowerFrom = text::AsciiLowerCopy(from);
    std::string out;
    std::size_t start = 0;
    // The search runs on the lower-cased copy but cuts pieces from the original text. ASCII
    // lower-casing keeps every byte in place, so the offsets agree.
    for (std::size_t at; (at = lower.find(lowerFrom, start)) != std::string::npos; start = at + from.size())
        out.append(text.substr(start, at - start)).append(to);
    return out.append(text.substr(start));
}

std::string UrlHost(std::string_view url, bool rootDomainOnly, bool keepPort) {
    std::string v = text::AsciiLowerCopy(url);
    // The added slash gives TextBetween an end marker when the address has no path.
    if (!v.ends_with('/')) v += '/';
    std::string marker = "https://";
    if (!v.starts_with(marker)) {
        marker = "http://";
        if (v.find(marker) == std::string::npos) v = marker + v;
    }
    v = TextBetween(v, marker, "/");
    if (rootDomainOnly) {
        TextArray labels = SplitKeepingEmpty(v, ".");
        // A port, when present, is still attached to the last label here and is cut off
        // afterwards: "a.b.example.com:81" gives "example.com:81", then "example.com" without
        // keepPort.
        if (labels.size() >= 2) v = labels[labels.size() - 2] + "." + labels.back();
    }
    if (!keepPort) v = v.substr(0, v.find(':'));
    return v;
}

int UrlPort(std::string_view url) {
    std::string host = UrlHost(url, false, true);
    auto colon = host.rfind(':');
    if (colon != std::string::npos) {
        auto port = text::ParseInt64(std::string_view(host).substr(colon + 1));
        // A port text that doesn't parse, or that lies outside 0..65535, gives 0. So "host:99999"
        // and "host:x" both answer 0.
        return port && *port >= 0 && *port <= 65535 ? static_cast<int>(*port) : 0;
    }
    // Without a written port the scheme decides: only first five characters of "https", in any
    // case, give 443.
    return text::AsciiLowerCopy(url.substr(0, 5)) == "https" ? 443 : 80;
}

std::string UrlPath(std::string_view url) {
    std::string host = UrlHost(url);
    int a = FindTextCaseFlag(url, host, std::nullopt, true);
    int b = FindText(url, "/", a);
    // b - 1 turns the 1-based position of the first slash after the host into an offset. A
    // position of 0 or less is taken as no path and answers "/".
    if (b <= 0) return "/";
    return std::string(url.substr(static_cast<std::size_t>(b - 1)));
}

int SplitHeaderLines(std::string_view text, HeaderPairs& list) {
    // Returning before clear() is what leaves the caller's list untouched for an empty text.
    if (text.empty()) return 0;
    list.clear();
    for (const auto& line : SplitKeepingEmpty(text, "\r\n")) {
        auto colon = line.find(':');
        // A line without a colon becomes a pair with an empty name. Only values are trimmed; names
        // keep any spaces.
        if (colon == std::string::npos)
            list.emplace_back(std::string(), TrimSpaces(line));
        else
            list.emplace_back(line.substr(0, colon), TrimSpaces(std::string_view(line).substr(colon + 1)));
    }
    return static_cast<int>(list.size());
}

std::string HeaderValue(std::string_view line) {
    auto colon = line.find(':');
    return colon == std::string_view::npos ? std::string() : TrimSpaces(line.substr(colon + 1));
}

std::string CookieName(std::string_view cookie) {
    return TrimSpaces(cookie.substr(0, cookie.find('=')));
}

bool HasCookieName(const TextArray& list, std::string_view name) {
    for (const auto& item : list)
        if (CookieName(item) == name) return true;
    return false;
}

std::string SplitUnique(std::string_view text, std::string_view separator) {
    TextArray kept;
    for (auto& item : SplitKeepingEmpty(text, separator))
        if (IndexOfText(kept, item) == -1) kept.push_back(std::move(item));
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) out.append(i ? separator : "").append(kept[i]);
    return out;
}

std::string MergeCookies(std::string& cookies, std::string& newCookies) {
    cookies = ReplaceAll(cookies, " ", "");
    newCookies = ReplaceAll(newCookies, " ", "");
    // New cookies go first, so a name found in both keeps the new value; an old item is added only
    // when its name is absent. Example: "a=1; b=2" merged with "b=3;c=deleted" gives b=3,
    // c=deleted, a=1, and the "=deleted" item is then dropped, leaving "b=3; a=1".
    TextArray result = SplitKeepingEmpty(newCookies, ";");
    for (const auto& item : SplitKeepingEmpty(cookies, ";"))
        if (!HasCookieName(result, CookieName(item))) result.push_back(item);
    std::string merged;
    for (const auto& item : result)
        if (!item.ends_with("=deleted")) merged.append(item).append("; ");
    // Removes the final "; " separator; an empty merge leaves merged empty.
    if (!merged.empty()) merged.resize(merged.size() - 2);
    cookies = SplitUnique(merged, "; ");
    return cookies;
}

}  // namespace orvane
