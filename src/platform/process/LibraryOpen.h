// A library loaded on first use: opened, its entry points taken, and said once on standard error
// when it cannot serve. Header only, beside the loaders that use it.
#pragma once

#include <dlfcn.h>

#include <optional>

#include "platform/process/LibraryReport.h"
#include "platform/process/LibrarySymbols.h"

namespace orvane::process {

// The entry points `take(library, entries)` finds in `file`; none, said through
// ReportMissingLibrary with `loss`, when the file cannot be loaded or `take` answers false. The
// library is never closed: what it made (cursors, hooks, state kept per process) lives until the
// process ends.
template <typename Entries, typename Take>
std::optional<Entries> OpenLibrary(const char* file, const char* loss, Take take) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    Entries entries{};
    if (!library || !take(library, entries)) {
        ReportMissingLibrary(file, loss);
        return std::nullopt;
    }
    return entries;
}

}  // namespace orvane::process
