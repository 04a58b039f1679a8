// Finds the addresses in a paragraph that automatic link detection marks as links.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/textengine/Records.h"

namespace orvane::textengine {

// Paragraph-relative ranges of what reads as an address: a scheme (http, https, ftp, file,
// mailto) or a "www." start, up to the next blank, trailing punctuation left out.
std::vector<CharRange> FindUrls(std::u16string_view text);

}  // namespace orvane::textengine
