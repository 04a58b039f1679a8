// Percent-encodes a text for use in an address, as the script language's encodeURI does:
// every character outside the set encodeURI leaves alone becomes its UTF-8 bytes, each written
// as "%" and two upper-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

std::string EncodeUri(std::string_view text);

}  // namespace orvane
