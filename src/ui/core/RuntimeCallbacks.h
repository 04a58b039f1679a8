// What the program hands the toolkit runtime at DllInit: its callbacks, the platform services
// the runtime reaches the window system and the drawing layer through, and the small routines
// behind them (atoms, debug output, text copies).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/OrvaneRuntime.h"

namespace orvane {

// The key's atom in the process atom table, sign-extended from 16 bits (string atoms are
// negative); 0 on failure, after one "AtomError:" line on the debug output.
std::int32_t GetOrAddAtom(std::string_view key);
// One line on the debug output (standard error).
void DebugOutput(std::string_view text);
// A copy of a zero-terminated text; "" for null.
std::string CopyCString(const char* text);
// Upper-cases the name and registers the kind with the runtime.
bool RegisterControlKind(std::string_view kindName, std::int32_t kindId, OrvWord kindReference);

// The platform services table handed to DllInit (lives for the whole run).
const OrvPlatformServices& ProgramServices();

// The callback forms.
int32_t RegisterControlKindCallback(const char* kindName, OrvWord kindId, OrvWord kindReference);
OrvWord RunAnimationEntry(OrvWord record, OrvWord easing, OrvWord total, OrvWord interval,
                          OrvWord frameRoutine, OrvWord context, OrvWord value1, OrvWord value2,
                          OrvWord startLow, OrvWord startHigh, OrvWord endLow, OrvWord endHigh);
int32_t GetOrAddAtomCallback(const char* key);
void DebugOutputCallback(const char* text);

}  // namespace orvane
