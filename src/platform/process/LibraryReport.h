// The one line said when a library loaded on first use is missing.
#pragma once

namespace orvane::process {

// "orvane: <file> cannot be loaded (<loader's reason>): <loss>" on standard error.
void ReportMissingLibrary(const char* file, const char* loss);

}  // namespace orvane::process
