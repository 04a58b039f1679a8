// The start-up work of the personalise and more pages, started as their controls are made: once
// the last theme radio exists, the theme pack's captions and then the download sources; once the
// notice label exists, the maker's notice. The settings loader waits for the first two, so both
// are announced before their threads start.
#pragma once

#include <string_view>

namespace orvane {

// Called after each control of the main window is created, with its name.
void StartPersonalThreadsAfter(std::string_view control);

}  // namespace orvane
