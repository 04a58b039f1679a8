// Content for a start page: the forum's two slideshows, a news list and a random wallpaper.
// The four LauncherUtils methods that fetch them are declared with the class
// (launch/LauncherUtils.h) and defined here, beside the request path they use.
//
// Every host is a setting (platform/config/Endpoints.h), host[:port] without scheme:
//   forumHost (default www.mcbbs.net; its domain is the host without the first label),
//   newsHost, wallpaperHost1 .. wallpaperHost5 (no default: an unset host fetches nothing).
// Schemes, paths and queries are fixed. Every answer is read up to a bound.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct SlideEntry {
    std::string image;
    std::string link;
    std::string title;
};

struct NewsEntry {
    std::string title;
    std::string classify;
    std::string time;
    std::string link;
};

// The most a page or a news answer may hold, and the most a wallpaper picture may hold.
inline constexpr std::size_t kMaxPageBytes = 4u << 20;
inline constexpr std::size_t kMaxPictureBytes = 32u << 20;

struct MarkerOptions {
    bool ignoreCase = false;
    int maxLength = 0;  // 0: any length; else only items shorter than this (in characters) are kept
    std::string prefix;
    std::string suffix;
    bool keepStart = false;
    bool keepEnd = false;
    int startPosition = 0;  // byte offset of the first search
};

// Collects every text between a start marker and the next end marker into `items` (emptied
// first) and answers their number. The next search starts right behind the previous start
// marker. The caller's pending messages are processed after each item.
int TextsBetweenMarkers(std::string_view subject, std::string_view startMarker, std::string_view endMarker,
                        std::vector<std::string>& items, const MarkerOptions& options = {});

// The forum's host and its domain name, and the absolute root that relative links get.
std::string ForumHost();
std::string ForumDomain();
std::string ForumSiteRoot();

// The picture service (1 .. 5) a wallpaper type (0 .. 5) asks, or nothing for another type.
std::optional<int> WallpaperService(int type);
// The service's address, or "" when its host is not set.
std::string WallpaperServiceUrl(int service);

}  // namespace orvane
