// What the program handed over at DllInit: its routines and platform services. Written once by
// DllInit on the UI thread before anything else of the runtime runs.
#pragma once

#include <cstddef>

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

struct ProgramRoutines {
    OrvPlatformServices services{};  // entries the program did not know stay null
    OrvRegisterControlKindFn registerKind = nullptr;
    OrvLoadDllFn loadDll = nullptr;
    OrvFreeDllFn freeDll = nullptr;
    OrvGetDllExportFn getExport = nullptr;
    OrvRunAnimationFn runAnimation = nullptr;
    OrvGetOrAddAtomFn getOrAddAtom = nullptr;
    const float* windowsVersionCode = nullptr;
    OrvWord imageAttributes = 0;
    OrvDebugOutputFn debugOutput = nullptr;
};

ProgramRoutines& Program();

// Copies as much of the program's service table as both sides know.
void StoreServices(const OrvPlatformServices* services);

// The key's atom through the program, 0 without the routine or on failure.
int32_t AtomOf(const char* key);
void DebugLine(const char* text);

}  // namespace orvane::runtime
