/*
 * Opens the minizip shared library when it is first needed and resolves the unzip entry points the
 * archive code uses. The result is kept for the whole process.
 */
#include "launch/MinizipLibrary.h"

#include <optional>

#include "platform/process/LibraryOpen.h"

namespace orvane {

namespace {

// The headers do not name the library's file; the build reads it from the library it found.
constexpr const char* kFile = ORVANE_MINIZIP_FILE;
constexpr const char* kLoss = "no archive can be read (game libraries, installers, mods)";

std::optional<MinizipLibrary> Load() {
    return process::OpenLibrary<MinizipLibrary>(kFile, kLoss, [](void* library, MinizipLibrary& m) {
        using process::ResolveSymbol;
        // The && chain stops at the first symbol that cannot be found, and the lambda then answers
        // false.
        return ResolveSymbol(library, "unzOpen64", m.open) && ResolveSymbol(library, "unzClose", m.close) &&
               ResolveSymbol(library, "unzGetGlobalInfo64", m.globalInfo) &&
               ResolveSymbol(library, "unzGoToNextFile", m.nextFile) &&
               ResolveSymbol(library, "unzOpenCurrentFile", m.openCurrentFile) &&
               ResolveSymbol(library, "unzCloseCurrentFile", m.closeCurrentFile) &&
               ResolveSymbol(library, "unzReadCurrentFile", m.readCurrentFile) &&
               ResolveSymbol(library, "unzGetCurrentFileInfo64", m.currentFileInfo);
    });
}

}  // namespace

const MinizipLibrary* LoadMinizip() {
    // A function-local static is initialised exactly once, even when several threads call at the
    // same time. A failed load is kept as well, so later calls answer null without trying again.
    static const std::optional<MinizipLibrary> minizip = Load();
    return minizip ? &*minizip : nullptr;
}

}  // namespace orvane
