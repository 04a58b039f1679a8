// Downloads one address into one file through a partial file (target + ".vlcc") that takes
// the target name only once the answer is complete and checked.
#pragma once

#include <cstdint>
#include "launch/LauncherUtils.h"

namespace orvane {

enum DownloadResult : std::uint8_t {
    kDownloadDone = 0,
    kDownloadReadFailed = 252,  // the connection broke off, or the bytes do not match their metadata
    kDownloadFileFailed = 253,  // the partial file could not be opened, written or renamed
    kDownloadOpenFailed = 254,  // the address could not be opened, or answered with an error status
    kDownloadNoSession = 255,   // no session could be opened
};

}  // namespace orvane
