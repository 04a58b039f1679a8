// The engine keeps texts as CESU-8 (UTF-16 code units, each written like a UTF-8 sequence), so
// characters outside the BMP are surrogate pairs as the language expects. These convert at the
// engine's boundary.
#pragma once

#include <string>
#include <string_view>

namespace orvane::script {

// Malformed UTF-8 becomes U+FFFD first.
std::string Utf8ToCesu8(std::string_view utf8);
// Surrogate pairs are joined; a lone surrogate or a malformed sequence becomes U+FFFD.
std::string Cesu8ToUtf8(std::string_view cesu8);

}  // namespace orvane::script
