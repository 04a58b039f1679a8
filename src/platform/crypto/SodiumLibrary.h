// libsodium, loaded with the first password sealed or opened instead of with the program.
#pragma once

#include <sodium.h>

namespace orvane::crypto {

struct SodiumLibrary {
    decltype(&sodium_memzero) memzero;
    decltype(&randombytes_buf) randomBytes;
    decltype(&crypto_secretbox_easy) secretboxEasy;
    decltype(&crypto_secretbox_open_easy) secretboxOpenEasy;
};

// The entry points, loaded and started (sodium_init) on the first call and kept for the process;
// null (said once on standard error) when libsodium is not installed, lacks one or cannot start.
const SodiumLibrary* LoadSodium();

}  // namespace orvane::crypto
