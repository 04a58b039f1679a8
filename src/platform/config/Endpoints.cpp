/*
 * Resolves named endpoints in three layers: an in-process override map guarded by one mutex, then
 * an environment variable derived from the name, then the caller's default. The map and mutex are
 * function-local statics, so they exist before any caller reaches them.
 */
#include "platform/config/Endpoints.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace orvane::config {
namespace {

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::string, std::less<>>& Overrides() {
    static std::map<std::string, std::string, std::less<>> overrides;
    return overrides;
}

std::string EnvironmentName(std::string_view name) {
    std::string out = "ORVANE_ENDPOINT_";
    for (char c : name) {
        // Example: "bmclapiOldHost" gives ORVANE_ENDPOINT_BMCLAPIOLDHOST, and "a.b" gives
        // ORVANE_ENDPOINT_A_B.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out += (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    }
    return out;
}

}  // namespace

std::string Endpoint(std::string_view name, std::string_view defaultValue) {
    {
        std::lock_guard lock(Lock());
        auto it = Overrides().find(name);
        if (it != Overrides().end()) return it->second;
    }
    // A variable set to an empty value counts as unset.
    if (const char* value = std::getenv(EnvironmentName(name).c_str()); value && *value) return value;
    return std::string(defaultValue);
}

void SetEndpoint(std::string_view name, std::string value) {
    std::lock_guard lock(Lock());
    // Replaces any earlier override of the same name.
    Overrides().insert_or_assign(std::string(name), std::move(value));
}

void ClearEndpoint(std::string_view name) {
    std::lock_guard lock(Lock());
    if (auto it = Overrides().find(name); it != Overrides().end()) Overrides().erase(it);
}

void ClearEndpoints() {
    std::lock_guard lock(Lock());
    Overrides().clear();
}

}  // namespace orvane::config
