// The external-login Java agent archive the program carries, to be written into the game folder
// when an external-login launch needs it. The build embeds the jar named by the CMake option
// ORVANE_AGENT_JAR; without one the archive is empty, nothing is written, and the launch command
// refuses with its missing-agent message.
#pragma once

#include <string_view>

namespace orvane {

std::string_view EmbeddedAgentJar();

}  // namespace orvane
