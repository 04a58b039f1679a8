/*
 * Prints one line naming the file, the loader's last error (or "incomplete" when it reports none)
 * and what is lost.
 */
#include "platform/process/LibraryReport.h"

#include <dlfcn.h>

#include <cstdio>

namespace orvane::process {

void ReportMissingLibrary(const char* file, const char* loss) {
    const char* reason = dlerror();
    std::fprintf(stderr, "orvane: %s cannot be loaded (%s): %s\n", file, reason ? reason : "incomplete",
                 loss);
}

}  // namespace orvane::process
