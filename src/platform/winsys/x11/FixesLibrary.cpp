#include "platform/winsys/x11/FixesLibrary.h"

#include "platform/process/LibraryReport.h"
#include "platform/process/LibrarySymbols.h"

namespace orvane::winsys::x11 {

namespace {

// The headers do not name the library's file; the build reads it from the library it found.
constexpr const char* kFile = ORVANE_XFIXES_FILE;
constexpr const char* kLoss = "a compositing manager started or ended later goes unnoticed";

}  // namespace

std::optional<FixesLibrary> OpenFixesLibrary(const char* file) {
    // Never closed: the extension's event handlers stay hooked into the display.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        process::ReportMissingLibrary(file, kLoss);
        return std::nullopt;
    }
    using process::ResolveSymbol;
    FixesLibrary f{};
    const bool complete = ResolveSymbol(library, "XFixesQueryExtension", f.queryExtension) &&
                          ResolveSymbol(library, "XFixesSelectSelectionInput", f.selectSelectionInput);
    if (!complete) {
        process::ReportMissingLibrary(file, kLoss);
        return std::nullopt;
    }
    return f;
}

const FixesLibrary* LoadFixesLibrary() {
    static const std::optional<FixesLibrary> library = OpenFixesLibrary(kFile);
    return library ? &*library : nullptr;
}

}  // namespace orvane::winsys::x11
