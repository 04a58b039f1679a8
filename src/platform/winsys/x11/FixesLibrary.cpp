#include "platform/winsys/x11/FixesLibrary.h"

#include "platform/process/LibraryOpen.h"

namespace orvane::winsys::x11 {

namespace {

// The headers do not name the library's file; the build reads it from the library it found.
constexpr const char* kFile = ORVANE_XFIXES_FILE;
constexpr const char* kLoss = "a compositing manager started or ended later goes unnoticed";

}  // namespace

std::optional<FixesLibrary> OpenFixesLibrary(const char* file) {
    return process::OpenLibrary<FixesLibrary>(file, kLoss, [](void* library, FixesLibrary& f) {
        using process::ResolveSymbol;
        return ResolveSymbol(library, "XFixesQueryExtension", f.queryExtension) &&
               ResolveSymbol(library, "XFixesSelectSelectionInput", f.selectSelectionInput);
    });
}

const FixesLibrary* LoadFixesLibrary() {
    static const std::optional<FixesLibrary> library = OpenFixesLibrary(kFile);
    return library ? &*library : nullptr;
}

}  // namespace orvane::winsys::x11
