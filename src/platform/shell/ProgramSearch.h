// Finding a helper program (xdg-open, zenity...) the way a shell would, so it can be started
// with an argument vector and never through a shell.
#pragma once

#include <string>
#include <string_view>

namespace orvane::shell {

// The full path of the first executable regular file called `name` in the folders of PATH;
// empty when there is none. Empty PATH entries (the working folder) are not searched.
std::string FindProgram(std::string_view name);

}  // namespace orvane::shell
