// The windows of this part of the program as the control dump names them: the version-manager
// form with its components, and the message box while one is up.
#pragma once

#include <vector>

#include "app/affordances/ControlDump.h"

namespace orvane {

std::vector<DumpedWindow> PersonalWindowsDump();

}  // namespace orvane
