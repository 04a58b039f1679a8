// GUID texts in the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case, 38 chars).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gdiplus/Types.h"

namespace orvane::gdiplus {

std::u16string StringFromGuid(const Guid& guid);
// The GUID a text names (hex digits in either case); nullopt when it is not of that form.
std::optional<Guid> GuidFromString(std::u16string_view text);

}  // namespace orvane::gdiplus
