// PlayerSkin fetches a player's skin picture and turns it into pictures for the user interface.
// This is its network side: downloading a skin from one of four sources and asking a skin
// lookup page for a skin's address.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/Bytes.h"

namespace orvane {

// Where DownloadSkin looks.
enum SkinSource : int {
    kSkinOfficialProfile = 1,  // the official profile service, by profile id
    kSkinExternalLogin = 2,    // the external-login service's profile endpoint, by server id and profile id
    kSkinSiteRoot = 3,         // a skin site whose root address the caller gives, by player name
    kSkinIndependentSite = 4,  // an independent skin site, by player name
};

// Settings that hold the hosts (origins; the external-login base ends with "/"). Only the
// official profile service has a published address; the other three have no default, and a
// source whose host is not set requests nothing and answers empty.
inline constexpr std::string_view kProfileServerSetting = "skinProfileServer";
inline constexpr std::string_view kExternalLoginServerSetting = "skinExternalLoginServer";
inline constexpr std::string_view kIndependentSkinSiteSetting = "skinIndependentSite";
inline constexpr std::string_view kSkinLookupSiteSetting = "skinLookupSite";

class PlayerSkin {
  public:
    // The skin picture's bytes as the server sent them (a PNG file), or empty bytes. Blocks
    // for up to two requests. A kind outside 1-4 requests nothing.
    ByteArray DownloadSkin(int kind, std::string_view name, std::string_view uuid = {},
                           std::string_view serverId = {}, std::string_view root = {}) const;
    // The skin address the lookup page gives for an id ("zb" pages for method 1, "skinme"
    // otherwise); empty when it gives none.
    std::string SkinSiteLookup(std::string_view id, int method) const;
};

}  // namespace orvane
