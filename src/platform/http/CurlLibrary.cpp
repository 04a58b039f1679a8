/*
 * Loads libcurl at run time on first need, resolves each function the transport uses into a
 * CurlLibrary table, runs curl's global start-up once, and keeps the table (or its absence) in a
 * function-local static for the rest of the process.
 */
#include "platform/http/CurlLibrary.h"

#include <optional>

#include "platform/process/LibrarySymbols.h"

namespace orvane::http {

namespace {

using process::ResolveSymbol;

std::optional<CurlLibrary> Load() {
    // Never closed: connections and the TLS library's state live until the process ends.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    // Value-initialised so every pointer starts null; the && chain stops at the first symbol that
    // fails to resolve, and the table is returned only when all fifteen resolved.
    CurlLibrary c{};
    const bool complete = ResolveSymbol(library, "curl_global_init", c.globalInit) &&
                          ResolveSymbol(library, "curl_share_init", c.shareInit) &&
                          ResolveSymbol(library, "curl_share_setopt", c.shareSetopt) &&
                          ResolveSymbol(library, "curl_easy_init", c.easyInit) &&
                          ResolveSymbol(library, "curl_easy_setopt", c.easySetopt) &&
                          ResolveSymbol(library, "curl_easy_perform", c.easyPerform) &&
                          ResolveSymbol(library, "curl_easy_cleanup", c.easyCleanup) &&
                          ResolveSymbol(library, "curl_easy_strerror", c.easyStrerror) &&
                          ResolveSymbol(library, "curl_slist_append", c.slistAppend) &&
                          ResolveSymbol(library, "curl_slist_free_all", c.slistFreeAll) &&
                          ResolveSymbol(library, "curl_url", c.url) &&
                          ResolveSymbol(library, "curl_url_set", c.urlSet) &&
                          ResolveSymbol(library, "curl_url_get", c.urlGet) &&
                          ResolveSymbol(library, "curl_url_cleanup", c.urlCleanup) &&
                          ResolveSymbol(library, "curl_free", c.free);
    if (!complete) return std::nullopt;
    // Global start-up runs only on a complete table, and only once, because Load is reached only
    // through the static below.
    c.globalInit(CURL_GLOBAL_DEFAULT);
    return c;
}

}  // namespace

const CurlLibrary* LoadCurl() {
    // A function-local static is initialised once even when threads race on the first call, so a
    // failed load is never retried: every later call also gets null.
    static const std::optional<CurlLibrary> curl = Load();
    return curl ? &*curl : nullptr;
}

}  // namespace orvane::http
