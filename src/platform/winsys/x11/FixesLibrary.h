// libXfixes, loaded at the first idle moment (when the compositing manager starts to be watched)
// instead of with the program.
#pragma once

#include <X11/extensions/Xfixes.h>

#include <optional>

namespace orvane::winsys::x11 {

struct FixesLibrary {
    decltype(&XFixesQueryExtension) queryExtension;
    decltype(&XFixesSelectSelectionInput) selectSelectionInput;
};

// The entry points, loaded on the first call and kept for the process; null (said once on standard
// error) when libXfixes is not installed or lacks one of them.
const FixesLibrary* LoadFixesLibrary();

// Opens `file` as libXfixes; none (said on standard error) when it cannot be loaded or lacks an entry
// point. What LoadFixesLibrary does once with the installed library.
std::optional<FixesLibrary> OpenFixesLibrary(const char* file);

}  // namespace orvane::winsys::x11
