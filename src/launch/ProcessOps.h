// Small operations on the launcher's own process.
#pragma once

namespace orvane {

// The id of the own process.
int CurrentProcessId();

}  // namespace orvane
