// minizip's unzip interface, loaded with the first archive opened instead of with the program:
// archives are read only to install and launch games, and no window needs the library to open.
#pragma once

#include <minizip/unzip.h>

namespace orvane {

struct MinizipLibrary {
    decltype(&unzOpen64) open;
    decltype(&unzClose) close;
    decltype(&unzGetGlobalInfo64) globalInfo;
    decltype(&unzGoToNextFile) nextFile;
    decltype(&unzOpenCurrentFile) openCurrentFile;
    decltype(&unzCloseCurrentFile) closeCurrentFile;
    decltype(&unzReadCurrentFile) readCurrentFile;
    decltype(&unzGetCurrentFileInfo64) currentFileInfo;
};

// The entry points, loaded on the first call and kept for the process; null (said once on
// standard error) when the minizip the program was built against is not installed or lacks one.
const MinizipLibrary* LoadMinizip();

}  // namespace orvane
