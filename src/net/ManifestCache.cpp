/*
 * Keeps one shared, immutable manifest text behind a mutex. Set swaps in a new pointer, and Get
 * copies only the pointer under the lock and the text after it.
 */
#include "net/ManifestCache.h"

#include <memory>
#include <mutex>

namespace orvane {
namespace {

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const std::string>& Current() {
    static std::shared_ptr<const std::string> text;
    return text;
}

}  // namespace

std::string ManifestCache::Get() {
    std::shared_ptr<const std::string> text;
    {
        std::lock_guard lock(Lock());
        text = Current();
    }
    // The held pointer keeps the old text alive even if Set or Release runs meanwhile. When no
    // text is held yet, the result is an empty string.
    return text ? *text : std::string();
}

void ManifestCache::Set(std::string text) {
    auto fresh = std::make_shared<const std::string>(std::move(text));
    std::lock_guard lock(Lock());
    Current() = std::move(fresh);
}

void ManifestCache::Release() {
    std::lock_guard lock(Lock());
    Current().reset();
}

}  // namespace orvane
