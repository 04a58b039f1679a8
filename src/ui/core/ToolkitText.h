// Text between the program's narrow text (UTF-8 here, where the toolkit once used code page
// 936) and the UTF-16 text of the toolkit's wide interfaces. Neither conversion fails as a
// whole: malformed input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The wide form; its c_str() carries the terminating zero character (the empty text gives
// only that).
std::u16string AnsiToWide(std::string_view text);
std::string WideToAnsi(std::u16string_view text);

}  // namespace orvane
