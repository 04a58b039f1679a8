#include "platform/winsys/x11/CursorLibrary.h"

#include "platform/process/LibraryReport.h"
#include "platform/process/LibrarySymbols.h"

namespace orvane::winsys::x11 {

namespace {

// The headers do not name the library's file; the build reads it from the library it found.
constexpr const char* kFile = ORVANE_XCURSOR_FILE;
constexpr const char* kLoss = "the pointer keeps the server's plain cursors";

}  // namespace

std::optional<CursorLibrary> OpenCursorLibrary(const char* file) {
    // Never closed: its cursors and its per-display state live until the process ends.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        process::ReportMissingLibrary(file, kLoss);
        return std::nullopt;
    }
    using process::ResolveSymbol;
    CursorLibrary c{};
    const bool complete = ResolveSymbol(library, "XcursorLibraryLoadCursor", c.libraryLoadCursor) &&
                          ResolveSymbol(library, "XcursorImageCreate", c.imageCreate) &&
                          ResolveSymbol(library, "XcursorImageLoadCursor", c.imageLoadCursor) &&
                          ResolveSymbol(library, "XcursorImageDestroy", c.imageDestroy);
    if (!complete) {
        process::ReportMissingLibrary(file, kLoss);
        return std::nullopt;
    }
    return c;
}

const CursorLibrary* LoadCursorLibrary() {
    static const std::optional<CursorLibrary> library = OpenCursorLibrary(kFile);
    return library ? &*library : nullptr;
}

}  // namespace orvane::winsys::x11
