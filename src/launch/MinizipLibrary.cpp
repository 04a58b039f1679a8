#include "launch/MinizipLibrary.h"

#include <optional>

#include "platform/process/LibraryReport.h"
#include "platform/process/LibrarySymbols.h"

namespace orvane {

namespace {

// The headers do not name the library's file; the build reads it from the library it found.
constexpr const char* kFile = ORVANE_MINIZIP_FILE;
constexpr const char* kLoss = "no archive can be read (game libraries, installers, mods)";

std::optional<MinizipLibrary> Load() {
    void* library = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        process::ReportMissingLibrary(kFile, kLoss);
        return std::nullopt;
    }
    using process::ResolveSymbol;
    MinizipLibrary m{};
    const bool complete = ResolveSymbol(library, "unzOpen64", m.open) &&
                          ResolveSymbol(library, "unzClose", m.close) &&
                          ResolveSymbol(library, "unzGetGlobalInfo64", m.globalInfo) &&
                          ResolveSymbol(library, "unzGoToNextFile", m.nextFile) &&
                          ResolveSymbol(library, "unzOpenCurrentFile", m.openCurrentFile) &&
                          ResolveSymbol(library, "unzCloseCurrentFile", m.closeCurrentFile) &&
                          ResolveSymbol(library, "unzReadCurrentFile", m.readCurrentFile) &&
                          ResolveSymbol(library, "unzGetCurrentFileInfo64", m.currentFileInfo);
    if (!complete) {
        process::ReportMissingLibrary(kFile, kLoss);
        return std::nullopt;
    }
    return m;
}

}  // namespace

const MinizipLibrary* LoadMinizip() {
    static const std::optional<MinizipLibrary> minizip = Load();
    return minizip ? &*minizip : nullptr;
}

}  // namespace orvane
