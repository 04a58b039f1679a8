#include "platform/winsys/x11/CursorLibrary.h"

#include "platform/process/LibraryOpen.h"

namespace orvane::winsys::x11 {

namespace {

// The headers do not name the library's file; the build reads it from the library it found.
constexpr const char* kFile = ORVANE_XCURSOR_FILE;
constexpr const char* kLoss = "the pointer keeps the server's plain cursors";

}  // namespace

std::optional<CursorLibrary> OpenCursorLibrary(const char* file) {
    return process::OpenLibrary<CursorLibrary>(file, kLoss, [](void* library, CursorLibrary& c) {
        using process::ResolveSymbol;
        return ResolveSymbol(library, "XcursorLibraryLoadCursor", c.libraryLoadCursor) &&
               ResolveSymbol(library, "XcursorImageCreate", c.imageCreate) &&
               ResolveSymbol(library, "XcursorImageLoadCursor", c.imageLoadCursor) &&
               ResolveSymbol(library, "XcursorImageDestroy", c.imageDestroy);
    });
}

const CursorLibrary* LoadCursorLibrary() {
    static const std::optional<CursorLibrary> library = OpenCursorLibrary(kFile);
    return library ? &*library : nullptr;
}

}  // namespace orvane::winsys::x11
