// Splitting text files into lines.
#pragma once

#include <string_view>
#include <vector>

namespace orvane::text {

// The lines of a text that ends them with LF or CR LF, without their line ends. A final line
// without a line end counts; the empty piece after a final line end does not. The views point
// into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace orvane::text
