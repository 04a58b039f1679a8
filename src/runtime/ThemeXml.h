// The theme's XML: a Vx_DirectUI_ThemesPack root whose `common` children name the parts and carry
// their attributes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::runtime {

struct ThemePart {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order, "name" excluded
};

// None for text that is not well-formed XML of that vocabulary (another root, a child other than
// `common`, a `common` without a name).
std::optional<std::vector<ThemePart>> ParseThemeXml(std::string_view xml);

}  // namespace orvane::runtime
