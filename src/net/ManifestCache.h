// The text of the version manifest last fetched, shared by every DownloadSource. It is
// replaced as a whole, so a reader never sees a text that another fetch is replacing.
#pragma once

#include <string>

namespace orvane {

class ManifestCache {
  public:
    static std::string Get();
    static void Set(std::string text);
    // Drops the text (at exit).
    static void Release();
};

inline void ReleaseManifestCache() {
    ManifestCache::Release();
}

}  // namespace orvane
