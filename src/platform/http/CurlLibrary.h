// libcurl, loaded with the first request or address parsed instead of with the program: it brings
// the TLS, SSH, LDAP, Kerberos and IDN libraries behind it (some twenty-five shared libraries).
#pragma once

#include <curl/curl.h>

namespace orvane::http {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_share_init) shareInit;
    decltype(&curl_share_setopt) shareSetopt;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_url) url;
    decltype(&curl_url_set) urlSet;
    decltype(&curl_url_get) urlGet;
    decltype(&curl_url_cleanup) urlCleanup;
    decltype(&curl_free) free;
};

// The library's entry points, loaded on the first call and kept for the process (curl's global
// start-up runs once then); null when libcurl is not installed or lacks one of them.
const CurlLibrary* LoadCurl();

}  // namespace orvane::http
