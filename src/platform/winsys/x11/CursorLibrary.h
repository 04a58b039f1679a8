// libXcursor, loaded with the first cursor made instead of with the program: cursors wait for the
// first idle moment, after the first frame.
#pragma once

#include <X11/Xcursor/Xcursor.h>

#include <optional>

namespace orvane::winsys::x11 {

struct CursorLibrary {
    decltype(&XcursorLibraryLoadCursor) libraryLoadCursor;
    decltype(&XcursorImageCreate) imageCreate;
    decltype(&XcursorImageLoadCursor) imageLoadCursor;
    decltype(&XcursorImageDestroy) imageDestroy;
};

// The entry points, loaded on the first call and kept for the process; null (said once on standard
// error) when libXcursor is not installed or lacks one of them.
const CursorLibrary* LoadCursorLibrary();

// Opens `file` as libXcursor; none (said on standard error) when it cannot be loaded or lacks an entry
// point. What LoadCursorLibrary does once with the installed library.
std::optional<CursorLibrary> OpenCursorLibrary(const char* file);

}  // namespace orvane::winsys::x11
