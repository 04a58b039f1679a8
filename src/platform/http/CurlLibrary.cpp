#include "platform/http/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace orvane::http {

namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

std::optional<CurlLibrary> Load() {
    // Never closed: connections and the TLS library's state live until the process ends.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    CurlLibrary c{};
    const bool complete =
        Resolve(library, "curl_global_init", c.globalInit) &&
        Resolve(library, "curl_share_init", c.shareInit) &&
        Resolve(library, "curl_share_setopt", c.shareSetopt) &&
        Resolve(library, "curl_easy_init", c.easyInit) &&
        Resolve(library, "curl_easy_setopt", c.easySetopt) &&
        Resolve(library, "curl_easy_perform", c.easyPerform) &&
        Resolve(library, "curl_easy_cleanup", c.easyCleanup) &&
        Resolve(library, "curl_easy_strerror", c.easyStrerror) &&
        Resolve(library, "curl_slist_append", c.slistAppend) &&
        Resolve(library, "curl_slist_free_all", c.slistFreeAll) && Resolve(library, "curl_url", c.url) &&
        Resolve(library, "curl_url_set", c.urlSet) && Resolve(library, "curl_url_get", c.urlGet) &&
        Resolve(library, "curl_url_cleanup", c.urlCleanup) && Resolve(library, "curl_free", c.free);
    if (!complete) return std::nullopt;
    c.globalInit(CURL_GLOBAL_DEFAULT);
    return c;
}

}  // namespace

const CurlLibrary* LoadCurl() {
    static const std::optional<CurlLibrary> curl = Load();
    return curl ? &*curl : nullptr;
}

}  // namespace orvane::http
