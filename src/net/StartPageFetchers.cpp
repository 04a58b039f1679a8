/*
 * Fetches start-page content: portal and forum slideshows, a news list and a random wallpaper, all
 * through HttpRequest with bounded bodies. Page texts come from FetchText and are cut apart either
 * with RegexMatcher or with TextsBetweenMarkers, whose items are then paired by position into
 * entries. Hosts come from configured endpoints. The wallpaper takes two requests: one that reads
 * only the redirect's Location, and one that loads the picture.
 */
#include "net/StartPageFetchers.h"

#include <algorithm>
#include <cctype>

#include "data/EncodeUri.h"
#include "data/RegexMatcher.h"
#include "data/ScriptJson.h"
#include "launch/LauncherUtils.h"
#include "launch/TextUtils.h"
#include "net/HttpRequest.h"
#include "net/TextDecoding.h"
#include "platform/config/Endpoints.h"
#include "platform/pump/MessagePump.h"

namespace orvane {
namespace {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::size_t Utf8Length(std::string_view text) {
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), which is the number of code
    // points in valid UTF-8: "é" is two bytes but counts 1.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A page as text: the bounded body read as UTF-8.
std::string FetchText(const std::string& url) {
    HttpRequestOptions options;
    options.maxBodyBytes = kMaxPageBytes;
    // A body over kMaxPageBytes comes back empty, which gives an empty page.
    return Utf8BytesToGbk(HttpRequest(url, options));
}

bool HasWebScheme(std::string_view url) {
    std::string lower = LowerAscii(url.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

const char* const kPortalStart =
    R"(<div id="slideshow_3" class="slideshow" style="overflow: hidden;"><div class="slideshow_item">)";
const char* const kPortalEnd = "</div></div></div></div></div></div></div>";
// Two blanks before "title=" and before "target=", as the portal page writes them.
const char* const kPortalPattern =
    "<div class=#引号image#引号><a href=#引号(.*?)#引号  title=#引号(.*?)#引号  target=#引号_blank#引号><img "
    "src=#引号(.*?)#引号 alt=#引号";

}  // namespace

int TextsBetweenMarkers(std::string_view subject, std::string_view startMarker, std::string_view endMarker,
                        std::vector<std::string>& items, const MarkerOptions& options) {
    items.clear();
    // Empty markers would match everywhere, so they give no items.
    if (startMarker.empty() || endMarker.empty()) return 0;
    std::string lowerSubject, lowerStart, lowerEnd;
    std::string_view haystack = subject, start = startMarker, end = endMarker;
    // The markers are searched in lower-cased copies, but items are cut from the original subject;
    // ASCII lower-casing keeps the offsets equal.
    if (options.ignoreCase) {
        lowerSubject = LowerAscii(subject);
        lowerStart = LowerAscii(startMarker);
        lowerEnd = LowerAscii(endMarker);
        haystack = lowerSubject;
        start = lowerStart;
        end = lowerEnd;
    }
    // startPosition is a 0-based offset here; negative values start at 0.
    std::size_t c = static_cast<std::size_t>(std::max(options.startPosition, 0));
    while (c <= haystack.size()) {
        std::size_t found = haystack.find(start, c);
        if (found == std::string_view::npos) break;
        // The next search resumes right after the start marker, not after the end marker.
        c = found + start.size();
        std::size_t close = haystack.find(end, c);
        if (close == std::string_view::npos) break;
        std::string item = options.prefix;
        item.append(subject.substr(c, close - c)).append(options.suffix);
        // The start marker goes in front of the prefix and the end marker after the suffix, both
        // in their original case.
        if (options.keepStart) item.insert(0, subject.substr(found, startMarker.size()));
        if (options.keepEnd) item.append(subject.substr(close, endMarker.size()));
        // The limit counts code points and is strict: with maxLength 5, an item of 4 is kept and
        // one of 5 dropped. A limit of 0 or less keeps every item.
        if (options.maxLength <= 0 || Utf8Length(item) < static_cast<std::size_t>(options.maxLength))
            items.push_back(std::move(item));
        for (int i = 0; i < 3; ++i) pump::PumpIfPendingInput();
    }
    return static_cast<int>(items.size());
}

std::string ForumHost() {
    return config::Endpoint("forumHost", "www.mcbbs.net");
}

std::string ForumDomain() {
    std::string host = ForumHost();
    std::size_t dot = host.find('.');
    // Drops the first label: "a.b.net" gives "b.net". A host without a dot is used whole.
    return dot == std::string::npos ? host : host.substr(dot + 1);
}

std::string ForumSiteRoot() {
    return "https://" + ForumHost() + "/";
}

std::optional<int> WallpaperService(int type) {
    // Types 0 and 3 both use service 1.
    static constexpr int kServices[] = {1, 2, 3, 1, 4, 5};
    if (type < 0 || type > 5) return std::nullopt;
    return kServices[type];
}

std::string WallpaperServiceUrl(int service) {
    struct Service {
        const char* scheme;
        const char* path;
    };
    static constexpr Service kServices[] = {
        {"http://", "/api/random.php"},
        {"https://", "/random?return=json"},
        {"https://", "/api/pictures/random/?key=BingEverydayWallpaperPicture"},
        {"https://", "/api/api.php"},
        {"http://", "/acg/img.php"},
    };
    if (service < 1 || service > 5) return {};
    std::string host = config::Endpoint("wallpaperHost" + std::to_string(service), "");
    if (host.empty()) return {};
    const Service& s = kServices[service - 1];
    return s.scheme + host + s.path;
}

int LauncherUtils::PortalSlides(std::vector<SlideEntry>& entries) {
    std::string page = FetchText("http://" + ForumHost() + "/portal.php");
    std::string show = TextBetween(page, kPortalStart, kPortalEnd);
    RegexMatcher matcher;
    // A failed pattern or no match returns 0 and leaves entries as they were.
    if (!matcher.Create(kPortalPattern, show, false, false, true, true)) return 0;
    int count = matcher.GetMatchCount();
    if (count <= 0) return 0;
    entries.assign(static_cast<std::size_t>(count), SlideEntry{});
    const std::string host = ForumHost();
    // Match numbers start at 1, so match k fills entry k - 1.
    for (int k = 1; k <= count; ++k) {
        SlideEntry& entry = entries[static_cast<std::size_t>(k - 1)];
        entry.link = matcher.GetSubMatch(k, 1);
        // A link that doesn't name the forum host is taken as relative and gets the https site
        // root in front, though the page itself was fetched over http.
        if (entry.link.find(host) == std::string::npos) entry.link.insert(0, ForumSiteRoot());
        entry.title = matcher.GetSubMatch(k, 2);
        entry.image = matcher.GetSubMatch(k, 3);
    }
    return count;
}

int LauncherUtils::ForumSlides(std::vector<SlideEntry>& entries) {
    std::string page = FetchText("https://" + ForumHost() + "/forum.php");
    std::string show = TextBetween(page, R"(<div class="slideshow">)",
                                   "<script type=\"text/javascript\">\r\nrunslideshow();");
    // Cut the slideshow's own closing tags off: up to nine characters before its last "</div>".
    std::size_t last = LowerAscii(show).rfind("</div>");
    // With the last "</div>" at offset 100, the first 92 characters stay. If none is found, or it
    // is found before offset 9, the text is emptied.
    std::size_t keep = last == std::string::npos || last < 9 ? 0 : last - 8;
    show.resize(std::min(keep, show.size()));

    std::vector<std::string> links, pictures, titles;
    TextsBetweenMarkers(show, "<a href=\"", "\" target=\"", links);
    TextsBetweenMarkers(show, "<img src=\"", "\" width=\"", pictures);
    // Some slides write height instead of width after the picture address.
    if (pictures.empty()) TextsBetweenMarkers(show, "<img src=\"", "\" height=\"", pictures);
    TextsBetweenMarkers(show, "<span class=\"title\">", "</span>", titles);

    // The links decide the entry count; a slide without a picture or title keeps those fields
    // empty.
    entries.assign(links.size(), SlideEntry{});
    const std::string domain = ForumDomain();
    for (std::size_t k = 0; k < links.size(); ++k) {
        entries[k].link = links[k];
        // Checks the domain, not the full host, so links to other hosts of the same domain stay as
        // they are.
        if (entries[k].link.find(domain) == std::string::npos) entries[k].link.insert(0, ForumSiteRoot());
        if (k < pictures.size()) entries[k].image = pictures[k];
        if (k < titles.size()) entries[k].title = titles[k];
    }
    return static_cast<int>(links.size());
}

int LauncherUtils::NewsList(std::vector<NewsEntry>& entries) {
    std::string host = config::Endpoint("newsHost", "");
    // With no news host configured, an empty text goes to the parser.
    std::string text = host.empty() ? std::string() : FetchText("https://" + host + "/mcbbsNews/");
    ScriptJson json;
    InitScriptJson(json);
    // A parse failure answers -1 and leaves entries unchanged.
    if (!json.Parse(text)) return -1;
    int count = json.GetCount();
    // A negative count leaves no entries and the loop does not run, though the count itself is
    // still returned.
    entries.assign(static_cast<std::size_t>(std::max(count, 0)), NewsEntry{});
    for (int k = 0; k < count; ++k) {
        // Each field is read by a path such as "[0].title".
        std::string at = "[" + std::to_string(k) + "].";
        NewsEntry& entry = entries[static_cast<std::size_t>(k)];
        entry.title = json.GetText(at + "title");
        entry.classify = json.GetText(at + "classify");
        entry.time = json.GetText(at + "time");
        entry.link = json.GetText(at + "link");
    }
    return count;
}

std::vector<std::uint8_t> LauncherUtils::RandomWallpaper(int type) {
    std::optional<int> service = WallpaperService(type);
    if (!service) return {};
    std::string url = WallpaperServiceUrl(*service);
    if (url.empty()) return {};

    // The redirect's headers are what counts; its body is not used, so it is read only a little
    // way and an empty one is no failure.
    std::string headers;
    HttpRequestOptions first;
    first.noRedirect = true;
    first.responseHeaders = &headers;
    // 64 << 10 is 65536 bytes.
    first.maxBodyBytes = 64u << 10;
    HttpRequest(url, first);

    std::string location = TextBetween(headers, "Location: ", "\r\n", std::nullopt, true);
    // The Location text is converted from UTF-8 to GBK before it is URI-encoded.
    std::string address = EncodeUri(Utf8BytesToGbk(ToBytes(location)));
    // The server names the address: only web addresses are followed.
    if (!HasWebScheme(address)) return {};
    HttpRequestOptions second;
    second.maxBodyBytes = kMaxPictureBytes;
    // A picture over kMaxPictureBytes answers empty bytes.
    return HttpRequest(address, second);
}

}  // namespace orvane
