#include "platform/crypto/SodiumLibrary.h"

#include <optional>

#include "platform/process/LibraryOpen.h"

namespace orvane::crypto {

namespace {

// The headers do not name the library's file; the build reads it from the library it found.
constexpr const char* kFile = ORVANE_SODIUM_FILE;
constexpr const char* kLoss = "stored passwords cannot be sealed or read";

std::optional<SodiumLibrary> Load() {
    return process::OpenLibrary<SodiumLibrary>(kFile, kLoss, [](void* library, SodiumLibrary& s) {
        using process::ResolveSymbol;
        decltype(&sodium_init) init = nullptr;
        const bool complete = ResolveSymbol(library, "sodium_init", init) &&
                              ResolveSymbol(library, "sodium_memzero", s.memzero) &&
                              ResolveSymbol(library, "randombytes_buf", s.randomBytes) &&
                              ResolveSymbol(library, "crypto_secretbox_easy", s.secretboxEasy) &&
                              ResolveSymbol(library, "crypto_secretbox_open_easy", s.secretboxOpenEasy);
        // sodium_init answers 1 when it had already run: only a negative answer is a failure.
        return complete && init() >= 0;
    });
}

}  // namespace

const SodiumLibrary* LoadSodium() {
    static const std::optional<SodiumLibrary> sodium = Load();
    return sodium ? &*sodium : nullptr;
}

}  // namespace orvane::crypto
