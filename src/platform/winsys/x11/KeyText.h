// The text a key press types when no input context can say it.
#pragma once

#include <string>
#include <string_view>

namespace orvane::winsys::x11 {

// `keysym` is the key's symbol with its modifiers applied and `bytes` what XLookupString gave
// for it, in the locale's encoding named by `charset` (nl_langinfo(CODESET)). Keysyms that name
// their character (Latin-1 and the Unicode keysyms) are read from the keysym, whatever the
// locale; the others from the bytes. Empty for a key that types nothing.
std::u16string TypedText(unsigned long keysym, std::string_view bytes, std::string_view charset);

}  // namespace orvane::winsys::x11
